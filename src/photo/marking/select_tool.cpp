/*
 * Toggles the selection of what is pressed, then either draws a selection box or moves the pressed
 * mark. Press records what was hit, and Drag turns the press into a move once the pointer has gone
 * beyond a click. Release and Cancel end a move and keep the mark's new position, while Abandon
 * also takes the change back.
 */
#include "photo/marking/select_tool.h"

#include "core/suspended_updates.h"
#include "model/photos/marked_point.h"
#include "photo/geometry/hit_tests.h"
#include "photo/marking/mark_photo_view.h"
#include "photo/marking/photo_point_manager.h"
#include "photo/overlay/display_list.h"
#include "uikit/icons.h"

namespace quintor {

SelectTool::SelectTool(MarkPhotoView& view) : BoxTool(view), markView(view) {}

SelectTool::~SelectTool() = default;

void SelectTool::Press(const Pointer& pointer)
{
    BoxTool::Press(pointer);
    // Clearing comes before the toggle in SelectAt; the other way round, a plain click would lose
    // the selection it had just made.
    markView.ClearSelectionUnlessShift(pointer);
    const MarkPhotoView::Hit hit = markView.SelectAt(pointer);
    pressAnchor = pointer.window;
    pressedPoint = hit.point;
    pressedOnNothing = !hit.point && !hit.feature;
}

void SelectTool::Drag(const Pointer& pointer)
{
    // A press on a line or surface starts neither a box nor a move.
    if (pressedOnNothing)
        BoxTool::Drag(pointer);
    const auto point = pressedPoint.lock();
    if (!point)
        return;
    // Tested only until the move starts, so bringing the mark back close to the press position
    // still moves it.
    if (!movingPoint && IsDragBeyondClick(pressAnchor, pointer.window) && IsOnlySelection(point))
        StartMove(point);
    if (movingPoint) {
        Point2DRandom position = point->GetImagePosition();
        position.setValues({pointer.photo.x(), pointer.photo.y()});
        point->SetImagePosition(position);
    }
}

void SelectTool::Release()
{
    EndMove();
    BoxTool::Release();
}

void SelectTool::Cancel()
{
    EndMove();
    BoxTool::Cancel();
}

void SelectTool::Abandon()
{
    // Read before Cancel, which resets movingPoint. A press that never became a move has changed
    // no position, so nothing is taken back.
    const bool moved = movingPoint;
    Cancel();
    if (moved)
        markView.GetPointManager().TakeBackChanges(wasModified);
}

void SelectTool::UseBox(const QRect& box)
{
    markView.SelectInBox(box);
}

/// With Shift the press may have deselected its point and left another one selected.
bool SelectTool::IsOnlySelection(const std::shared_ptr<PhotoPoint>& point) const
{
    return markView.GetDisplayList().GetSelectedModelObjects() == std::vector{point} &&
           markView.GetSelectedObjects().empty();
}

void SelectTool::StartMove(const std::shared_ptr<PhotoPoint>& point)
{
    // Starts the undo action of this move, so that Abandon takes back nothing older.
    markView.GetPointManager().ClearChanges();
    wasModified = markView.GetPointManager().IsModified();
    movingPoint = true;
    // The cursor and the rubber-band lines stand in for the mark, and leave the detail under it visible.
    markView.SetDragCursor(LoadCursor(Cursor::Move));
    markView.GetDisplayList().SetPointVisible(*point, false);
    if (const auto* mark = dynamic_cast<MarkedPoint*>(point.get()))
        markView.ShowLineEnds(*mark->GetObjectPoint());
    else
        suspended = markView.SuspendForMove();
}

void SelectTool::EndMove()
{
    // Makes a second call harmless, and leaves the rubber-band lines alone after a press without a
    // move.
    if (!std::exchange(movingPoint, false))
        return;
    markView.EndRubberLines();
    // If the mark was removed during the drag, only this step is skipped.
    if (const auto point = pressedPoint.lock())
        markView.GetDisplayList().SetPointVisible(*point, true);
    suspended.reset();
}

} // namespace quintor
