/*
 * Places, hits, measures and draws the marks of a photograph. UpdatePosition stores the window
 * position, and the rest is worked out from that on each call, with labels and residuals taken
 * from the object point as it then is. Positions are therefore stale after a change of view until
 * UpdatePosition runs again.
 */
#include "photo/overlay/display_point.h"

#include "model/layout/shape_geometry.h"
#include "model/photos/marked_point.h"
#include "model/points/object_point.h"
#include "photo/geometry/hit_tests.h"
#include "photo/geometry/pixel_rounding.h"
#include "photo/overlay/overlay_canvas.h"
#include "uikit/qt_text.h"

#include <QFontMetrics>
#include <QLineF>

namespace quintor {

namespace {

QRect CentredSquare(QPoint centre, int side)
{
    // Side 8 around (10, 10) starts at (6, 6) and covers pixels 6 to 13, so an even side reaches
    // one pixel further to the left and top.
    return {centre - QPoint(side / 2, side / 2), QSize(side, side)};
}

} // namespace

void DisplayPoint::UpdatePosition(const OverlayStyle& style)
{
    // If the mark no longer exists, the last position stays.
    if (const auto mark = GetModelObject()) {
        const Point2DDouble onPhoto = mark->GetImagePosition().values();
        position = style.toWindow({onPhoto.x(), onPhoto.y()});
    }
}

bool DisplayPoint::HitTest(QPointF pointer, const OverlayStyle& /*style*/) const
{
    return HitsPoint(pointer, position);
}

bool DisplayPoint::IsInRegion(const QRect& region) const
{
    // Where its symbol is drawn, so that a box whose edge runs through the symbol's centre takes it.
    return region.contains(Rounded(position));
}

DisplayMarkedPoint::DisplayMarkedPoint(const std::shared_ptr<MarkedPoint>& mark) : DisplayPoint(mark) {}

std::shared_ptr<ObjectPoint> DisplayMarkedPoint::GetObjectPoint() const
{
    // The constructor accepts nothing but a MarkedPoint, so the static cast holds; a mark that is
    // gone stays null.
    const auto mark = std::static_pointer_cast<MarkedPoint>(GetModelObject());
    return mark ? mark->GetObjectPoint() : nullptr;
}

bool DisplayMarkedPoint::IsControlPoint() const
{
    const auto point = GetObjectPoint();
    return point && point->IsControlPoint();
}

QString DisplayMarkedPoint::FormatLabel(DisplayFlags flags) const
{
    const auto point =
        flags.testAnyFlags({DisplayFlag::PointIds, DisplayFlag::PrefixedLabels}) ? GetObjectPoint() : nullptr;
    if (!point)
        return {};
    // With both flags on, a flagged control point with id 12 and name "A" gives "T12:A". With
    // PrefixedLabels alone it gives "T", or nothing if the point isn't flagged.
    QString label = flags.testFlag(DisplayFlag::PrefixedLabels) && point->GetLabelFlag() ? "T" : "";
    if (flags.testFlag(DisplayFlag::PointIds)) {
        label += QString::number(point->GetId());
        if (point->IsControlPoint() && point->GetControlPoint())
            label += ":" + ToQString(point->GetControlPoint()->GetName());
    }
    return label;
}

QPoint DisplayMarkedPoint::GetLabelAnchor() const
{
    // A control point's label starts further out: for a mark at (100, 100) the anchor is (106,
    // 92), and otherwise (103, 97).
    return Rounded(GetPosition()) + (IsControlPoint() ? QPoint(6, -8) : QPoint(3, -3));
}

QRect DisplayMarkedPoint::GetLabelRect(const OverlayStyle& style) const
{
    const QString label = FormatLabel(style.options.flags);
    if (label.isEmpty())
        return {};
    const QFontMetrics metrics(style.idFont);
    return {GetLabelAnchor(), QSize(metrics.horizontalAdvance(label), metrics.height())};
}

std::optional<QPointF> DisplayMarkedPoint::GetResidualEnd(const OverlayStyle& style) const
{
    if (!style.options.flags.testFlag(DisplayFlag::Residuals))
        return std::nullopt;
    const auto point = GetObjectPoint();
    // Any missing link, be it object point, photograph or projection, means no residual.
    const auto photograph = point ? GetModelObject()->GetPhotograph() : nullptr;
    const auto projection = photograph ? point->ProjectOntoPhoto(*photograph) : std::nullopt;
    if (!projection)
        return std::nullopt;
    // Measured in window pixels and then magnified: a mark at (100, 100) projected to (103, 104)
    // with magnification 10 has the residual (30, 40) and ends at (130, 140). Magnifications below
    // 1 count as 1.
    const QPointF residual = (style.toWindow({projection->x(), projection->y()}) - GetPosition()) *
                             std::max(style.options.residualMagnification, 1);
    // The length is cut, not rounded, and is tested after magnifying: 1.9 is dropped, 2.0 is kept.
    if (IntegerPart(QLineF({}, residual).length()) <= 1)
        return std::nullopt;
    return GetPosition() + residual;
}

bool DisplayMarkedPoint::HitTest(QPointF pointer, const OverlayStyle& style) const
{
    return DisplayPoint::HitTest(pointer, style) || GetLabelRect(style).contains(IntegerPart(pointer));
}

QRect DisplayMarkedPoint::GetBounds(const OverlayStyle& style) const
{
    const QPoint pixel = Rounded(GetPosition());
    // Bounds cover the same parts that Draw paints: symbol, residual and label. Code that changes
    // the size of one of them must change it here too.
    QRect bounds = IsControlPoint() ? CentredSquare(pixel - QPoint(0, 1), 16) : CentredSquare(pixel, 8);
    if (const auto end = GetResidualEnd(style))
        bounds |= CentredSquare(IntegerPart(*end), 2);
    // Without a label the rectangle is null and leaves the bounds as they are.
    return bounds | GetLabelRect(style);
}

void DisplayMarkedPoint::Draw(OverlayCanvas& canvas, const OverlayStyle& style) const
{
    const QColor& colour = GetColour(style);
    canvas.DrawSymbol(IsControlPoint() ? Symbol::ControlTriangle : Symbol::BowTie, GetPosition(), colour);
    // Uses the same text, font and anchor as GetLabelRect, so that the label is hit where it is
    // drawn.
    if (const QString label = FormatLabel(style.options.flags); !label.isEmpty())
        canvas.DrawLabel(label, style.idFont, GetLabelAnchor(), colour);
    if (const auto end = GetResidualEnd(style))
        canvas.DrawResidual(GetPosition(), *end, colour);
}

QRect DisplayFiducial::GetBounds(const OverlayStyle& /*style*/) const
{
    return CentredSquare(Rounded(GetPosition()), 28);
}

void DisplayFiducial::Draw(OverlayCanvas& canvas, const OverlayStyle& style) const
{
    canvas.DrawSymbol(Symbol::FiducialCross, GetPosition(), GetColour(style));
}

} // namespace quintor
