/*
 * Plots overlay elements onto a picture whose device pixel ratio converts window coordinates to
 * pixels. Symbols are rendered once for each shape and colour and then copied as stamps, and
 * dotted lines are written straight into the pixel memory. The other elements, like the stamps, go
 * through one painter, whose clip confines them to the part. The dotted lines bypass that clip and
 * so have to do their own bounds arithmetic.
 */
#include "photo/overlay/overlay_canvas.h"

#include "photo/geometry/hit_tests.h"
#include "photo/geometry/pixel_rounding.h"
#include "uikit/colours.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace quintor {

namespace {

constexpr QRgb dark = qRgb(0, 0, 0);

/// The part of a line inside a rectangle.
std::optional<QLineF> Clipped(const QLineF& line, const QRectF& rect)
{
    // Fractions of the line's length between which it is inside; each axis narrows them. A line
    // from x = -10 to x = 30 against 0 to 20 gives 0.25 and 0.75.
    double enter = 0.0;
    double leave = 1.0;
    const auto clip = [&](double start, double change, double low, double high) {
        // Parallel to these two edges: there is no crossing to divide for, the line is between
        // them or it is not.
        if (change == 0.0)
            return start >= low && start <= high;
        // Sorted, because a line towards smaller coordinates crosses the high edge first.
        const auto [first, second] = std::minmax({(low - start) / change, (high - start) / change});
        enter = std::max(enter, first);
        leave = std::min(leave, second);
        return enter <= leave;
    };
    if (!clip(line.x1(), line.dx(), rect.left(), rect.right()) ||
        !clip(line.y1(), line.dy(), rect.top(), rect.bottom()))
        return std::nullopt;
    return QLineF(line.pointAt(enter), line.pointAt(leave));
}

int SymbolRadius(Symbol symbol)
{
    // Reach from the centre before scaling, with room for the pen: the cross has arms of 12 and
    // half a pen width beyond them, which fits into 13.
    switch (symbol) {
    case Symbol::BowTie: return 5;
    case Symbol::ControlTriangle: return 10;
    case Symbol::FiducialCross: return 13;
    }
    return 0;
}

void DrawOutlined(QPainter& painter, const QPolygonF& outline, const QColor& colour)
{
    // The wider dark outline goes first; the coloured one covers its middle and leaves half a unit
    // of dark on either side.
    painter.setPen(QPen(QColor(dark), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(outline);
    painter.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(outline);
}

void DrawControlTriangle(QPainter& painter, const QColor& colour)
{
    DrawOutlined(painter, {{{0, -8}, {6, 4}, {-6, 4}}}, colour);
    painter.setPen(QPen(QColor(dark), 1.0));
    painter.drawLines({QLineF(0, -1, 0, 1), QLineF(-1, 0, 1, 0)});
    painter.fillRect(QRectF(-0.5, -0.5, 1.0, 1.0), colour);
}

void DrawFiducialCross(QPainter& painter, const QColor& colour)
{
    painter.setPen(QPen(QColor(dark), 1.0));
    painter.drawLines({QLineF(-12, 0, 12, 0), QLineF(0, -12, 0, 12)});
    painter.setPen(QPen(colour, 1.0));
    painter.drawLines({QLineF(0, 8, 0, 1), QLineF(-4, 0, -7, 0), QLineF(8, 0, 5, 0), QLineF(0, -8, 0, -11)});
}

/// A square of an odd number of screen pixels with the symbol centred on the middle one.
QImage MakeStamp(Symbol symbol, const QColor& colour, double scale)
{
    // At scale 1.5 a bow tie gets a radius of 8 (7.5 rounded up) and so a stamp of 17 by 17
    // pixels.
    const int radius = qCeil(SymbolRadius(symbol) * scale);
    QImage stamp(2 * radius + 1, 2 * radius + 1, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    QPainter painter(&stamp);
    painter.setRenderHint(QPainter::Antialiasing);
    // To the centre of the middle pixel. This comes before the scaling because the radius already
    // counts screen pixels.
    painter.translate(radius + 0.5, radius + 0.5);
    painter.scale(scale, scale);
    switch (symbol) {
    case Symbol::BowTie: DrawOutlined(painter, {{{-3, -3}, {3, 3}, {-3, 3}, {3, -3}}}, colour); break;
    case Symbol::ControlTriangle: DrawControlTriangle(painter, colour); break;
    case Symbol::FiducialCross: DrawFiducialCross(painter, colour); break;
    }
    return stamp;
}

} // namespace

// The parameter `part` hides the member in the initialisers, hence `this->part` in the body.
// `part` is in pixels but `windowRect` in window coordinates, which the painter uses too, so the
// clip is divided by the scale.
OverlayCanvas::OverlayCanvas(QImage& picture, QRect part, QPointF imageOrigin)
    : picture(picture), scale(picture.devicePixelRatio()),
      part(part.isEmpty() ? picture.rect() : part & picture.rect()),
      windowRect({}, picture.deviceIndependentSize().toSize()), painter(&picture)
{
    if (this->part != picture.rect())
        painter.setClipRect(QRectF(QPointF(this->part.topLeft()) / scale, QSizeF(this->part.size()) / scale));
    // The patterns repeat every eight pixels.
    constexpr double period = 8.0;
    // A shift by whole periods changes nothing, so the remainder is enough: an origin of -1003
    // becomes -3.
    painter.setBrushOrigin(std::fmod(imageOrigin.x(), period), std::fmod(imageOrigin.y(), period));
}

QPoint OverlayCanvas::ToDevice(QPointF point) const
{
    return Rounded(point * scale);
}

bool OverlayCanvas::IsInSight(const QRect& bounds) const
{
    return windowRect.intersects(bounds);
}

void OverlayCanvas::DrawSymbol(Symbol symbol, QPointF at, const QColor& colour)
{
    // The first use of a key inserts a null image, which has the stamp made below.
    QImage& stamp = stamps[{symbol, colour.rgb()}];
    if (stamp.isNull()) {
        stamp = MakeStamp(symbol, colour, scale);
        // With the picture's own ratio, one stamp pixel lands on one picture pixel instead of
        // being scaled again.
        stamp.setDevicePixelRatio(scale);
    }
    // The odd size leaves a true middle: a stamp of 17 pixels at pixel 100 covers 92 to 108.
    const QRect place(ToDevice(at) - QPoint(stamp.width() / 2, stamp.height() / 2), stamp.size());
    if (part.intersects(place))
        painter.drawImage(QPointF(place.topLeft()) / scale, stamp);
}

void OverlayCanvas::DrawLabel(const QString& text, const QFont& font, QPoint topLeft, const QColor& colour)
{
    // The font has to be set before the metrics are read, as they are those of the painter's
    // current font.
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    // A generous estimate, the widest character times the length, that spares measuring the text.
    if (!IsInSight({topLeft, QSize(metrics.maxWidth() * static_cast<int>(text.size()), metrics.height())}))
        return;
    // drawText() wants the baseline, the caller gives the top left corner.
    const QPoint baseline = topLeft + QPoint(0, metrics.ascent());
    painter.setPen(QColor(dark));
    painter.drawText(baseline + QPoint(1, 1), text);
    painter.setPen(colour);
    painter.drawText(baseline, text);
}

void OverlayCanvas::DrawDottedLine(QPointF from, QPointF to, const QColor& colour)
{
    // At least one pixel, also on a scale that would round to zero.
    const int thickness = std::max(Rounded(scale), 1);
    const QPoint start = ToDevice(from);
    const QPoint end = ToDevice(to);
    // The dots are thick across the line, towards the right or the bottom.
    if (!Clipped(QLineF(start, end), QRectF(part.adjusted(-thickness, -thickness, 1, 1))))
        return;

    // One step for each pixel along the longer axis; the position across it is kept in 32.32 fixed point. The steps
    // are those of the whole line, so that a line looks the same however it is cut. Ends lie within a billion pixels,
    // so that their differences need 64 bits.
    const bool steep = std::abs(std::int64_t{end.y()} - start.y()) > std::abs(std::int64_t{end.x()} - start.x());
    // These two swap the axes for a steep line, so that one loop serves both cases.
    const auto along = [steep](QPoint point) -> std::int64_t { return steep ? point.y() : point.x(); };
    const auto across = [steep](QPoint point) -> std::int64_t { return steep ? point.x() : point.y(); };
    const QPoint low = part.topLeft();
    const QPoint high = part.bottomRight();
    const std::int64_t steps = std::abs(along(end) - along(start));
    const std::int64_t direction = along(end) < along(start) ? -1 : 1;
    constexpr std::int64_t one = std::int64_t{1} << 32;
    // Never more than one pixel across for each step. From (0, 0) to (10, 4) it is 0.4; with the
    // half added in `origin`, step 3 gives 1.7 and plots at 1, step 4 gives 2.1 and plots at 2.
    // Without steps both ends are the same pixel, and a single step is drawn.
    const std::int64_t slope = steps > 0 ? (across(end) - across(start)) * one / steps : 0;
    const std::int64_t origin = across(start) * one + one / 2;

    // The steps inside the part along the line, then, with a margin for rounding, those whose position across it is.
    const std::int64_t enterAlong = (along(low) - along(start)) * direction;
    const std::int64_t leaveAlong = (along(high) - along(start)) * direction;
    // For a line towards smaller coordinates the low edge has the larger step number, hence the
    // minimum and maximum.
    std::int64_t first = std::max<std::int64_t>(0, std::min(enterAlong, leaveAlong));
    std::int64_t last = std::min(steps, std::max(enterAlong, leaveAlong));
    if (slope != 0) {
        const double perStep = static_cast<double>(slope) / static_cast<double>(one);
        // A step that starts up to `thickness - 1` pixels before the part still reaches into it.
        const double enter = static_cast<double>(across(low) - (thickness - 1) - across(start)) / perStep;
        const double leave = static_cast<double>(across(high) + 1 - across(start)) / perStep;
        // Steps too many do no harm, since the loop clamps across the line; steps too few would
        // leave gaps.
        first = std::max(first, static_cast<std::int64_t>(std::floor(std::min(enter, leave))) - 2);
        last = std::min(last, static_cast<std::int64_t>(std::ceil(std::max(enter, leave))) + 2);
    }

    // Counted in pixels, not bytes, because the loop moves a QRgb pointer.
    const std::ptrdiff_t rowStride = picture.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb));
    const std::ptrdiff_t alongStride = steep ? rowStride : 1;
    const std::ptrdiff_t acrossStride = steep ? 1 : rowStride;
    // The dots are counted from the line's true start, so that they do not crawl while the picture pans.
    const int dotLength = 2 * thickness;
    const QRgb bright = colour.rgb();
    auto* const pixels = reinterpret_cast<QRgb*>(picture.bits());
    if (first > last)
        return;
    // With dots of 2 pixels the pattern repeats every 4, so a line entered at step 7 starts in
    // phase 3, a dark one.
    int phase = static_cast<int>(first % (2 * dotLength));
    // Integer arithmetic makes this the very value that adding the slope `first` times would give,
    // so neighbouring parts join without a seam.
    std::int64_t position = origin + first * slope;
    QRgb* alongPixels = pixels + (along(start) + first * direction) * alongStride;
    for (std::int64_t step = first; step <= last; ++step, position += slope, alongPixels += direction * alongStride) {
        const QRgb value = phase < dotLength ? bright : dark;
        if (++phase == 2 * dotLength)
            phase = 0;
        // The shift rounds down for negative positions too, where a division would round towards
        // zero.
        const std::int64_t acrossAt = position >> 32;
        // These limits keep every write inside the part across the line, as `first` and `last` do
        // along it.
        const std::int64_t until = std::min(acrossAt + thickness - 1, across(high));
        for (std::int64_t at = std::max(acrossAt, across(low)); at <= until; ++at)
            alongPixels[at * acrossStride] = value;
    }
}

void OverlayCanvas::FillTriangle(const std::array<QPointF, 3>& corners, const QColor& colour)
{
    // Tested against the whole window; the painter's clip cuts the triangle to the part.
    if (!IsInSight(FeatureBounds(corners)))
        return;
    // Brushes are kept by colour, so each pattern is built once for a canvas.
    auto [pattern, isNew] = patterns.try_emplace(colour.rgb());
    if (isNew)
        pattern->second = DotDotBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pattern->second);
    painter.drawPolygon(corners.data(), static_cast<int>(corners.size()));
}

void OverlayCanvas::DrawResidual(QPointF from, QPointF to, const QColor& colour)
{
    DrawEdgedLine(painter, {from, to}, windowRect, colour);
}

void DrawEdgedLine(QPainter& painter, QLineF line, const QRectF& sight, const QColor& colour)
{
    // Clipped before the pen is applied, so that far ends do not reach the painter.
    const auto inside = Clipped(line, sight);
    if (!inside)
        return;
    // Through the middle of the pixel that the position names.
    const double halfPixel = 0.5 / painter.device()->devicePixelRatio();
    // In window units: at scale 2 the shift is 0.25.
    line = inside->translated(halfPixel, halfPixel);
    // The painter belongs to the caller, whose pen and render hints must survive.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(dark), 3.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line);
    painter.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line);
    painter.restore();
}

} // namespace quintor
