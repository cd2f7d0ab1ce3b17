/*
 * Turns mouse events in an orthographic pane into selections, zoom steps, station placements and
 * drags of the layout. A press picks an item and begins a drag; moves beyond the dead zone become
 * model offsets that are applied to whatever the store has selected; EndDrag clears the drag's
 * state and returns the owner to its normal edit mode. The drag state lives in a handful of
 * members that must be reset together, which is why every ending goes through EndDrag. The owner
 * may be null, and a drag then moves nothing. Undo depends on the owner's list being cleared
 * before the first step of a drag changes the model.
 */
#include "planning/views/layout_edit_view.h"

#include "core/check.h"
#include "core/texts/planning_window_texts.h"
#include "core/undo/change_agent.h"
#include "model/cameras/camera_station.h"
#include "model/layout/restriction_plane.h"
#include "model/layout/world_object.h"
#include "planning/store/layout_render_store.h"
#include "planning/views/layout_view_point.h"
#include "planning/windows/planning_tool_view.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace quintor {
namespace {

/// A drag starts once the pointer is this many pixels away from the press on either axis.
constexpr int deadZone = 2;
/// A drag offset with no larger component changes nothing.
constexpr double negligibleOffset = 1e-10;
// A minimum: the button is larger when its size hint asks for it.
const QSize flipButtonSize(30, 20);

bool IsNegligible(const Point3DDouble& offset)
{
    return std::abs(offset.x()) <= negligibleOffset && std::abs(offset.y()) <= negligibleOffset &&
           std::abs(offset.z()) <= negligibleOffset;
}

// Cuts toward zero, so 90.6 gives 90 and -90.6 gives -90, while 89.9 gives 89 and is not taken for
// a right angle.
int WholeDegrees(double degrees)
{
    return static_cast<int>(std::trunc(degrees));
}

} // namespace

CameraLayoutEditView::CameraLayoutEditView(PlanningToolView* owner, LayoutRenderStore* store,
                                           const Point3DDouble& target, QWidget* parent)
    : CameraLayoutView(store, parent), owner(owner), flipButton(new QPushButton("<>", this)),
      dragWatch(*this, [this] { EndDrag(); })
{
    auto layoutViewPoint = std::make_unique<LayoutViewPoint>(store, width(), height());
    layoutViewPoint->SetOrthographic(true);
    // A station behind the eye, or far beyond the shape, must still show and be picked.
    layoutViewPoint->DisableDepthClipping();
    layoutViewPoint->ShowRestrictions(true);
    layoutViewPoint->ShowCentrePoint(true);
    layoutViewPoint->SetTarget(target);
    SetViewPoint(std::move(layoutViewPoint));
    // An aim is dragged with no button down, and Qt reports such moves only with tracking on.
    setMouseTracking(true);

    flipButton->setObjectName("flip_view");
    // A click on the button leaves the keyboard focus where it was.
    flipButton->setFocusPolicy(Qt::NoFocus);
    flipButton->resize(flipButton->sizeHint().expandedTo(flipButtonSize));
    Connect(flipButton, &QPushButton::clicked, this, [this] { FlipView(); });
}

CameraLayoutEditView::~CameraLayoutEditView() = default;

LayoutViewPoint& CameraLayoutEditView::GetLayoutViewPoint() const
{
    return static_cast<LayoutViewPoint&>(*viewPoint);
}

void CameraLayoutEditView::SetMouseMode(ZoomMode mode)
{
    SetZoomMode(mode);
}

// A selected centre point alone does not count. The store must be set.
bool CameraLayoutEditView::HasSelection() const
{
    QUINTOR_CHECK(renderStore);
    return renderStore->HasSelectedStations() || !renderStore->GetSelectedRestrictions().empty() ||
           !renderStore->GetMarkedFaces().empty();
}

void CameraLayoutEditView::StartCentrePointDrag(int x, int y)
{
    GetLayoutViewPoint().SelectCentrePoint();
    // Without a button the watch is not started, which is how LetGo and Abandon recognise an aim
    // and leave it going.
    BeginDrag(Qt::NoButton);
    // Placing and aiming are one action: the placing click has started it.
    changesCleared = true;
    moved = false;
    lastPoint = {x, y};
    // The dead zone applies to an aim too, so a slight tremble after the placing click does not
    // turn the station.
    pressPoint = QPoint(x, y);
    if (owner) {
        owner->Redraw();
        owner->SelectionChanged(true);
    }
}

// Does nothing when no drag runs, so callers need not ask first. The state is cleared before the
// owner is told, so a nested call from the owner returns at once.
void CameraLayoutEditView::EndDrag()
{
    if (!dragging)
        return;
    dragging = false;
    dragWatch.Stop();
    moved = false;
    faceTaken = false;
    pressPoint.reset();
    changesCleared = false;
    modifiedBeforeDrag.reset();
    // Read and reset in one step: the next drag starts from false even if a call to the owner
    // throws.
    const bool changed = std::exchange(modelChanged, false);
    // Whatever the steps did, the other windows get their updates back.
    if (owner && owner->GetEditMode() != EditMode::None) {
        // The mode goes back before the redraw, so the redraw already runs outside the edit.
        owner->SetEditMode(EditMode::None);
        if (changed)
            owner->RedrawForEdit();
    }
}

void CameraLayoutEditView::LetGo()
{
    if (dragWatch.IsWatching())
        EndDrag();
}

void CameraLayoutEditView::Abandon()
{
    if (!dragWatch.IsWatching())
        return;
    // Copied first, because EndDrag empties the member. It stays empty if the pointer never moved,
    // and then there is nothing to take back.
    const std::optional<bool> wasModified = modifiedBeforeDrag;
    EndDrag();
    ChangeAgent* const agent = owner ? owner->GetChangeAgent() : nullptr;
    if (wasModified && agent) {
        agent->TakeBackChanges(*wasModified);
        owner->Redraw();
    }
}

void CameraLayoutEditView::RefreshIfDragging()
{
    if (dragging)
        update();
}

// Looks for the standard view among the whole degrees, tilt before rotation, since a view straight
// up or down is a top or bottom view whatever its rotation. From the top view (tilt 90, rotation
// 0) one flip gives -90 and 180, and the next gives 90 and 0 again. The distance is read only to
// be passed back unchanged.
void CameraLayoutEditView::FlipView()
{
    const double distance = viewPoint->GetDistance();
    double tilt = viewPoint->GetTilt();
    double rotation = viewPoint->GetRotation();
    const int wholeTilt = WholeDegrees(tilt);
    const int wholeRotation = WholeDegrees(rotation);
    Text newTitle = texts::backViewTitle;
    if (wholeTilt == 90) {
        // Turned half round as well, so that y still runs up, as the axis letters say.
        tilt = -90.0;
        rotation = 180.0;
        newTitle = texts::bottomViewTitle;
    } else if (wholeTilt == -90) {
        tilt = 90.0;
        rotation = 0.0;
        newTitle = texts::topViewTitle;
    } else if (wholeRotation == 90) {
        rotation = -90.0;
        newTitle = texts::rightViewTitle;
    } else if (wholeRotation == -90 || wholeRotation == 270) {
        rotation = 90.0;
        newTitle = texts::leftViewTitle;
    } else if (wholeRotation == 180) {
        rotation = 0.0;
        newTitle = texts::frontViewTitle;
    } else {
        // Rotation 0 ends here, and so does any oblique angle, which therefore also becomes the
        // back view. The tilt is kept.
        rotation = 180.0;
    }
    SetTitle(ToQString(newTitle));
    SetViewAnglesAndDistance(distance, rotation, tilt);
    update();
}

Point3DDouble CameraLayoutEditView::ModelPointAt(const QPoint& point) const
{
    // The view point counts from the pane's centre: in a pane of 400 by 300 the window point (250,
    // 100) becomes (50, -50).
    return viewPoint->WindowToWorld(point.x() - width() / 2, point.y() - height() / 2, 0.0, true);
}

void CameraLayoutEditView::paintEvent(QPaintEvent* /*event*/)
{
    GuardedPaint([this] {
        QPainter painter(this);
        DrawNow(painter);
        DrawAxisIndicator(painter);
    });
}

void CameraLayoutEditView::resizeEvent(QResizeEvent* event)
{
    // Keeps the button in the lower right corner; the base class then sizes the view point.
    flipButton->move(width() - flipButton->width(), height() - flipButton->height());
    CameraLayoutView::resizeEvent(event);
}

// Starts from the front view, with z up and x to the right, and changes the letters or the
// direction for the other standard views. An oblique view keeps the front view's figure.
void CameraLayoutEditView::DrawAxisIndicator(QPainter& painter) const
{
    const int tilt = WholeDegrees(viewPoint->GetTilt());
    const int rotation = WholeDegrees(viewPoint->GetRotation());
    Text vertical = texts::axisZ;
    Text horizontal = texts::axisX;
    bool pointsRight = true;
    if (tilt == 90 || tilt == -90) {
        vertical = texts::axisY;
        // Seen from below, with y up as in the top view, x runs to the left.
        pointsRight = tilt == 90;
    } else if (rotation == 90) {
        horizontal = texts::axisY;
        pointsRight = false;
    } else if (rotation == -90 || rotation == 270) {
        horizontal = texts::axisY;
    } else if (rotation == 180) {
        pointsRight = false;
    }
    // The figure grows with the font, so that it stays legible at any scale.
    const QFontMetrics metrics = fontMetrics();
    // A font height of 18 gives a unit of 12 and an arm of 24; small fonts stop at 10.
    const int unit = std::max(10, metrics.height() * 2 / 3);
    const int h = height();
    const int arm = 2 * unit;
    // With a unit of 12, an arm to the right runs from x = 12 to 36. One to the left runs from 48
    // to 24, which leaves room for its letter between the tip and the pane's edge.
    const int corner = pointsRight ? unit : 2 * unit + arm;
    const int end = pointsRight ? corner + arm : corner - arm;
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(end, h - unit, corner, h - unit);
    painter.drawLine(corner, h - unit, corner, h - unit - arm);
    const QString verticalText = ToQString(vertical);
    const QString horizontalText = ToQString(horizontal);
    painter.drawText(corner - metrics.horizontalAdvance(verticalText) / 2, h - unit - arm - metrics.descent() - 2,
                     verticalText);
    // The letter stands 3 pixels beyond the tip. On the left its own width must be subtracted too,
    // as text is drawn from its left end.
    const int horizontalX = pointsRight ? end + 3 : end - 3 - metrics.horizontalAdvance(horizontalText);
    painter.drawText(horizontalX, h - unit + metrics.ascent() / 2, horizontalText);
    painter.restore();
}

void CameraLayoutEditView::mousePressEvent(QMouseEvent* event)
{
    // A press that arrives while an earlier one is still being handled, through a nested event
    // loop, is dropped.
    if (event->button() != Qt::LeftButton || busy)
        return;
    const ScopedValue guard(busy, true);
    Guarded([&] { Press(event->position().toPoint(), event->modifiers()); });
}

void CameraLayoutEditView::mouseMoveEvent(QMouseEvent* event)
{
    // A move event names no button of its own, so the held ones are read from buttons().
    const bool buttonDown = event->buttons() & Qt::LeftButton;
    Guarded([&] { Move(event->position().toPoint(), buttonDown, event->modifiers()); });
}

void CameraLayoutEditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Guarded([&] { Release(event->position().toPoint()); });
}

void CameraLayoutEditView::Press(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    QUINTOR_CHECK(renderStore);
    // Ends whatever drag is left over; this is also how a press ends an aim. In PlaceStation the
    // press does nothing more, since the release does the placing.
    EndDrag();
    switch (zoomMode) {
    case ZoomMode::Select: PressToSelect(point, modifiers); break;
    case ZoomMode::ZoomIn:
        ZoomIn();
        update();
        break;
    case ZoomMode::ZoomOut:
        ZoomOut();
        update();
        break;
    case ZoomMode::Relocate:
        if (owner)
            owner->ResetRelocation();
        break;
    default: break;
    }
}

// Tries the centre point first, because the code further down deletes it and may clear the
// selection it belongs to.
void CameraLayoutEditView::PressToSelect(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    lastPoint = point;
    moved = false;
    LayoutViewPoint& layoutViewPoint = GetLayoutViewPoint();
    const auto selected = [&] {
        BeginDrag(Qt::LeftButton);
        if (owner) {
            owner->Redraw();
            owner->SelectionChanged(true);
        }
        pressPoint = point;
    };
    if (layoutViewPoint.PickCentrePoint(point.x(), point.y())) {
        selected();
        return;
    }
    // A miss in this mode keeps the selection and tells the owner nothing.
    if (pickStationsOnly) {
        if (layoutViewPoint.PickCameraStation(point.x(), point.y()))
            selected();
        return;
    }
    if (HasSelection()) {
        // The centre point goes even with Shift held; Shift only lets the next item join the
        // stations, planes and faces already selected.
        renderStore->DeleteCenterPoint();
        if (!(modifiers & Qt::ShiftModifier))
            renderStore->ClearSelection();
        if (owner)
            owner->Redraw();
        else
            update();
    }
    const LayoutViewPoint::Item item = layoutViewPoint.SelectItemAt(point.x(), point.y());
    if (item != LayoutViewPoint::Item::None) {
        selected();
        // Noted for the whole drag, so that MoveSelectedFace need not look at what lies under the
        // pointer later.
        faceTaken = item == LayoutViewPoint::Item::Face;
    } else if (owner) {
        owner->SelectionChanged(false);
    }
}

void CameraLayoutEditView::BeginDrag(Qt::MouseButton button)
{
    dragging = true;
    // An aim holds no button, and lasts through a box or a visit to another window until the next press.
    if (button != Qt::NoButton)
        dragWatch.Start(button);
}

// Runs for every pointer move, and filters out those without a drag or still within the dead zone.
// After a press at (100, 100), a move to (102, 98) does nothing and one to (103, 100) starts the
// steps.
void CameraLayoutEditView::Move(const QPoint& point, bool buttonDown, Qt::KeyboardModifiers /*modifiers*/)
{
    if (!dragging)
        return;
    // The drag's first move begins the user action that Undo takes back whole, even when the drag then moves nothing.
    if (!moved && buttonDown && !changesCleared && owner) {
        owner->ClearChanges();
        changesCleared = true;
        const ChangeAgent* const agent = owner->GetChangeAgent();
        modifiedBeforeDrag = agent && agent->IsModified();
    }
    // Set before the dead zone is tested, so the undo list is cleared once per drag, at the first
    // move of any size.
    moved = true;
    if (pressPoint && std::abs(pressPoint->x() - point.x()) <= deadZone &&
        std::abs(pressPoint->y() - point.y()) <= deadZone)
        return;
    // Once left, the dead zone is gone: moving back to the press point moves the selection back as
    // well.
    pressPoint.reset();
    DragStep(point);
}

void CameraLayoutEditView::DragStep(const QPoint& point)
{
    // lastPoint still holds the press position at the first step, so that step covers the distance
    // travelled inside the dead zone too.
    const QPoint from = std::exchange(lastPoint, point);
    const Point3DDouble offset = ModelPointAt(point) - ModelPointAt(from);
    if (IsNegligible(offset) || !owner)
        return;
    // Set before the model is touched, so the owner is already in the drag's mode when changes
    // arrive.
    owner->SetEditMode(EditMode::DragStep);
    const bool changedBefore = modelChanged;
    bool changed = renderStore->IsCenterPointSelected() ? MoveSelectedTargets(offset) : MoveSelectedStations(offset);
    // The call stands before the ||, since the other way round a moved station would keep the
    // planes from moving.
    changed = MoveSelectedRestrictions(offset) || changed;
    changed = MoveSelectedFace(offset) || changed;
    // Gathers over all steps: a single one that changed something makes EndDrag redraw, even if
    // the last did not.
    modelChanged = changedBefore || changed;
    if (changed) {
        owner->SetEditMode(EditMode::FinderAndEditing);
        owner->RedrawForEdit();
    }
}

void CameraLayoutEditView::Release(const QPoint& point)
{
    // Comes first because placing a station may start an aim, which a later EndDrag would stop at
    // once.
    EndDrag();
    if (zoomMode != ZoomMode::PlaceStation)
        return;
    // A click on an existing station applies that one instead of placing another, provided it is
    // the only one selected.
    if (GetLayoutViewPoint().PickCameraStation(point.x(), point.y()) &&
        renderStore->GetSelectedStations().size() == 1) {
        if (owner)
            owner->ApplyStation(renderStore->GetSelectedStations().front());
        return;
    }
    lastPoint = point;
    moved = false;
    if (owner) {
        // The placing click starts the user action that the aiming drag ends.
        owner->ClearChanges();
        owner->HandleStationEdit(*this, ModelPointAt(point), point.x(), point.y());
    }
}

bool CameraLayoutEditView::MoveSelectedStations(const Point3DDouble& dragged)
{
    // With a factor of 0.1 a drag of 2 units moves the station by 0.2. The result is tested again
    // because a small factor can make it negligible.
    const Point3DDouble offset = dragged * moveFactor;
    if (IsNegligible(offset))
        return false;
    bool changed = false;
    for (const auto& station : renderStore->GetSelectedStations()) {
        Point3DRandom position = station->GetPosition();
        position.setValues(position.values() + offset);
        if (aimMode)
            station->SetPosition(position, true);
        else
            station->SetPositionAndTarget(position, station->GetTarget() + offset);
        changed = true;
    }
    return changed;
}

// The counterpart for a selected centre point: in aim mode the stations stay and only turn,
// otherwise they travel with their targets.
bool CameraLayoutEditView::MoveSelectedTargets(const Point3DDouble& dragged)
{
    const Point3DDouble offset = dragged * moveFactor;
    if (IsNegligible(offset))
        return false;
    bool changed = false;
    for (const auto& station : renderStore->GetSelectedStations()) {
        const Point3DDouble target = station->GetTarget() + offset;
        if (aimMode) {
            station->SetTarget(target);
        } else {
            Point3DRandom position = station->GetPosition();
            position.setValues(position.values() + offset);
            station->SetPositionAndTarget(position, target);
        }
        changed = true;
    }
    return changed;
}

// Keeps only the components in which the plane's normal is not zero, and ignores the move factor.
// For the normal (0, 0, 1) an offset of (0.5, 0, 0.2) becomes (0, 0, 0.2); a drag along the plane
// leaves nothing and counts as no change.
bool CameraLayoutEditView::MoveSelectedRestrictions(const Point3DDouble& offset)
{
    if (IsNegligible(offset))
        return false;
    bool changed = false;
    for (const auto& plane : renderStore->GetSelectedRestrictions()) {
        const Point3DDouble& normal = plane->GetNormal();
        const Point3DDouble step{normal.x() != 0.0 ? offset.x() : 0.0, normal.y() != 0.0 ? offset.y() : 0.0,
                                 normal.z() != 0.0 ? offset.z() : 0.0};
        if (IsNegligible(step))
            continue;
        plane->SetPoint(plane->GetPoint() + step);
        changed = true;
    }
    return changed;
}

bool CameraLayoutEditView::MoveSelectedFace(const Point3DDouble& offset)
{
    const std::vector<int> marked = renderStore->GetMarkedFaces();
    if (!faceTaken || IsNegligible(offset) || marked.empty())
        return false;
    // Only an EditWorldObject can be reshaped, and not while its flag is set. In either case the
    // drag still moves the other selected items.
    const auto worldObject = std::dynamic_pointer_cast<EditWorldObject>(renderStore->GetWorldObject());
    if (!worldObject || worldObject->GetFlag())
        return false;
    worldObject->MoveSelectedFace(marked, offset);
    return true;
}

} // namespace quintor
