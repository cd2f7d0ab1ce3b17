/*
 * Sets up a perspective view that matches a camera station, in two steps. FitToWindow takes what
 * belongs to the camera and the photograph, along with the twist; PlaceAtStation takes the pose
 * and then fits the depth range to it. The station is held weakly and looked up again in each
 * step. When it has gone, FitToWindow leaves the plain full window and PlaceAtStation changes
 * nothing.
 */
#include "render/view_points/camera_stn_view_point.h"

#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/photos/photograph.h"
#include "render/scene/render_store.h"

#include <cmath>

namespace quintor {
namespace {

Point2DDouble ImageSizeOf(const Photograph& photograph)
{
    const auto [width, height] = photograph.GetImageSize();
    return {static_cast<double>(width), static_cast<double>(height)};
}

/// What the photograph covers of the image plane, in millimetres. A scan of film rarely ends at the format's edge.
Point2DDouble CoveredFormat(const Camera& camera, const Photograph* photograph)
{
    if (photograph && photograph->UsesFiducials() && photograph->HasInteriorOrientation()) {
        const Point2DRandom lastPixel(ImageSizeOf(*photograph) - Point2DDouble(1.0, 1.0));
        const auto first = photograph->ConvertImageToPhoto(Point2DRandom());
        const auto last = photograph->ConvertImageToPhoto(lastPixel);
        if (first && last) {
            const Point2DDouble span = last->values() - first->values();
            // The image's axes may run against those of the photo, so the sign of a span says
            // nothing about its size.
            return {std::abs(span.x()), std::abs(span.y())};
        }
    }
    return camera.GetFormatSize(CameraUnit::Millimetres).values();
}

// A shape of 36 by 24 has aspect 1.5. In a window of 900 by 800 the width decides and gives 900 by
// 600; in one of 1500 by 800 the height decides and gives 1200 by 800.
QSize Letterboxed(const Point2DDouble& shape, int width, int height)
{
    const double aspect = shape.x() / shape.y();
    if (width > height * aspect)
        return {Truncated(height * aspect + 0.5), height};
    return {width, Truncated(width / aspect + 0.5)};
}

bool HasArea(const Point2DDouble& size)
{
    return size.x() > 0.0 && size.y() > 0.0;
}

} // namespace

CameraStnViewPoint::CameraStnViewPoint(const std::shared_ptr<const CameraStation>& station, const RenderStore* store,
                                       int width, int height)
    : CartesianViewPoint(store, width, height)
{
    SetCameraStation(station, width, height);
}

void CameraStnViewPoint::SetCameraStation(const std::shared_ptr<const CameraStation>& station, int width, int height)
{
    cameraStation = station;
    FitToWindow(width, height);
}

void CameraStnViewPoint::ClearCameraStation()
{
    cameraStation.reset();
    SetDefaultView();
}

void CameraStnViewPoint::FitToWindow(int width, int height)
{
    // Nothing of an earlier photograph may linger.
    SetWindowRect({0, 0, width, height});
    SetWindowOffset(0, 0);
    SetAspect(1.0, 1.0);

    const auto station = cameraStation.lock();
    if (!station || !station->GetCamera())
        return;
    const Camera& camera = *station->GetCamera();
    const std::shared_ptr<const Photograph> photograph = station->GetPhotograph();
    const Point2DDouble format = CoveredFormat(camera, photograph.get());
    if (!HasArea(format))
        return;

    const Point2DDouble pixels = photograph ? ImageSizeOf(*photograph) : Point2DDouble();
    const QSize size = Letterboxed(HasArea(pixels) ? pixels : format, width, height);
    // The size must be set before the offset, which SetWindowOffset checks against the sides of
    // the window.
    SetWindowSize(size.width(), size.height());
    // In half window widths: 50 mm on a format 36 mm wide gives 100 / 36, about 2.78.
    SetLensZoom(2.0 * camera.GetFocalLength(CameraUnit::Millimetres).Value() / format.x());
    if (HasArea(pixels)) {
        SetAspect(format.x() / pixels.x(), format.y() / pixels.y());
        if (const auto principalPoint = photograph->ConvertPhotoToImage(Point2DRandom())) {
            // How far the principal point lies from the window's middle: at pixel 1020 of 2000, in
            // a window 1000 wide, it is 510 - 500 = 10.
            const auto offset = [](double share, int side) { return Truncated(std::round(share * side)) - side / 2; };
            SetWindowOffset(offset(principalPoint->x().Value() / pixels.x(), size.width()),
                            offset(principalPoint->y().Value() / pixels.y(), size.height()));
        }
    }
    SetRoll(station->GetTwist());
}

void CameraStnViewPoint::PlaceAtStation()
{
    const auto station = cameraStation.lock();
    if (!station)
        return;
    // GetView adds the target again when it computes the eye, so the position is counted from
    // there.
    SetPosition(station->GetPosition().values() - GetTarget());
    LookAlong(station->GetDirectionVector());
    SetRoll(station->GetTwist());
    // Comes last because the depth of the shape is measured from the new pose.
    FitClipToLayout();
}

void CameraStnViewPoint::FitClipToLayout()
{
    if (const auto sphere = GetRenderStore() ? GetRenderStore()->GetShapeSphere() : std::nullopt)
        FitClipDistances(*sphere);
    else
        DisableDepthClipping();
}

} // namespace quintor
