/*
 * Paints a frame that shows whether the button is selected, and remembers whether the latest press
 * was the second of a double click. The press sets that flag before the release emits `clicked`,
 * whose handler can then take it.
 */
#include "uikit/controls/highlight_button.h"

#include "uikit/colours.h"
#include "uikit/guard.h"

#include <QMouseEvent>
#include <QPainter>

namespace quintor {

HighlightButton::HighlightButton(QWidget* parent) : QAbstractButton(parent) {}

void HighlightButton::Select()
{
    selected = true;
    update();
}

void HighlightButton::Deselect()
{
    selected = false;
    update();
}

bool HighlightButton::IsSelected() const
{
    return selected;
}

void HighlightButton::ToggleSelected()
{
    // Goes through the virtual methods, so a subclass that keeps its selection elsewhere toggles
    // correctly.
    if (IsSelected())
        Deselect();
    else
        Select();
}

bool HighlightButton::TakePendingClick()
{
    return std::exchange(pendingClick, false);
}

void HighlightButton::DrawFrame(QPainter& painter)
{
    // Unselected, the frame has the background's colour, so it also covers the edge of a
    // subclass's picture.
    DrawOutline(painter, IsSelected() ? SelectionColour() : palette().color(QPalette::Base));
}

void HighlightButton::DrawOutline(QPainter& painter, const QColor& colour) const
{
    // A pen is centred on its line, so an inset of half its width, 1 pixel, keeps the whole stroke
    // inside the widget.
    constexpr double inset = frameWidth / 2.0;
    painter.setPen(QPen(colour, frameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void HighlightButton::paintEvent(QPaintEvent* /*event*/)
{
    GuardedPaint([this] {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        DrawFrame(painter);
    });
}

void HighlightButton::mousePressEvent(QMouseEvent* event)
{
    // Qt hands the second press of a double click to this handler too.
    pendingClick = event->type() == QEvent::MouseButtonDblClick && event->button() == Qt::LeftButton &&
                   !event->modifiers().testFlag(Qt::ShiftModifier);
    QAbstractButton::mousePressEvent(event);
}

} // namespace quintor
