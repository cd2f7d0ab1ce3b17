/*
 * Turns a press of the mouse button into a zoom or a pan of the view. A click zoom does its work
 * in Press, a pan in each Drag, and a box in Release, once Drag has built a lasso and shown it on
 * the image view. Each tool holds a reference to its PhotoView and must not outlive it.
 */
#include "photo/view/navigation_tools.h"

#include "photo/view/image_view.h"
#include "photo/view/photo_view.h"

namespace quintor {

namespace {

class ZoomTool : public MouseTool {
public:
    using Step = void (PhotoView::*)(QPoint imagePoint);

    ZoomTool(PhotoView& view, Step step) : view(view), step(step) {}

    void Press(const Pointer& pointer) override { (view.*step)(IntegerPart(pointer.image)); }

private:
    PhotoView& view;
    Step step;
};

class PanTool : public MouseTool {
public:
    explicit PanTool(PhotoView& view) : view(view) {}

    void Press(const Pointer& pointer) override { last = pointer.window; }
    void Drag(const Pointer& pointer) override
    {
        // Measured in window coordinates, which the pan leaves alone; the image point under the
        // pointer shifts with the picture.
        view.PanBy(pointer.window - last);
        last = pointer.window;
    }

private:
    PhotoView& view;
    QPointF last;
};

class ZoomAreaTool : public BoxTool {
public:
    using BoxTool::BoxTool;

protected:
    /// A box of one pixel's width or height is a line, which has no area to fill the view with.
    void UseBox(const QRect& box) override
    {
        if (box.width() > 1 && box.height() > 1)
            view.ZoomToRect(box);
    }
};

} // namespace

std::unique_ptr<MouseTool> MakeNavigationTool(PhotoMode mode, PhotoView& view)
{
    switch (mode) {
    case PhotoMode::ZoomIn: return std::make_unique<ZoomTool>(view, &PhotoView::ZoomIn);
    case PhotoMode::ZoomOut: return std::make_unique<ZoomTool>(view, &PhotoView::ZoomOut);
    case PhotoMode::Pan: return std::make_unique<PanTool>(view);
    case PhotoMode::ZoomArea: return std::make_unique<ZoomAreaTool>(view);
    default: return nullptr;
    }
}

void BoxTool::Drag(const Pointer& pointer)
{
    if (lasso)
        lasso->MoveTo(pointer.window);
    else
        lasso.emplace(anchor, pointer.window);
    view.GetImageView()->SetLasso(lasso);
}

void BoxTool::Release()
{
    // Takes the lasso off the image view but leaves the member filled, so the box can still be
    // read below.
    Cancel();
    if (lasso)
        UseBox(lasso->GetRect());
}

void BoxTool::Cancel()
{
    view.GetImageView()->SetLasso(std::nullopt);
}

} // namespace quintor
