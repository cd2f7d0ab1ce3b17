/*
 * Draws a sample shape inside a button. SampleShapeStore reads and turns the shape once and fills
 * a render list with it; the view point looks at that store and paints it whenever the button
 * draws its frame.
 */
#include "render/controls/thumb_nail_view.h"

#include "model/layout/shape_3d.h"
#include "model/plg/plg_file.h"
#include "render/scene/render_store.h"
#include "render/scene/shape_render_objects.h"

#include <QPainter>

namespace quintor {
namespace {

/// One shape in the units of its file, for which the default distance and zoom 1 are meant.
class SampleShapeStore : public RenderStore {
public:
    SampleShapeStore(const std::string& path, const Point3DDouble& angles) : shape(ReadPlgShape(path))
    {
        // Turned here and not in Rebuild, so that rebuilding does not add the rotation again.
        shape->Rotate(angles.omega(), angles.phi(), angles.kappa());
        Rebuild();
    }

    void Rebuild() final
    {
        ResetRenderList();
        ThreeDShapeRenderObject object(*shape, 1.0);
        GetRenderList().AddObjectAt(object);
    }

private:
    std::shared_ptr<ThreeDShape> shape;
};

} // namespace

ThumbNailView::ThumbNailView(const std::string& shapePath, QWidget* parent)
    : ThumbNailView(shapePath, Point3DDouble(), parent)
{
    // Replaces the flatter angles set by the constructor delegated to.
    viewPoint.SetRotation(-40.0);
    viewPoint.SetTilt(40.0);
}

// The view point takes a pointer to the store, so `renderStore` must stay declared before
// `viewPoint`. With an empty path that pointer is null.
ThumbNailView::ThumbNailView(const std::string& shapePath, const Point3DDouble& shapeAngles, QWidget* parent)
    : HighlightButton(parent), title(shapePath), shapeAngles(shapeAngles),
      renderStore(shapePath.empty() ? nullptr : std::make_unique<SampleShapeStore>(shapePath, shapeAngles)),
      viewPoint(renderStore.get(), 0, 0)
{
    viewPoint.SetRotation(-10.0);
    viewPoint.SetTilt(10.0);
    viewPoint.SetZoom(1.0);
}

ThumbNailView::~ThumbNailView() = default;

void ThumbNailView::DrawFrame(QPainter& painter)
{
    // Set at each drawing, so the picture follows a resized button. The button's own frame is
    // painted last, over the shape.
    viewPoint.SetWindowRect(rect());
    viewPoint.Draw(painter);
    HighlightButton::DrawFrame(painter);
}

} // namespace quintor
