/*
 * Keeps the planning window in step with its project's camera layout. Model changes arrive in
 * OnLayoutChange, which brings the render store up to date and redraws the panes, or notes that
 * work is pending while updates are deferred; SetDeferUpdates then catches up. Selections go the
 * other way, through SelectionChanged to the status bar, the view finder and the client's
 * callback. Project and layout are held weakly, so methods lock them before use. The panes get
 * plain pointers to the render store, which is why it is replaced through SetRenderStore.
 */
#include "planning/windows/planning_tool_view.h"

#include "core/check.h"
#include "core/errors.h"
#include "core/messages.h"
#include "core/preferences.h"
#include "core/suspended_updates.h"
#include "core/texts/planning_window_texts.h"
#include "core/texts/project_setup_texts.h"
#include "core/undo/change_agent.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/layout/world_object.h"
#include "model/project/project.h"
#include "planning/dialogs/add_restriction.h"
#include "planning/store/layout_render_store.h"
#include "planning/views/layout_edit_view.h"
#include "planning/views/layout_view_point.h"
#include "planning/windows/layout_status.h"
#include "render/controls/view_point_status_bar.h"
#include "uikit/guard.h"
#include "uikit/help/help.h"
#include "uikit/qt_text.h"

#include <QAction>

#include <algorithm>
#include <cmath>

namespace quintor {
/// Keeps the other windows' updates suspended for as long as it lives.
struct PlanningToolView::HeldUpdates {
    explicit HeldUpdates(const OndoMdiView& window) : updates(window.SuspendAllUpdates()) {}

    SuspendedUpdates updates;
};

// Makes neither panes nor a render store. TakeProject has to come before CentreOnShape, which
// needs the layout, and it throws when the project has no shape to plan around.
PlanningToolView::PlanningToolView(const std::shared_ptr<Project>& shownProject, const QString& iconName, Text failure,
                                   QWidget* parent)
    : OndoMdiView(iconName, {}, parent), failureText(failure), clientArea(MakeClientArea())
{
    QUINTOR_CHECK(shownProject);
    TakeProject(shownProject);
    CentreOnShape();
    setWidget(GetClientArea());
    resize(sizeHint().expandedTo(GetMinimumSize()));
}

PlanningToolView::~PlanningToolView() = default;

// A normal's place in this array is the kind that the restriction dialog returns and that
// OfferedRestrictions reports on, so the order must match the dialog's. Kind 2, for example, is
// the normal (0, 1, 0).
const std::array<Point3DDouble, 6>& PlanningToolView::RestrictionNormals()
{
    static const std::array<Point3DDouble, 6> normals{Point3DDouble{0, 0, 1}, Point3DDouble{0, 0, -1},
                                                      Point3DDouble{0, 1, 0}, Point3DDouble{0, -1, 0},
                                                      Point3DDouble{1, 0, 0}, Point3DDouble{-1, 0, 0}};
    return normals;
}

void PlanningToolView::TakeProject(const std::shared_ptr<Project>& newProject)
{
    const auto& layout = newProject->GetCameraLayout();
    // The layout of a project file may lack its shape: then there is nothing to plan around.
    if (!layout || !layout->GetWorldObject() || !layout->GetWorldObject()->HasShape())
        throw MessageException(failureText);
    // Nothing is assigned until the checks have passed, so a refused project leaves these members
    // as they were.
    project = newProject;
    changeAgent = newProject->GetChangeAgent();
    cameraLayout = layout;
    units = newProject->GetUnits();
}

void PlanningToolView::CentreOnShape()
{
    const auto layout = cameraLayout.lock();
    QUINTOR_CHECK(layout);
    const Extents extents = layout->GetShapeExtents();
    // A shape with empty extents puts the centre at the origin. Panes receive the centre when they
    // are created.
    layoutCentre = extents.IsEmpty() ? Point3DDouble{} : extents.GetCentre();
}

void PlanningToolView::SetHelpKeyword(HelpKeyword keyword)
{
    auto* help = new QAction(this);
    help->setObjectName("help");
    help->setShortcut(Qt::Key_F1);
    // With this context F1 works while the focus is in the window or in one of its child widgets,
    // and does not answer for other windows.
    help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Connect(help, &QAction::triggered, this, [this, keyword] { Help(this).ShowKeyword(keyword); });
    addAction(help);
}

void PlanningToolView::SetClientCallback(std::function<void(bool)> callback)
{
    selectionCallback = std::move(callback);
}

void PlanningToolView::SetStatusCallback(const StatusCallback& callback)
{
    statusCallback = callback;
    // The view point's contents are bound to the perspective pane, so that pane has to exist
    // before the callback is set. Contents from an earlier call are withdrawn before they are
    // replaced.
    if (perspectiveView && statusCallback) {
        if (viewPointStatus)
            statusCallback(viewPointStatus.get(), false);
        viewPointStatus = std::make_unique<ViewPointStatusBar>(*perspectiveView->GetViewPoint());
        statusCallback(viewPointStatus.get(), true);
    }
    // A station shown before the callback came, as the manual-orientation window shows its own from the start.
    AnnounceStationStatus();
}

void PlanningToolView::SetRenderStore(std::unique_ptr<LayoutRenderStore> store)
{
    // The views let go of the previous store before it goes.
    const auto previous = std::move(renderStore);
    renderStore = std::move(store);
    ForEachView([this](CameraLayoutView& view) { view.SetRenderStore(renderStore.get()); });
}

void PlanningToolView::SetProject(const std::shared_ptr<Project>& newProject)
{
    // The old project's contents and view finder go before the new store comes. If TakeProject
    // throws, the window keeps its former project and store, but its status contents are already
    // gone.
    RemoveStatusContents();
    TakeProject(newProject);
    CloseViewFinder();
    SetRenderStore(std::make_unique<LayoutRenderStore>(GetCameraLayout()));
    RegisterWithLayout();
    SetUnits(newProject->GetUnits());
    InvalidateAll();
}

void PlanningToolView::RegisterWithLayout()
{
    const auto layout = cameraLayout.lock();
    QUINTOR_CHECK(layout);
    // Following starts over with a new observer, which also ends the state that FailFollowing
    // leaves behind.
    layoutObserver = std::make_unique<RegisteredObject>(
        [this](Observable& subject, const RegisteredChange* change) { OnLayoutChange(subject, change); });
    following = true;
    layoutObserver->RegisterWith(*layout);
    // Collections and their elements are watched separately: the collection tells of additions and
    // removals, the element of its own changes. Elements that come later are registered in
    // FollowCollectionChange.
    layoutObserver->RegisterWith(layout->GetStations());
    for (const auto& station : layout->GetStations()) {
        layoutObserver->RegisterWith(*station);
        if (station->GetCamera())
            layoutObserver->RegisterWith(*station->GetCamera());
    }
    layoutObserver->RegisterWith(layout->GetRestrictions());
    for (const auto& plane : layout->GetRestrictions())
        layoutObserver->RegisterWith(*plane);
    if (layout->GetWorldObject())
        layoutObserver->RegisterWith(*layout->GetWorldObject());
}

// False means that the window stopped following its layout during the addition. The two refusals
// show their message and return true, because the window itself is still in order.
bool PlanningToolView::AddCameraStation()
{
    const auto layout = cameraLayout.lock();
    QUINTOR_CHECK(layout);
    if (layout->GetStations().Count() >= maximumStations) {
        MessageBoxFromId(texts::tooManyStations);
        return true;
    }
    const auto camera = GetDefaultCamera();
    if (!camera) {
        // A project file may have no camera: a station needs one to know how far to stand.
        MessageBoxFromId(texts::selectProjectCamera);
        return true;
    }
    DeselectAll();
    const auto station = layout->AddNewStation(camera);
    // The addition has notified OnLayoutChange by now, and a failure there has dropped the
    // registrations. Going on would register with the station again.
    if (!IsFollowingLayout())
        return false;
    layoutObserver->RegisterWith(*station);
    if (station->GetCamera())
        layoutObserver->RegisterWith(*station->GetCamera());
    // The notification may already have added the symbol through FollowCollectionChange; a second
    // one must not follow.
    if (!renderStore->HasSymbol(*station))
        renderStore->AddStation(station);
    renderStore->SelectStation(*station);
    renderStore->CreateCenterPoint(*station);
    ShowInViewFinder(station);
    InvalidateAll();
    SelectionChanged(true);
    return true;
}

std::vector<std::shared_ptr<CameraStation>> PlanningToolView::GetSelectedStations() const
{
    return renderStore ? renderStore->GetSelectedStations() : std::vector<std::shared_ptr<CameraStation>>{};
}

// Marked faces of the shape do not count as a selection here.
bool PlanningToolView::HasSelection() const
{
    return renderStore && (renderStore->HasSelectedStations() || !renderStore->GetSelectedRestrictions().empty());
}

double PlanningToolView::GetSelectedStationTilt() const
{
    const auto stations = GetSelectedStations();
    // The tilt is the station's twist. With several stations selected the first one speaks for
    // them, here and in the setter.
    return stations.empty() ? 0.0 : stations.front()->GetTwist();
}

void PlanningToolView::SetSelectedStationTilt(double degrees)
{
    const auto stations = GetSelectedStations();
    if (stations.empty())
        return;
    stations.front()->SetTwist(degrees);
    InvalidateAll();
}

void PlanningToolView::SetMouseMode(int mode)
{
    mouseMode = mode;
    const auto zoomMode = static_cast<ZoomMode>(mode);
    // The perspective pane takes the modes up to None; the later ones, which are for the edit
    // views, leave it at None.
    if (perspectiveView)
        perspectiveView->SetZoomMode(zoomMode <= ZoomMode::None ? zoomMode : ZoomMode::None);
    for (auto* view : editViews)
        view->SetMouseMode(zoomMode);
}

int PlanningToolView::GetMouseMode() const
{
    // None is reported as Select, while the views keep the mode they were given.
    return mouseMode == static_cast<int>(ZoomMode::None) ? static_cast<int>(ZoomMode::Select) : mouseMode;
}

void PlanningToolView::RefitViewFinder()
{
    if (viewFinder)
        viewFinder->Refit();
}

void PlanningToolView::SetMoveTargetsWithStations(bool carry)
{
    // Aim mode is the opposite of carrying targets along, hence the negation.
    for (auto* view : editViews)
        view->SetAimMode(!carry);
}

// An edit holds the other windows' updates from its first mode until None. Passing from one mode
// to another keeps the same hold, so they do not refresh halfway through a drag.
void PlanningToolView::SetEditMode(EditMode mode)
{
    editMode = mode;
    if (mode == EditMode::None)
        heldUpdates.reset();
    else if (!heldUpdates)
        heldUpdates = std::make_unique<HeldUpdates>(*this);
}

void PlanningToolView::ClearChanges()
{
    if (changeAgent)
        changeAgent->ClearChanges();
}

void PlanningToolView::AbandonPress()
{
    for (CameraLayoutEditView* view : editViews)
        view->Abandon();
}

void PlanningToolView::Activate(OndoMdiView* /*previous*/)
{
    NotifyActivation(GetMouseMode());
}

void PlanningToolView::NotifySelectionChanged()
{
    if (selectionCallback)
        selectionCallback(true);
}

void PlanningToolView::ZoomToFit()
{
    // The scene keeps the scale it was built at while stations move; a fit frames the layout as it is now.
    if (renderStore)
        renderStore->FitScaleToLayout();
    if (!editViews.empty()) {
        // The smallest fit zoom of the edit views suits them all, and sharing it keeps the top,
        // front and right views at one scale. If they fit at 0.5, 0.8 and 0.6, all of them get
        // 0.5.
        double zoom = editViews.front()->GetFitZoom();
        for (auto* view : editViews)
            zoom = std::min(zoom, view->GetFitZoom());
        if (renderStore && renderStore->HasStations()) {
            for (auto* view : editViews)
                view->SetZoom(zoom);
        } else {
            // Room around the shape for the stations to come.
            editViews.front()->SetZoom(zoom);
            // The steps are taken on the first view alone, starting from the shared zoom, and the
            // others copy the result, so the common scale survives.
            for (int step = 0; step < 7; ++step)
                editViews.front()->ZoomOut();
            for (auto* view : editViews)
                view->SetZoom(editViews.front()->GetZoom());
        }
    }
    // The perspective pane has no scale in common with the edit views and takes its own fit.
    if (perspectiveView)
        perspectiveView->SetZoom(perspectiveView->GetFitZoom());
    InvalidateAll();
}

void PlanningToolView::SetDeferUpdates(bool defer)
{
    // A window that no longer follows its layout has nothing to show.
    OndoMdiView::SetDeferUpdates(defer || !following);
    // Work noted by OnLayoutChange is done once, when the deferral ends, however many changes came
    // in. A window that has stopped following stays deferred and does not get here.
    if (!deferUpdates && updatePending) {
        updatePending = false;
        if (renderStore)
            renderStore->Rebuild();
        InvalidateAll();
    }
}

void PlanningToolView::SelectAll()
{
    QUINTOR_CHECK(renderStore);
    renderStore->ClearSelection();
    renderStore->SelectAllStations();
    InvalidateAll();
    SelectionChanged(true);
}

// Returns the edit view, view finder or perspective pane under the point, tried in that order, or
// null when none contains it.
QWidget* PlanningToolView::HitTest(const QPoint& screenPoint)
{
    for (auto* view : editViews)
        if (auto* hit = view->ContainsScreenPoint(screenPoint))
            return hit;
    if (viewFinder)
        if (auto* hit = viewFinder->ContainsScreenPoint(screenPoint))
            return hit;
    return perspectiveView ? perspectiveView->ContainsScreenPoint(screenPoint) : nullptr;
}

void PlanningToolView::InvalidateAll()
{
    if (deferUpdates)
        return;
    ForEachView([](CameraLayoutView& view) { view.update(); });
}

void PlanningToolView::RedrawForEdit()
{
    // During an edit the window still draws although updates are deferred, so that the user sees
    // the drag; the edit mode then picks the panes.
    if (deferUpdates && editMode == EditMode::None)
        return;
    const auto redrawFinder = [this] {
        if (viewFinder)
            viewFinder->update();
    };
    const auto redrawEditViews = [this] {
        for (auto* view : editViews)
            view->update();
    };
    switch (editMode) {
    case EditMode::FinderOnly:
    case EditMode::Finder: redrawFinder(); break;
    case EditMode::FinderAndEditing:
        redrawFinder();
        redrawEditViews();
        break;
    case EditMode::Holding:
    // These two modes draw nothing: the change is in the store and shows with a later redraw.
    case EditMode::DragStep: break;
    case EditMode::EditViews: redrawEditViews(); break;
    default: InvalidateAll(); break;
    }
}

// Faces, planes and stations are each announced if selected, in that order, so a selected station
// is the last to reach the status bar. Without a selected station the view finder closes. The
// status bar is emptied only when nothing is selected and the caller passes false.
void PlanningToolView::SelectionChanged(bool changed)
{
    try {
        if (renderStore) {
            bool found = false;
            if (!renderStore->GetMarkedFaces().empty()) {
                ShowWorldObjectStatus();
                found = true;
            }
            if (const auto planes = renderStore->GetSelectedRestrictions(); !planes.empty()) {
                ShowRestrictionStatus(planes.front());
                found = true;
            }
            if (const auto stations = renderStore->GetSelectedStations(); !stations.empty()) {
                ShowInViewFinder(stations.front());
                found = true;
            } else {
                CloseViewFinder();
            }
            if (!found && !changed && statusCallback)
                statusCallback(nullptr, false);
        }
    } catch (...) {
        // The status bar may show older contents then.
    }
    // Outside the try block, so the client hears of the selection even when the status could not
    // be shown.
    if (selectionCallback)
        selectionCallback(changed);
}

void PlanningToolView::SetUnits(const Units& newUnits)
{
    units = newUnits;
    // The contents are made afresh in the new units.
    if (const auto station = statusStation.lock(); stationStatus && station)
        ShowStatus(stationStatus, std::make_unique<CameraStnStatusBar>(station, units));
    if (const auto plane = statusPlane.lock(); restrictionStatus && plane)
        ShowStatus(restrictionStatus, std::make_unique<RestrictionStatusBar>(plane, units));
    if (worldObjectStatus && renderStore && renderStore->GetWorldObject())
        ShowStatus(worldObjectStatus, std::make_unique<WorldObjectStatusBar>(renderStore->GetWorldObject(), units));
}

void PlanningToolView::RemoveSelectedStations()
{
    // The loop runs over a copy of the list, because each removal comes back as a notification
    // that changes the store's selection.
    for (const auto& station : GetSelectedStations())
        RemoveStation(station);
}

void PlanningToolView::RemoveSelectedRestrictions()
{
    const auto layout = cameraLayout.lock();
    if (!layout || !renderStore)
        return;
    for (const auto& plane : renderStore->GetSelectedRestrictions())
        layout->RemoveRestriction(*plane);
}

// Takes the station out of the layout only. Its symbol, its status and the view finder are dealt
// with in FollowCollectionChange, when the removal is reported.
void PlanningToolView::RemoveStation(const std::shared_ptr<CameraStation>& station)
{
    if (const auto layout = cameraLayout.lock())
        layout->RemoveStation(*station);
}

// Brings an open view finder to the station but does not open one. The station's status is shown
// either way. No station closes the finder and leaves the status alone.
void PlanningToolView::ShowInViewFinder(const std::shared_ptr<CameraStation>& station)
{
    if (viewFinder) {
        if (station)
            viewFinder->SetStation(station);
        else
            CloseViewFinder();
    }
    if (!station)
        return;
    if (!stationStatus || statusStation.lock() != station) {
        statusStation = station;
        ShowStatus(stationStatus, std::make_unique<CameraStnStatusBar>(station, units));
    } else if (statusCallback) {
        statusCallback(stationStatus.get(), true);
    }
}

void PlanningToolView::DeselectAll()
{
    if (renderStore)
        renderStore->ClearSelection();
}

// The layout's own camera comes before the project's default. The result is null when neither can
// be had, which callers must check.
std::shared_ptr<Camera> PlanningToolView::GetDefaultCamera() const
{
    if (const auto layout = cameraLayout.lock(); layout && layout->GetCamera())
        return layout->GetCamera();
    const auto shown = project.lock();
    return shown ? shown->GetDefaultCamera() : nullptr;
}

std::array<bool, 6> PlanningToolView::OfferedRestrictions() const
{
    std::array<bool, 6> offered;
    offered.fill(true);
    const auto layout = cameraLayout.lock();
    if (!layout)
        return offered;
    // A kind is withheld once a plane with exactly that normal exists. A plane with normal (0, 0,
    // 1) withholds kind 0, while its opposite, kind 1, stays on offer. Without a layout all six
    // are offered.
    for (const auto& plane : layout->GetRestrictions())
        for (std::size_t kind = 0; kind < offered.size(); ++kind)
            if (plane->GetNormal() == RestrictionNormals()[kind])
                offered[kind] = false;
    return offered;
}

std::shared_ptr<RestrictionPlane> PlanningToolView::AddRestriction()
{
    DeselectAll();
    InvalidateAll();
    // The qualified name is needed because this method hides the dialog class of the same name. An
    // empty result, or a kind outside the six, creates no plane.
    const std::optional<int> kind = quintor::AddRestriction::Run(OfferedRestrictions(), this);
    // The dialog lets events through: the layout may have gone meanwhile.
    const auto layout = cameraLayout.lock();
    std::shared_ptr<RestrictionPlane> plane;
    if (layout && kind && *kind >= 0 && *kind < static_cast<int>(RestrictionNormals().size()))
        plane = layout->CreateRestriction(RestrictionNormals()[*kind]);
    if (plane && renderStore) {
        renderStore->AddRestriction(plane);
        renderStore->SelectRestriction(*plane);
    }
    InvalidateAll();
    // The status bar, the view finder and the commands follow what is selected now.
    SelectionChanged(plane != nullptr);
    return plane;
}

void PlanningToolView::EnforceRestrictions()
{
    const auto layout = cameraLayout.lock();
    QUINTOR_CHECK(layout);
    ClearChanges();
    layout->EnforceRestrictions();
    InvalidateAll();
}

// The kind of subject decides what is updated. Stations and the shape are brought up to date in
// the store even while updates are deferred; a change of the layout as a whole rebuilds the store,
// or waits for SetDeferUpdates to do so.
void PlanningToolView::OnLayoutChange(Observable& subject, const RegisteredChange* change)
{
    if (!following || !renderStore)
        return;
    if (deferUpdates)
        updatePending = true;
    try {
        if (auto* station = dynamic_cast<CameraStation*>(&subject)) {
            renderStore->UpdateStation(*station);
            RedrawForEdit();
        } else if (dynamic_cast<Camera*>(&subject)) {
            RefitViewFinder();
            RedrawForEdit();
        } else if (dynamic_cast<RestrictionPlane*>(&subject)) {
            RedrawForEdit();
        } else if (auto* worldObject = dynamic_cast<WorldObject*>(&subject)) {
            // The shape is updated in place, which takes both a shape and an existing render
            // object for it.
            if (worldObject->HasShape() && renderStore->GetWorldObjectRenderObject())
                renderStore->UpdateWorldObject(*worldObject);
            // Collections are recognised by the change they send, not by their own type, so this
            // test comes before the general one for the layout.
            RedrawForEdit();
        } else if (change && FollowCollectionChange(*change)) {
            if (!deferUpdates)
                InvalidateAll();
        } else if (dynamic_cast<CameraLayout*>(&subject)) {
            if (!deferUpdates) {
                renderStore->Rebuild();
                // The layout may hold another shape or other cameras by now, and these have to be
                // watched as well.
                if (const auto layout = cameraLayout.lock())
                    RegisterWithParts(*layout);
                InvalidateAll();
            }
        }
    } catch (...) {
        // A store that is half updated must not go on being fed, so an exception here ends the
        // following altogether.
        FailFollowing();
    }
}

// Covers the shape and the cameras, whose replacement no collection reports. Stations and planes
// are registered when their collections announce them.
void PlanningToolView::RegisterWithParts(const CameraLayout& layout)
{
    if (!layoutObserver)
        return;
    if (layout.GetWorldObject())
        layoutObserver->RegisterWith(*layout.GetWorldObject());
    for (const auto& station : layout.GetStations())
        if (station->GetCamera())
            layoutObserver->RegisterWith(*station->GetCamera());
}

// True means that the change was one of planes or stations and has been dealt with; false leaves
// it to the caller. A plane change without an element still counts as dealt with, a station change
// without one does not.
bool PlanningToolView::FollowCollectionChange(const RegisteredChange& change)
{
    if (const auto* planeChange = dynamic_cast<const CollectionRegChng<RestrictionPlane>*>(&change)) {
        if (planeChange->kind == CollectionEdit::Added && planeChange->element) {
            layoutObserver->RegisterWith(*planeChange->element);
            renderStore->AddRestriction(planeChange->element);
        } else if (planeChange->kind == CollectionEdit::Removed && planeChange->element) {
            renderStore->RemoveRestriction(*planeChange->element);
        }
        return true;
    }
    const auto* stationChange = dynamic_cast<const CollectionRegChng<CameraStation>*>(&change);
    if (!stationChange || !stationChange->element)
        return false;
    const auto& station = stationChange->element;
    if (stationChange->kind == CollectionEdit::Added) {
        layoutObserver->RegisterWith(*station);
        if (station->GetCamera())
            layoutObserver->RegisterWith(*station->GetCamera());
        // A station that the store does not show gets no symbol but is watched all the same.
        if (renderStore->ShowsStation(*station))
            renderStore->AddStation(station);
    } else {
        // Every other kind of station change is taken as a removal. The finder and the centre
        // point go whichever station they belong to, while the status is withdrawn only if it
        // shows the removed one.
        CloseViewFinder();
        renderStore->DeleteCenterPoint();
        renderStore->RemoveStation(*station);
        if (statusStation.lock() == station) {
            WithdrawStatus(stationStatus);
            statusStation.reset();
        }
    }
    return true;
}

void PlanningToolView::FailFollowing()
{
    following = false;
    if (layoutObserver)
        layoutObserver->UnregisterFromAll();
    // The deferral lasts, because SetDeferUpdates keeps it up for as long as the window is not
    // following.
    OndoMdiView::SetDeferUpdates(true);
    // The message waits for the event loop: this runs inside a model notification, and a message
    // box would let other events in before it is finished.
    Later(this, [] { MessageBoxFromId(texts::cannotDisplayLayout); });
}

void PlanningToolView::OnClosing()
{
    // The other windows get their updates back even when the window closes in the middle of an
    // edit.
    heldUpdates.reset();
    // The status bar is told to let go of the contents before they are destroyed, as it is for the
    // others in RemoveStatusContents.
    if (viewPointStatus && statusCallback)
        statusCallback(viewPointStatus.get(), false);
    viewPointStatus.reset();
    RemoveStatusContents();
    if (layoutObserver)
        layoutObserver->UnregisterFromAll();
    // A notification that still arrives is ignored by OnLayoutChange from here on.
    following = false;
    CloseViewFinder();
}

} // namespace quintor
