#include "photo/overlay/overlay_canvas.h"

#include "photo/geometry/hit_tests.h"
#include "photo/geometry/pixel_rounding.h"
#include "uikit/colours.h"

#include <QtMath>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace quintor {

namespace {

constexpr QRgb dark = qRgb(0, 0, 0);

/// The part of a line inside a rectangle.
std::optional<QLineF> Clipped(const QLineF& line, const QRectF& rect)
{
    double enter = 0.0;
    double leave = 1.0;
    const auto clip = [&](double start, double change, double low, double high) {
        if (change == 0.0)
            return start >= low && start <= high;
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
    switch (symbol) {
    case Symbol::BowTie: return 5;
    case Symbol::ControlTriangle: return 10;
    case Symbol::FiducialCross: return 13;
    }
    return 0;
}

void DrawOutlined(QPainter& painter, const QPolygonF& outline, const QColor& colour)
{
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
    const int radius = qCeil(SymbolRadius(symbol) * scale);
    QImage stamp(2 * radius + 1, 2 * radius + 1, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    QPainter painter(&stamp);
    painter.setRenderHint(QPainter::Antialiasing);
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

OverlayCanvas::OverlayCanvas(QImage& picture)
    : picture(picture), scale(picture.devicePixelRatio()), windowRect({}, picture.deviceIndependentSize().toSize()),
      painter(&picture)
{}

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
    QImage& stamp = stamps[{symbol, colour.rgb()}];
    if (stamp.isNull()) {
        stamp = MakeStamp(symbol, colour, scale);
        stamp.setDevicePixelRatio(scale);
    }
    const QRect place(ToDevice(at) - QPoint(stamp.width() / 2, stamp.height() / 2), stamp.size());
    if (picture.rect().intersects(place))
        painter.drawImage(QPointF(place.topLeft()) / scale, stamp);
}

void OverlayCanvas::DrawLabel(const QString& text, const QFont& font, QPoint topLeft, const QColor& colour)
{
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    if (!IsInSight({topLeft, QSize(metrics.maxWidth() * static_cast<int>(text.size()), metrics.height())}))
        return;
    const QPoint baseline = topLeft + QPoint(0, metrics.ascent());
    painter.setPen(QColor(dark));
    painter.drawText(baseline + QPoint(1, 1), text);
    painter.setPen(colour);
    painter.drawText(baseline, text);
}

void OverlayCanvas::DrawDottedLine(QPointF from, QPointF to, const QColor& colour)
{
    const int thickness = std::max(Rounded(scale), 1);
    const QPoint start = ToDevice(from);
    const QPoint end = ToDevice(to);
    const auto inside =
        Clipped(QLineF(start, end), QRectF(0, 0, picture.width() - thickness, picture.height() - thickness));
    if (!inside)
        return;

    // One step for each pixel along the longer axis; the position across it is kept in 32.32 fixed point.
    const QPoint first = inside->p1().toPoint();
    const QPoint span = inside->p2().toPoint() - first;
    const bool steep = std::abs(span.y()) > std::abs(span.x());
    const auto along = [steep](QPoint point) { return steep ? point.y() : point.x(); };
    const auto across = [steep](QPoint point) { return steep ? point.x() : point.y(); };
    const std::ptrdiff_t rowStride = picture.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb));
    const std::ptrdiff_t alongStride = steep ? rowStride : 1;
    const std::ptrdiff_t acrossStride = steep ? 1 : rowStride;
    const int steps = std::abs(along(span));
    const int direction = along(span) < 0 ? -1 : 1;
    constexpr std::int64_t one = std::int64_t{1} << 32;
    const std::int64_t slope = steps > 0 ? across(span) * one / steps : 0;
    std::int64_t position = across(first) * one + one / 2;

    // The dots are counted from the line's true start, so that they do not crawl while the picture pans.
    const int dotLength = 2 * thickness;
    int phase = std::abs(along(first) - along(start)) % (2 * dotLength);
    const QRgb bright = colour.rgb();
    auto* const pixels = reinterpret_cast<QRgb*>(picture.bits());
    for (int step = 0; step <= steps; ++step, position += slope) {
        QRgb* const pixel = pixels + (along(first) + step * direction) * alongStride + (position >> 32) * acrossStride;
        for (int i = 0; i < thickness; ++i)
            pixel[i * acrossStride] = phase < dotLength ? bright : dark;
        if (++phase == 2 * dotLength)
            phase = 0;
    }
}

void OverlayCanvas::FillTriangle(const std::array<QPointF, 3>& corners, const QColor& colour)
{
    if (!IsInSight(FeatureBounds(corners)))
        return;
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
    const auto inside = Clipped(line, sight);
    if (!inside)
        return;
    // Through the middle of the pixel that the position names.
    const double halfPixel = 0.5 / painter.device()->devicePixelRatio();
    line = inside->translated(halfPixel, halfPixel);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(dark), 3.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line);
    painter.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line);
    painter.restore();
}

} // namespace quintor
