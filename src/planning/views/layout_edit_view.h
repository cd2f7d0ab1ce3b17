#pragma once

#include "planning/views/camera_layout_view.h"
#include "uikit/controls/drag_watch.h"

#include <optional>

class QPushButton;

namespace quintor {

class CameraStation;
class PlanningToolView;

/// An orthographic pane of a planning window in which the user edits the layout with the mouse: selects stations,
/// restriction planes, faces of the shape and the centre point, drags them, zooms by clicks, places a station by a
/// click (mode PlaceStation) and flips the view to its opposite side with its "<>" button.
///
/// A drag moves the selection by the difference between successive pointer positions, in the view's plane; it starts
/// once the pointer has left a dead zone of 2 pixels around the press. Marked faces move only in a drag whose press
/// took a face, and then for the whole drag. A drag ends with its button, wherever that is released, and when a
/// dialog takes over (see DragWatch). A drag needs no button held: in a relocation the placing click starts one, the
/// aim, which only the next press or the owner ends. The owner is told what happens through the operations of
/// PlanningToolView (ClearChanges, SetEditMode, RedrawForEdit, Redraw, SelectionChanged and the hooks).
class CameraLayoutEditView : public CameraLayoutView {
    Q_OBJECT

public:
    /// Aims the view at the target, a model point.
    CameraLayoutEditView(PlanningToolView* owner, LayoutRenderStore* store, const Point3DDouble& target,
                         QWidget* parent);
    ~CameraLayoutEditView() override;

    LayoutViewPoint& GetLayoutViewPoint() const;

    /// Select, ZoomIn, ZoomOut, None, PlaceStation or Relocate.
    void SetMouseMode(ZoomMode mode);
    /// With aim mode, dragging a station turns it to keep aiming at its target, and dragging the centre point moves
    /// only the targets; without, position and target move together.
    void SetAimMode(bool aim) { aimMode = aim; }
    bool GetAimMode() const { return aimMode; }
    /// A press in Select picks camera stations only.
    void SetPickStationsOnly(bool only) { pickStationsOnly = only; }
    /// The factor of station and target drags.
    void SetMoveFactor(double factor) { moveFactor = factor; }
    double GetMoveFactor() const { return moveFactor; }
    void SetViewIndex(int index) { viewIndex = index; }
    int GetViewIndex() const { return viewIndex; }

    /// Selects the centre point and starts a drag of it at the window point: the moves that follow aim the station.
    void StartCentrePointDrag(int x, int y);
    /// Ends a drag; one that changed the model ends the owner's edit.
    void EndDrag();
    /// Ends a drag of the button where it is, and leaves an aim going.
    void LetGo();
    /// Ends a drag of the button and takes back what it has moved, so that the layout is as it was before the press;
    /// leaves an aim going.
    void Abandon();
    bool IsDragging() const { return dragging; }
    void RefreshIfDragging();
    /// To the opposite side: top and bottom, right and left, front and back.
    void FlipView();

    /// Whether a station, a restriction plane or a face is selected.
    bool HasSelection() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Press(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void PressToSelect(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void Move(const QPoint& point, bool buttonDown, Qt::KeyboardModifiers modifiers);
    void Release(const QPoint& point);
    void BeginDrag(Qt::MouseButton button);
    void DragStep(const QPoint& point);
    /// Each answers whether it changed the model.
    bool MoveSelectedStations(const Point3DDouble& offset);
    bool MoveSelectedTargets(const Point3DDouble& offset);
    bool MoveSelectedRestrictions(const Point3DDouble& offset);
    /// Only in a drag whose press took a face: a drag of a station, a plane or the centre point leaves marked faces
    /// where they are, wherever the pointer passes.
    bool MoveSelectedFace(const Point3DDouble& offset);
    /// The model point under the window point, in the view's plane through the target.
    Point3DDouble ModelPointAt(const QPoint& point) const;
    void DrawAxisIndicator(QPainter& painter) const;

    PlanningToolView* owner;
    QPushButton* flipButton;
    double moveFactor = 1.0;
    bool pickStationsOnly = false;
    bool aimMode = true;
    bool busy = false;
    /// Where the drag was pressed, until its first step has been applied.
    std::optional<QPoint> pressPoint;
    bool modelChanged = false;
    /// The press that started the drag took a face of the shape: the drag reshapes it.
    bool faceTaken = false;
    /// The owner's undo list has been cleared for this drag.
    bool changesCleared = false;
    /// Whether the project had unsaved changes when the drag's first move began its action; from then on the undo list
    /// holds the drag's own moves alone, which Abandon takes back. Empty before that move, and in an aim.
    std::optional<bool> modifiedBeforeDrag;
    int viewIndex = 0;
    bool moved = false;
    bool dragging = false;
    QPoint lastPoint;
    DragWatch dragWatch;
};

} // namespace quintor
