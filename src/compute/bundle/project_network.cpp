/*
 * Turns the usable photographs and points of a project into the plain unknowns of a network, and
 * carries the results back into the project. The constructor copies the points first, then the
 * photographs with their marks, which refer to photographs by index and are attached to the points
 * already copied. `photos` and `points` run parallel to the network's own lists, so neither pair
 * may be reordered or filtered on one side alone. WriteBack relies on this to find the station or
 * point for each result, and stores cameras according to the calibration mode.
 */
#include "compute/bundle/project_network.h"

#include "core/check.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/photos/photograph.h"
#include "model/points/object_point.h"
#include "model/project/project.h"
#include "numerics/vector.h"

#include <span>
#include <unordered_map>

namespace quintor {
namespace {

// Cameras are read and stored in this one unit; reading and writing in different ones would
// rescale them on each pass.
constexpr CameraUnit millimetres = CameraUnit::Millimetres;

UnknownTriple UnknownsOf(const Point3DRandom& point)
{
    return {Unknown(point.x()), Unknown(point.y()), Unknown(point.z())};
}

UnknownTriple AnglesOf(const Point3DRandom& angles)
{
    UnknownTriple unknowns = UnknownsOf(angles);
    for (Unknown& angle : unknowns)
        angle.isAngle = true;
    return unknowns;
}

Point3DRandom EstimateOf(const UnknownTriple& triple)
{
    return {triple[0].Estimate(), triple[1].Estimate(), triple[2].Estimate()};
}

// The list is positional, while StoreIn reads the same unknowns by `interior::Index`. The two
// orders must agree, or one parameter would be written back as another.
CameraUnknowns UnknownsOf(const Camera& camera)
{
    const Point2DRandom principal = camera.GetPrincipalPoint(millimetres);
    const Point2DRandom format = camera.GetFormatSize(millimetres);
    const VectorRandom distortion = camera.GetLensDistortion(millimetres);
    return {Unknown(camera.GetFocalLength(millimetres)),
            Unknown(principal.x()),
            Unknown(principal.y()),
            Unknown(format.x()),
            Unknown(format.y()),
            Unknown(distortion.element(1)),
            Unknown(distortion.element(2)),
            Unknown(distortion.element(3)),
            Unknown(distortion.element(4)),
            Unknown(camera.GetPixelAspect())};
}

void StoreIn(Camera& camera, const CameraUnknowns& unknowns)
{
    using enum interior::Index;
    // Distortion elements count from 1 but the unknowns from K1, so K1 to K1 + 3 must stay
    // consecutive: element 1 comes from K1 and element 4 from K1 + 3.
    VectorRandom distortion(4);
    for (int i = 0; i < 4; ++i)
        distortion.element(i + 1) = unknowns[K1 + i].Estimate();

    // These two tell nobody, so they go before the setters that make the photographs drop their rays.
    camera.SetPixelAspect(unknowns[PixelAspect].Estimate());
    camera.SetLensDistortion(distortion, millimetres);
    camera.SetFormatSize({unknowns[FormatWidth].Estimate(), unknowns[FormatHeight].Estimate()}, millimetres);
    camera.SetPrincipalPoint({unknowns[PrincipalX].Estimate(), unknowns[PrincipalY].Estimate()}, millimetres);
    camera.SetFocalLength(unknowns[FocalLength].Estimate(), millimetres);
}

// Needs at least one camera. The sum starts from the first one, not from a fresh Camera, whose
// initial values would otherwise enter the mean.
CameraUnknowns MeanOf(const std::vector<CameraUnknowns>& cameras)
{
    Camera sum;
    StoreIn(sum, cameras.front());
    for (const CameraUnknowns& unknowns : std::span(cameras).subspan(1)) {
        Camera next;
        StoreIn(next, unknowns);
        sum.AddParameters(next);
    }
    sum.ScaleParameters(1.0 / static_cast<double>(cameras.size()));
    return UnknownsOf(sum);
}

/// A station that was given no camera of its own sees through that of its photograph.
const Camera& CameraOf(const Photograph& photo)
{
    const auto& ofStation = photo.GetCameraStation()->GetCamera();
    return ofStation ? *ofStation : *photo.GetCamera();
}

} // namespace

std::vector<ObjectPoint*> UsablePoints(const Project& project)
{
    std::vector<ObjectPoint*> usable;
    for (const auto& point : project.GetObjectPointCollection())
        if (TakesPart(point->GetStatus(), PassMembers::Good))
            usable.push_back(point.get());
    return usable;
}

std::vector<Photograph*> UsablePhotos(const Project& project)
{
    std::vector<Photograph*> usable;
    // A photograph must also be oriented. One left out here brings neither its station nor its
    // marks into the network.
    for (const auto& photo : project.GetPhotoCollection())
        if (TakesPart(photo->GetStatus(), PassMembers::Good) && photo->IsOriented())
            usable.push_back(photo.get());
    return usable;
}

ProjectNetwork::ProjectNetwork(Project& project, Calibration calibration, bool freeNetwork)
    : project(project), photos(UsablePhotos(project)),
      points(UsablePoints(project)), network{.calibration = calibration, .freeNetwork = freeNetwork}
{
    if (calibration == Calibration::Camera) {
        const auto calibCamera = project.GetDefaultCamera();
        QUINTOR_CHECK(calibCamera);
        network.calibCamera = UnknownsOf(*calibCamera);
    }
    for (const ObjectPoint* point : points)
        network.points.push_back(
            {.position = UnknownsOf(point->GetPosition()), .control = point->IsControlPoint(), .id = point->GetId()});
    // Has to come after the points are filled in, since it keeps pointers to them.
    AddPhotosAndMarks();
}

void ProjectNetwork::AddPhotosAndMarks()
{
    std::unordered_map<const ObjectPoint*, NetworkPoint*> networkPointOf;
    // These addresses hold only while `network.points` does not grow, so nothing may be added to
    // it below.
    for (std::size_t i = 0; i < points.size(); ++i)
        networkPointOf[points[i]] = &network.points[i];

    for (const Photograph* photo : photos) {
        // Taken before the photograph is appended, so it is the position that it is about to get:
        // 0 for the first.
        const int index = static_cast<int>(network.photos.size());
        const CameraStation& station = *photo->GetCameraStation();
        const auto image = photo->GetImageGeometry();
        QUINTOR_CHECK(image);
        network.photos.push_back({.angles = AnglesOf(station.GetAngles()),
                                  .position = UnknownsOf(station.GetPosition()),
                                  .camera = UnknownsOf(CameraOf(*photo)),
                                  .image = *image,
                                  .number = photo->GetNumber()});
        for (const auto& mark : photo->GetMarkedPoints()) {
            const auto found = networkPointOf.find(mark->GetObjectPoint().get());
            // The object point is not among the usable ones, so its mark is skipped; the
            // photograph stays in the network.
            if (found == networkPointOf.end())
                continue;
            // A point has one mark on a photograph; a file may say otherwise, and then the first counts.
            std::vector<NetworkMark>& marks = found->second->marks;
            // Looking at the last mark is enough, because photographs are handled in ascending
            // index. With marks on 0 and 2, a second one on 2 finds 2 at the back and is dropped.
            if (marks.empty() || marks.back().photo != index)
                marks.push_back({.photo = index, .image = mark->GetImagePosition()});
        }
    }
}

// Const for the network only: the project's stations, cameras and points do change.
void ProjectNetwork::WriteBack() const
{
    for (std::size_t i = 0; i < photos.size(); ++i) {
        CameraStation& station = *photos[i]->GetCameraStation();
        station.SetPosition(EstimateOf(network.photos[i].position), false);
        station.SetAngles(EstimateOf(network.photos[i].angles));
    }
    if (network.calibration == Calibration::Camera)
        StoreIn(*project.GetDefaultCamera(), network.calibCamera);
    if (network.calibration == Calibration::Self)
        UpdateProjectCameras();

    // Last, since a change of a station or a camera makes the points forget where they are.
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i]->SetApproximation(EstimateOf(network.points[i].position));
}

void ProjectNetwork::UpdateProjectCameras() const
{
    std::unordered_map<const CameraStation*, CameraUnknowns> adjusted;
    // Keyed by station, so if two photographs share one, the later photograph's camera stands.
    for (std::size_t i = 0; i < photos.size(); ++i)
        adjusted[photos[i]->GetCameraStation().get()] = network.photos[i].camera;

    for (const auto& camera : project.GetCameras()) {
        std::vector<CameraUnknowns> stationCameras;
        bool tookPart = false;
        for (const auto& station : project.GetStationsUsingCamera(*camera)) {
            const auto found = adjusted.find(station.get());
            tookPart = tookPart || found != adjusted.end();
            // A station outside the pass counts with the project camera's present values. Focal
            // lengths of 50.2 and 50.4 from two adjusted stations and 50.0 for a third that took
            // no part give 150.6 / 3 = 50.2.
            stationCameras.push_back(found != adjusted.end() ? found->second : UnknownsOf(*camera));
        }
        // A camera with no station in the pass keeps its values untouched, and the list given to
        // MeanOf is never empty.
        if (tookPart)
            StoreIn(*camera, MeanOf(stationCameras));
    }
}

} // namespace quintor
