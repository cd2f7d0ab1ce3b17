#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <array>
#include <map>
#include <utility>

namespace quintor {

/// The shapes of the marks.
enum class Symbol { BowTie, ControlTriangle, FiducialCross };

/// Draws the elements of an overlay into a picture, or into a part of it. Positions are window coordinates and may lie
/// far outside; each is rounded to the nearest pixel of the screen. Everything has a dark edge or dark gaps, to show on
/// any photograph.
///
/// Thousands of elements are drawn for each step of a pan, so symbols are stamped and lines are plotted directly. What
/// falls into a part is exactly what drawing the whole picture would put there, so that a picture can be scrolled and
/// completed piecemeal.
class OverlayCanvas {
public:
    /// `picture` is of Format_RGB32 and carries the screen's scale. `part` is in the picture's own pixels, and an empty
    /// one stands for the whole picture. `imageOrigin` is where the image's top left corner lies, in window
    /// coordinates: the patterns of surfaces are fixed to it.
    explicit OverlayCanvas(QImage& picture, QRect part = {}, QPointF imageOrigin = {});

    void DrawSymbol(Symbol symbol, QPointF at, const QColor& colour);
    void DrawLabel(const QString& text, const QFont& font, QPoint topLeft, const QColor& colour);
    void DrawDottedLine(QPointF from, QPointF to, const QColor& colour);
    void FillTriangle(const std::array<QPointF, 3>& corners, const QColor& colour);
    void DrawResidual(QPointF from, QPointF to, const QColor& colour);

private:
    QPoint ToDevice(QPointF point) const;
    bool IsInSight(const QRect& bounds) const;

    QImage& picture;
    double scale;
    QRect part;
    QRect windowRect;
    QPainter painter;
    std::map<std::pair<Symbol, QRgb>, QImage> stamps;
    std::map<QRgb, QBrush> patterns;
};

/// Draws a solid line with a dark edge, of which only the part inside `sight` costs any time.
void DrawEdgedLine(QPainter& painter, QLineF line, const QRectF& sight, const QColor& colour);

} // namespace quintor
