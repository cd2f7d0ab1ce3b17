/*
 * Aims the view at the centre of the shape's extents and opens it fitted, then one zoom step
 * further out to leave some room around it.
 */
#include "render/viewer/shape_viewer.h"

#include "model/layout/shape_3d.h"
#include "render/scene/shape_render_store.h"

namespace quintor {

ShapeViewer::ShapeViewer(const std::shared_ptr<const ThreeDShape>& shape, QWidget* parent)
    : ModelViewer(std::make_unique<ShapeRenderStore>(shape), 800000.0, false, parent)
{
    GetViewPoint().SetTarget(shape->GetExtents().GetCentre());
    GetViewPoint().SetPointMarkerStyle(MarkerStyle::Square);
}

void ShapeViewer::ShowFirstView()
{
    FitView();
    ZoomOut();
}

} // namespace quintor
