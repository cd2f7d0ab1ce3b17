/*
 * Draws a part of a source image, scaled, into an area of a target. Stretch clips the area to the
 * target, then chooses: a part larger than its drawn size in either direction goes to Reduce,
 * which smooths with QPainter, and the rest to Magnify, which copies one source pixel to each
 * target pixel. The size is that of the whole part in target pixels and may differ from the
 * target's own.
 */
#include "photo/view/stretch.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace quintor {

namespace {

/// For each target pixel along one axis, the source pixel under its first edge, which is where a click on it counts.
std::vector<int> SourceIndices(int count, double origin, double step, int sourceExtent)
{
    std::vector<int> indices(count);
    // From origin 10 with step 0.25, targets 0 to 3 give 10 and target 4 gives 11. The small
    // addend lifts a sum that rounding has left just under a whole number, and the minimum keeps
    // the last index inside the source.
    for (int i = 0; i < count; ++i)
        indices[i] = std::min(static_cast<int>(origin + i * step + 1e-9), sourceExtent - 1);
    return indices;
}

// QPainter steps through the source in 16.16 fixed point, which at high zoom puts the blocks several pixels out.
void Magnify(const QImage& source, const QRectF& part, QImage& target, const QSizeF& size, const QRect& area)
{
    const auto allColumns = SourceIndices(target.width(), part.x(), part.width() / size.width(), source.width());
    const auto rows = SourceIndices(target.height(), part.y(), part.height() / size.height(), source.height());
    const auto columns = std::span(allColumns).subspan(area.x(), area.width());
    const bool grey = source.format() == QImage::Format_Grayscale8;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Pixels are written as QRgb, so the target needs 32 bits a pixel, as does a source that
        // is not 8-bit grey.
        auto* const to = reinterpret_cast<QRgb*>(target.scanLine(y)) + area.x();
        const uchar* const from = source.constScanLine(rows[y]);
        // A row from the same source row is copied from the one above, except at the top of the
        // area, where this call has not drawn the row above.
        if (y > area.top() && rows[y] == rows[y - 1])
            std::memcpy(to, to - target.bytesPerLine() / sizeof(QRgb), columns.size() * sizeof(QRgb));
        else if (grey)
            std::ranges::transform(columns, to, [from](int x) { return qRgb(from[x], from[x], from[x]); });
        else
            std::ranges::transform(columns, to, [from](int x) { return reinterpret_cast<const QRgb*>(from)[x]; });
    }
}

void Reduce(const QImage& source, const QRectF& part, QImage& target, const QSizeF& size, const QRect& area)
{
    // The share of the source that the whole target shows: a part 1000 wide, drawn 500 wide on a
    // target of 250, covers 500. The area only clips, so a partial repaint keeps the scale of a
    // full one.
    const QSizeF covered(part.width() * target.width() / size.width(), part.height() * target.height() / size.height());
    QPainter painter(&target);
    const double scale = target.devicePixelRatio();
    if (area != target.rect())
        painter.setClipRect(QRectF(QPointF(area.topLeft()) / scale, QSizeF(area.size()) / scale));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF({}, target.deviceIndependentSize()), source, QRectF(part.topLeft(), covered));
}

} // namespace

void Stretch(const QImage& source, const QRectF& part, QImage& target, const QSizeF& size, const QRect& area)
{
    const QRect inside = area & target.rect();
    if (inside.isEmpty())
        return;
    if (part.width() > size.width() || part.height() > size.height())
        Reduce(source, part, target, size, inside);
    else
        Magnify(source, part, target, size, inside);
}

} // namespace quintor
