/*
 * Draws the wireframe of a scene over the photograph, as seen from the photograph's camera
 * station. CreateImageView supplies an image view that reads the photograph, store and switch from
 * its owner at each paint, so the setters only store a value and ask for a repaint.
 */
#include "photo/wireframe/wire_photo_view.h"

#include "model/photos/photograph.h"
#include "photo/view/image_view.h"
#include "render/view_points/camera_stn_view_point.h"

#include <QPainter>

namespace quintor {

class WirePhotoView::ImageWireframeView : public ImageView {
public:
    ImageWireframeView(const ImageViewport& viewport, WirePhotoView& owner) : ImageView(viewport, &owner), owner(owner)
    {}

protected:
    /// The renderer draws into a window as large as the zoomed photograph, of which this view shows a part.
    void DrawOverPicture(QPainter& painter) override
    {
        const auto photograph = owner.GetPhotograph();
        const auto station = photograph ? photograph->GetCameraStation() : nullptr;
        if (!station || !owner.renderStore || !owner.showWireframe)
            return;
        const ImageViewport& viewport = GetViewport();
        const QSize imageSize = viewport.GetImageSize();
        // The whole photograph in window coordinates, not just the visible part. When the view is
        // scrolled, its top left corner can lie at negative coordinates.
        const QRectF whole(viewport.ImagePointToWindow({0, 0}),
                           viewport.ImagePointToWindow(QPoint(imageSize.width(), imageSize.height())));

        CameraStnViewPoint viewPoint(station, owner.renderStore, Rounded(whole.width()), Rounded(whole.height()));
        viewPoint.PlaceAtStation();
        viewPoint.SetWireframe(true);
        const QSize drawn = viewPoint.GetWindowSize();
        if (drawn.isEmpty())
            return;
        // The picture is stretched a little differently in x and y, which far from its corner adds up to many pixels.
        painter.save();
        painter.translate(whole.topLeft());
        // The scale follows the size the view point reports, not the one asked for. If the
        // photograph is 3000 wide on screen and the view point 2000, x is scaled by 1.5, and a
        // line end at 1000 lands at 1500, half way across in both.
        painter.scale(whole.width() / drawn.width(), whole.height() / drawn.height());
        viewPoint.Draw(painter);
        painter.restore();
    }

private:
    const WirePhotoView& owner;
};

ImageView* WirePhotoView::CreateImageView(const ImageViewport& viewport)
{
    return new ImageWireframeView(viewport, *this);
}

void WirePhotoView::SetPhotograph(const std::shared_ptr<Photograph>& photograph)
{
    ReplacePhotograph(photograph);
    // Needed even if the picture stays the same, since the new photograph may have another
    // station.
    UpdateWireframe();
}

void WirePhotoView::SetRenderStore(const RenderStore* store)
{
    // Each later paint reads through this pointer, so the store must stay alive until another one
    // or null is set here.
    renderStore = store;
    UpdateWireframe();
}

void WirePhotoView::SetShowWireframe(bool show)
{
    showWireframe = show;
    UpdateWireframe();
}

void WirePhotoView::UpdateWireframe()
{
    // There may be no image view yet, and then there is nothing to repaint. update() only
    // schedules a paint, so several changes in a row cost one.
    if (ImageView* view = GetImageView())
        view->update();
}

} // namespace quintor
