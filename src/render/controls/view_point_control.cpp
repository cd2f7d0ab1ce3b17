/*
 * Places a grid of buttons in the lower right corner of the parent widget and hands their presses
 * to callbacks set by the owner. An arrow runs its handler as it is, while the drag pad first
 * fetches the pointer's movement and passes that on. An event filter on the parent moves the panel
 * back to its corner after a resize. The expanded panel reuses the same grid with larger buttons
 * and can fill one of its free corner cells.
 */
#include "render/controls/view_point_control.h"

#include "uikit/controls/buttons.h"

#include <QEvent>

namespace quintor {
namespace {

/// A short click reports only its release, so both reports take a step.
void SetStepHandler(RepeatingButton& button, const ViewPointControl::Handler& handler)
{
    button.SetClickCallback(handler);
    button.SetReleaseCallback(handler);
}

} // namespace

ViewPointControl::ViewPointControl(QWidget* parent, int buttonSize)
    : QWidget(parent), buttonSize(buttonSize), upButton(new RepeatingButton("view_up", this)),
      rightButton(new RepeatingButton("view_right", this)), downButton(new RepeatingButton("view_down", this)),
      leftButton(new RepeatingButton("view_left", this)), dragPad(new PositionalButton("view_drag", this))
{
    // The spare pixels lie to the right of and below the grid: 3 * 16 + 2 = 50, and 3 * 18 + 2 =
    // 56.
    constexpr int margin = 2;
    setFixedSize(3 * buttonSize + margin, 3 * buttonSize + margin);
    setCursor(Qt::ArrowCursor);
    // A click that just misses a button is not meant for the view underneath.
    setAttribute(Qt::WA_NoMousePropagation);
    PlaceButton(upButton, 1, 0, "Tilt the model up");
    PlaceButton(rightButton, 2, 1, "Turn the model right");
    PlaceButton(downButton, 1, 2, "Tilt the model down");
    PlaceButton(leftButton, 0, 1, "Turn the model left");
    PlaceButton(dragPad, 1, 1, "Drag to turn the model");
    dragPad->setCursor(Qt::SizeAllCursor);
    // Resizes of the parent reach eventFilter only through this, so the parent must not be null.
    parent->installEventFilter(this);
    MoveToCorner();
}

void ViewPointControl::PlaceButton(ResourceButton* button, int column, int row, const QString& toolTip)
{
    // Kept free on both sides of the icon: a 16 pixel button gets a 12 pixel icon.
    constexpr int bevel = 2;
    button->setGeometry(column * buttonSize, row * buttonSize, buttonSize, buttonSize);
    button->setIconSize(QSize(buttonSize - 2 * bevel, buttonSize - 2 * bevel));
    button->setToolTip(toolTip);
}

void ViewPointControl::SetTiltUpHandler(const Handler& handler)
{
    SetStepHandler(*downButton, handler);
}

void ViewPointControl::SetTiltDownHandler(const Handler& handler)
{
    SetStepHandler(*upButton, handler);
}

void ViewPointControl::SetRotatePlusHandler(const Handler& handler)
{
    SetStepHandler(*rightButton, handler);
}

void ViewPointControl::SetRotateMinusHandler(const Handler& handler)
{
    SetStepHandler(*leftButton, handler);
}

void ViewPointControl::SetDragHandler(std::function<void(int, int)> handler)
{
    dragPad->SetClickCallback([this, handler = std::move(handler)] {
        // Read once per report, so that both coordinates belong to one movement. A report without
        // movement does not reach the handler, and an empty handler is allowed.
        const QPoint movement = dragPad->GetMovement();
        if (handler && !movement.isNull())
            handler(movement.x(), movement.y());
    });
}

bool ViewPointControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        MoveToCorner();
    // The parent must still handle its own events, so none is held back here.
    return false;
}

void ViewPointControl::MoveToCorner()
{
    // A parent of 400 x 300 puts the 50 pixel panel at (350, 250). In a parent smaller than the
    // panel the position turns negative, and the upper left part is cut off.
    move(parentWidget()->width() - width(), parentWidget()->height() - height());
}

ExpandedViewPointControl::ExpandedViewPointControl(QWidget* parent, bool withOptions) : ViewPointControl(parent, 18)
{
    if (withOptions) {
        optionsButton = new ResourceButton("view_options", this);
        PlaceButton(optionsButton, 2, 2, "3D Viewer Options");
    }
}

void ExpandedViewPointControl::SetOptionsHandler(Handler handler)
{
    // A panel made without options drops the handler.
    if (optionsButton)
        optionsButton->SetClickCallback(std::move(handler));
}

} // namespace quintor
