/*
 * Derives the projection centre and the view matrix from a camera's settings and turns such a
 * matrix back into eye and angles, both ways taking tilt, pan and roll about x, y and z.
 */
#include "raster/pipeline/render_view.h"

#include <algorithm>

namespace quintor {

PixelBox Intersection(const PixelBox& first, const PixelBox& second)
{
    // Boxes that do not overlap give edges that meet or cross, which IsEmpty reports as empty.
    return {std::max(first.left, second.left), std::max(first.top, second.top), std::min(first.right, second.right),
            std::min(first.bottom, second.bottom)};
}

Pixel RenderView::GetProjectionCentre() const
{
    // Summed in 64 bits, as two ints may overflow. The shift rounds down, so that edges -3 and 0
    // give -2.
    return {Saturated(((std::int64_t{window.left} + window.right) >> 1) + offset.x),
            Saturated(((std::int64_t{window.top} + window.bottom) >> 1) + offset.y)};
}

void InitView(RenderView& view)
{
    view.offset = {};
    view.mirrorHorizontally = view.mirrorVertically = false;
}

RenderMatrix ComputeViewMatrix(const RenderView& view)
{
    return TransposeRotation(MakeMatrix({view.tilt, view.pan, view.roll}, view.eye));
}

void SetViewMatrix(RenderView& view, const RenderMatrix& matrix)
{
    const RotationAngles angles = MatrixToAngles(TransposeRotation(matrix));
    view.eye = matrix.translation;
    view.tilt = angles.x;
    view.pan = angles.y;
    view.roll = angles.z;
}

} // namespace quintor
