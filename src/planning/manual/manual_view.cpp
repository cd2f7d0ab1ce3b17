/*
 * Runs the window in which one photograph's camera station is placed, aimed and adjusted, with
 * three layout views beside a wireframe photo pane. RelocateClicked enters MoveStation; a click in
 * a layout view then leads through HandleStationEdit to StationEdit, whereas picking a planned
 * station completes the move in ApplyStation. Cancelling returns the panes to `savedMode`. Model
 * notices arrive in OnLayoutChange, where `busy` and `refreshPanels` hold back those that the
 * window causes itself. Store, panel and photo pane must show the same station, so the methods
 * that gain or lose one update them together.
 */
#include "planning/manual/manual_view.h"

#include "core/check.h"
#include "core/scoped_value.h"
#include "core/texts/manual_orientation_texts.h"
#include "core/texts/planning_window_texts.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "photo/wireframe/wire_photo_view.h"
#include "planning/store/layout_render_store.h"
#include "planning/views/layout_edit_view.h"
#include "uikit/dialogs/tarn_dialog.h"
#include "uikit/guard.h"
#include "uikit/help/help.h"
#include "uikit/qt_text.h"

#include <QPushButton>

#include <algorithm>

namespace quintor {
namespace {

/// What each mode leaves the layout views and the photo pane to do.
struct PaneModes {
    ZoomMode layoutViews;
    PhotoMode photoPane;
};

// Area zoom and pan belong to the photo pane, so the layout views stay in Select for them; the two
// relocation modes are the reverse. Select itself takes the return after the switch.
PaneModes PaneModesOf(ManualViewMode mode)
{
    switch (mode) {
    case ManualViewMode::Select: break;
    case ManualViewMode::ZoomIn: return {ZoomMode::ZoomIn, PhotoMode::ZoomIn};
    case ManualViewMode::ZoomOut: return {ZoomMode::ZoomOut, PhotoMode::ZoomOut};
    case ManualViewMode::ZoomArea: return {ZoomMode::Select, PhotoMode::ZoomArea};
    case ManualViewMode::Pan: return {ZoomMode::Select, PhotoMode::Pan};
    case ManualViewMode::None: return {ZoomMode::None, PhotoMode::None};
    case ManualViewMode::MoveStation: return {ZoomMode::PlaceStation, PhotoMode::Select};
    case ManualViewMode::StationEdit: return {ZoomMode::Relocate, PhotoMode::Select};
    }
    return {ZoomMode::Select, PhotoMode::Select};
}

constexpr QSize buttonSize{137, 22};
constexpr int bottomStrip = 30;
/// Beside the station panel, the panes need this much room at least.
constexpr int panesMinimumWidth = 411;

bool IsCandidate(const CameraStation& station, const CameraStation* own)
{
    // A planned station is one without a photograph. `own` may be null, and then the first test
    // holds for every station.
    return &station != own && !station.GetPhotograph();
}

} // namespace

// The order matters: the photograph and station are stored first, because the registration and the
// selection further down read them through their getters.
ManualView::ManualView(const std::shared_ptr<Project>& project, const std::shared_ptr<Photograph>& shownPhotograph,
                       ImageCache& imageCache, QWidget* parent)
    : PlanningToolView(project, "manual_view", texts::cannotCreateManualOrientation, parent)
{
    QUINTOR_CHECK(shownPhotograph);
    setObjectName("manual_view");
    // No input is taken until the panes exist and are arranged; the end of the constructor enables
    // the window.
    setEnabled(false);
    photograph = shownPhotograph;
    photoNumber = shownPhotograph->GetNumber();
    const auto station = shownPhotograph->GetCameraStation();
    cameraStation = station;
    setWindowTitle(ToQString(FormatText(texts::manualOrientationTitle, photoNumber)));

    QWidget* client = GetClientArea();
    // With a station, building the panel already calls GetObjectSize on this window to find the
    // floor of the distance wheel.
    stationPanel = new ManCSComp(this, GetUnits(), station, client);
    SetRenderStore(std::make_unique<CameraStnRenderStore>(station, GetCameraLayout()));

    relocateButton = Named("relocate", new QPushButton(ToQString(texts::relocateStation), client));
    closeButton = Named("close", new QPushButton(ToQString(texts::closeButton), client));
    helpButton = Named("help", new QPushButton(ToQString(texts::helpButton), client));
    Connect(relocateButton, &QPushButton::clicked, this, &ManualView::RelocateClicked);
    Connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    Connect(helpButton, &QPushButton::clicked, this, [this] { Help(this).ShowKeyword(texts::manualOrientationHelp); });

    photoView = Named("photo_pane", new WirePhotoView(shownPhotograph, imageCache, client));
    photoView->LoadImage(false);
    // A photograph without a station has nothing to project, so the pane gets no store and no
    // wireframe until a station is created or adopted.
    photoView->SetRenderStore(station ? GetRenderStore() : nullptr);
    photoView->SetShowWireframe(station != nullptr);
    SetPaneFrame(photoView, {});

    RegisterWithLayout();
    CreateOrthographicViews({}, {}, {});
    for (CameraLayoutEditView* view : GetEditViews())
        view->SetPickStationsOnly(true);
    if (station)
        SelectStation();
    // The panel disables itself without a station but never enables itself, so the state is set
    // here for both cases.
    stationPanel->Enable(station != nullptr);
    ArrangePanes(client->size());
    setEnabled(true);
    isReady = true;
}

ManualView::~ManualView() = default;

void ManualView::OnClosing()
{
    // The panes outlive the window until the event loop deletes it; they must not reach a project that is gone.
    photoView->SetRenderStore(nullptr);
    PlanningToolView::OnClosing();
}

// Modes and relocation

void ManualView::SetMode(ManualViewMode newMode)
{
    // Choosing the mode that was active before the relocation leaves the relocation running.
    // Another mode cancels it first, as the button would, and is applied afterwards, because
    // cancelling puts `savedMode` back.
    if (IsRelocating()) {
        if (newMode == savedMode)
            return;
        RelocateClicked();
    }
    ApplyModeToPanes(newMode);
}

void ManualView::ApplyModeToPanes(ManualViewMode newMode)
{
    mode = newMode;
    const PaneModes modes = PaneModesOf(newMode);
    for (CameraLayoutEditView* view : GetEditViews())
        view->SetMouseMode(modes.layoutViews);
    photoView->SetMode(modes.photoPane);
}

void ManualView::StartRelocation()
{
    if (!IsRelocating())
        RelocateClicked();
}

// One button starts and cancels. What a cancel must undo depends on the stage: while placing, the
// model is untouched; while aiming, the station has already been moved or created.
void ManualView::RelocateClicked()
{
    if (mode == ManualViewMode::MoveStation) {
        CancelPlacing();
    } else if (mode == ManualViewMode::StationEdit) {
        CancelAiming();
    } else {
        relocateButton->setText(ToQString(texts::cancelLocate));
        HideStation();
        // Saved before ApplyModeToPanes overwrites `mode`; both ways of cancelling and
        // EndRelocation return to it.
        savedMode = mode;
        ApplyModeToPanes(ManualViewMode::MoveStation);
        ShowCandidates(true);
        // The station is hidden while a new place is chosen, so the wheels must not move it.
        stationPanel->Enable(false);
    }
}

// Nothing in the model has changed yet, so restoring the display is enough. Without a station of
// its own the photograph has nothing to show again, and the panel stays disabled.
void ManualView::CancelPlacing()
{
    relocateButton->setText(ToQString(texts::relocateStation));
    ShowCandidates(false);
    if (GetCameraStation()) {
        ShowStation();
        SelectStation();
        stationPanel->Enable(true);
    }
    ApplyModeToPanes(savedMode);
}

// Undoes what HandleStationEdit did: a station made for this relocation is removed again, and one
// that existed goes back to its saved position and target.
void ManualView::CancelAiming()
{
    const auto station = GetCameraStation();
    const auto shown = GetPhotograph();
    // The drag ends first, so that it cannot go on moving a station that is being restored or
    // removed.
    for (CameraLayoutEditView* view : GetEditViews())
        view->EndDrag();
    if (station && stationCreated) {
        {
            // Unlinking the station sends notices; without the guard FollowPhotograph could answer
            // them halfway and drop the station itself.
            const ScopedValue holding(busy, true);
            HideStation();
            station->SetPhotograph(nullptr);
            shown->SetCameraStation(nullptr);
            if (const auto layout = GetCameraLayout())
                layout->RemoveStation(*station);
        }
        LoseStation();
    } else if (station) {
        // The panel is loaded again after this, so that its wheels show the restored distance and
        // tilt.
        station->SetPositionAndTarget(savedPosition, savedTarget);
        stationPanel->Enable(true);
        stationPanel->SetStation(station);
    }
    ClearChanges();
    stationCreated = false;
    relocateButton->setText(ToQString(texts::relocateStation));
    ShowCandidates(false);
    ApplyModeToPanes(savedMode);
    Redraw();
    UpdatePhotoPane();
}

void ManualView::ResetRelocation()
{
    EndRelocation();
}

// Closes a relocation that succeeded. Clearing `stationCreated` makes the station permanent:
// cancelling a later relocation restores its place instead of removing it.
void ManualView::EndRelocation()
{
    relocateButton->setText(ToQString(texts::relocateStation));
    ApplyModeToPanes(savedMode);
    stationCreated = false;
    stationPanel->SetStation(GetCameraStation());
    stationPanel->Enable(GetCameraStation() != nullptr);
}

void ManualView::HandleStationEdit(CameraLayoutEditView& view, const Point3DDouble& point, int x, int y)
{
    const auto layout = GetCameraLayout();
    // A world object is required because its centre supplies the coordinate that a click in a flat
    // view cannot give.
    if (mode != ManualViewMode::MoveStation || !layout || !layout->GetWorldObject())
        return;
    // Placing and the aiming that follows are one action.
    ClearChanges();
    ShowCandidates(false);
    if (!GetCameraStation())
        CreateStation();
    const auto station = GetCameraStation();
    // Read after CreateStation, so that there is a station in both cases. CancelAiming uses the
    // values for a station that was there before.
    savedPosition = station->GetPosition();
    savedTarget = station->GetTarget();

    // The views show the layout from the top, the front and the right: the click gives two coordinates, and the
    // shape's centre the third.
    const Point3DDouble centre = layout->GetShapeExtents().GetCentre();
    Point3DDouble place = point;
    // A click at x 3, y 4 in the top view, with the shape's centre at z 1.5, places the station at
    // (3, 4, 1.5).
    switch (view.GetViewIndex()) {
    case 0: place.z() = centre.z(); break;
    case 1: place.y() = centre.y(); break;
    default: place.x() = centre.x(); break;
    }
    Point3DRandom position = station->GetPosition();
    position.setValues(place);
    {
        // Keeps the panel from loading a station that for the moment has no distance to its
        // target.
        const ScopedValue holding(refreshPanels, false);
        // Station and target start at the same point, so there is no viewing direction until
        // aiming moves them apart.
        station->SetPositionAndTarget(position, place);
    }
    ShowStation();
    SelectStation();
    ApplyModeToPanes(ManualViewMode::StationEdit);
    // Comes last: the drag needs the station shown and selected, and the panes already in the
    // aiming mode.
    view.StartCentrePointDrag(x, y);
}

void ManualView::ApplyStation(const std::shared_ptr<CameraStation>& picked)
{
    // Only a planned station may be picked: never this window's own, nor the station of another photograph.
    if (mode != ManualViewMode::MoveStation || !picked || !IsCandidate(*picked, GetCameraStation().get()))
        return;
    const auto shown = GetPhotograph();
    // Before the picked station is removed, since ShowCandidates finds the symbols to hide by
    // going through the layout's stations.
    ShowCandidates(false);
    if (!GetCameraStation())
        CreateStation();
    const auto station = GetCameraStation();
    {
        // Copying, removing and linking are one change. A notice answered in between would find
        // the station half linked.
        const ScopedValue holding(busy, true);
        station->CopyFrom(*picked);
        RemoveStation(picked);
        // The picked station has no photograph, so the links to this window's photograph and
        // camera are set after the copy and not before.
        station->SetPhotograph(shown);
        station->SetCamera(shown->GetCamera());
    }
    ClearChanges();
    // The copy tells nobody but the photograph's marks.
    station->NotifyDependents();
    ShowStation();
    SelectStation();
    Redraw();
    EndRelocation();
}

// Makes a station for a photograph that has none and links the two both ways. The caller must have
// checked that a layout exists.
void ManualView::CreateStation()
{
    const auto shown = GetPhotograph();
    const auto layout = GetCameraLayout();
    QUINTOR_CHECK(shown && layout);
    std::shared_ptr<CameraStation> station;
    {
        // Otherwise the photograph's notice would lead through FollowPhotograph to AdoptStation,
        // which replaces the store.
        const ScopedValue holding(busy, true);
        station = layout->AddNewStation(shown->GetCamera());
        station->SetCamera(shown->GetCamera());
        shown->SetCameraStation(station);
        station->SetPhotograph(shown);
    }
    cameraStation = station;
    // Tells CancelAiming to remove the station rather than restore it.
    stationCreated = true;
    // Done by hand, because the guard above kept AdoptStation, which would register it, from
    // running.
    layoutObserver->RegisterWith(*station);
    // The store keeps its scale, so that the views do not jump under the pointer that is about to aim the station.
    photoView->SetRenderStore(GetRenderStore());
    stationPanel->SetStation(station);
}

// Showing the station

void ManualView::ReplaceRenderStore()
{
    // The photo pane refers to the store by a plain pointer, so it must be given the new one
    // whenever the store is replaced.
    SetRenderStore(std::make_unique<CameraStnRenderStore>(GetCameraStation(), GetCameraLayout()));
    photoView->SetRenderStore(GetCameraStation() ? GetRenderStore() : nullptr);
}

void ManualView::ShowStation()
{
    if (const auto station = GetCameraStation()) {
        QUINTOR_CHECK(GetRenderStore());
        GetRenderStore()->AddStation(station);
        photoView->SetRenderStore(GetRenderStore());
        photoView->SetShowWireframe(true);
    }
    Redraw();
}

void ManualView::HideStation()
{
    if (const auto station = GetCameraStation()) {
        QUINTOR_CHECK(GetRenderStore());
        // The selection goes before the symbol, so that the store is not left with a selected
        // station it no longer shows.
        GetRenderStore()->ClearSelection();
        GetRenderStore()->RemoveStation(*station);
        photoView->SetShowWireframe(false);
    }
    Redraw();
}

// Works on a station whose symbol is in the store, so ShowStation must come before it; otherwise
// it quietly does nothing.
void ManualView::SelectStation()
{
    const auto station = GetCameraStation();
    LayoutRenderStore* store = GetRenderStore();
    if (!station || !store || !store->HasSymbol(*station))
        return;
    store->ClearSelection();
    store->SelectStation(*station);
    store->CreateCenterPoint(*station);
    ShowInViewFinder(station);
    SelectionChanged(true);
}

// Adds the planned stations to the store for picking, or takes them out. Hiding uses the same test
// as showing, so it must run before a candidate gets a photograph or leaves the layout.
void ManualView::ShowCandidates(bool show)
{
    const auto layout = GetCameraLayout();
    LayoutRenderStore* store = GetRenderStore();
    if (!layout || !store)
        return;
    const auto own = GetCameraStation();
    for (const auto& station : layout->GetStations().Elements()) {
        if (!IsCandidate(*station, own.get()))
            continue;
        if (show)
            store->AddStation(station);
        else
            store->RemoveStation(*station);
    }
    Redraw();
}

// Takes over a station that the photograph got elsewhere. `cameraStation` is set first, because
// the calls below fetch the station through its getter.
void ManualView::AdoptStation(const std::shared_ptr<CameraStation>& station)
{
    cameraStation = station;
    layoutObserver->RegisterWith(*station);
    ReplaceRenderStore();
    ShowStation();
    SelectStation();
    stationPanel->SetStation(station);
    // During a relocation the panel stays disabled, and EndRelocation enables it.
    stationPanel->Enable(!IsRelocating());
}

void ManualView::LoseStation()
{
    // Hidden while the station is still known; after the reset HideStation would find nothing to
    // remove.
    if (GetCameraStation())
        HideStation();
    cameraStation.reset();
    photoView->SetRenderStore(nullptr);
    ShowInViewFinder(nullptr);
    stationPanel->SetStation(nullptr);
}

// Redrawing and following the model

void ManualView::UpdatePhotoPane()
{
    if (!deferUpdates)
        photoView->UpdateWireframe();
}

void ManualView::RedrawForEdit()
{
    // With updates deferred and no edit running, the redraw waits until SetDeferUpdates(false)
    // catches up.
    if (deferUpdates && GetEditMode() == EditMode::None)
        return;
    PlanningToolView::RedrawForEdit();
    photoView->UpdateWireframe();
}

// Adds the subjects this window follows beyond the layout: the photo collection shows when the
// photograph leaves, the photograph when its station changes, and the camera and station alter the
// wireframe.
void ManualView::RegisterWithLayout()
{
    PlanningToolView::RegisterWithLayout();
    if (!layoutObserver)
        return;
    if (const auto project = GetProject())
        layoutObserver->RegisterWith(project->GetPhotoCollection());
    if (const auto shown = GetPhotograph()) {
        layoutObserver->RegisterWith(*shown);
        if (const auto& camera = shown->GetCamera())
            layoutObserver->RegisterWith(*camera);
    }
    if (const auto station = GetCameraStation())
        layoutObserver->RegisterWith(*station);
}

void ManualView::OnLayoutChange(Observable& subject, const RegisteredChange* change)
{
    // Turns away both the window's own grouped changes and notices that come back while one is
    // being handled.
    if (busy)
        return;
    const ScopedValue holding(busy, true);
    const auto shown = GetPhotograph();
    const auto project = GetProject();
    if (!shown || !project)
        return;
    // Subjects are told apart by address. A change of the collection or the photograph can close
    // the window or exchange the station, so it is handled apart and goes no further.
    if (&subject == &project->GetPhotoCollection()) {
        FollowPhotoCollection();
        return;
    }
    if (&subject == shown.get()) {
        FollowPhotograph();
        return;
    }
    const auto station = GetCameraStation();
    const bool ownStation = station && &subject == station.get();
    const bool ownCamera = shown->GetCamera() && &subject == shown->GetCamera().get();
    // Stations and cameras of other photographs do not alter what this window shows.
    if (!ownStation && !ownCamera && (dynamic_cast<CameraStation*>(&subject) || dynamic_cast<Camera*>(&subject)))
        return;
    // Held back while a panel wheel writes the station, so that the wheel is not reset under the
    // user's hand.
    if (ownStation && refreshPanels)
        stationPanel->SetStation(station);
    PlanningToolView::OnLayoutChange(subject, change);
    if (ownStation || ownCamera) {
        // During an edit the wireframe follows at once, even with updates deferred; other subjects
        // wait in UpdatePhotoPane.
        if (!deferUpdates || GetEditMode() != EditMode::None)
            photoView->UpdateWireframe();
    } else {
        UpdatePhotoPane();
    }
}

// Brings the window in line with the photograph's present station: a different one replaces the
// old, and a missing one empties the panel and the photo pane. The same station just leads to a
// redraw.
void ManualView::FollowPhotograph()
{
    const auto shown = GetPhotograph();
    const auto station = shown->GetCameraStation();
    if (station && station != GetCameraStation()) {
        if (GetCameraStation())
            LoseStation();
        AdoptStation(station);
    } else if (!station && GetCameraStation()) {
        // The relocation is dropped without CancelAiming, which would try to restore a station
        // that the photograph no longer has.
        if (IsRelocating()) {
            relocateButton->setText(ToQString(texts::relocateStation));
            for (CameraLayoutEditView* view : GetEditViews())
                view->EndDrag();
            ShowCandidates(false);
            ApplyModeToPanes(savedMode);
            stationCreated = false;
        }
        LoseStation();
    }
    Redraw();
    UpdatePhotoPane();
}

void ManualView::FollowPhotoCollection()
{
    const auto project = GetProject();
    const auto shown = GetPhotograph();
    // Both number and identity must match: another photograph that has taken the number does not
    // count as this one.
    if (project && shown && project->GetPhotoCollection().FindPhotographByNumber(photoNumber) == shown)
        return;
    // The photograph has left the project: nothing is left to show.
    layoutObserver->UnregisterFromAll();
    // The pane lets go of the store before the window starts to close.
    photoView->SetRenderStore(nullptr);
    close();
}

void ManualView::SetDeferUpdates(bool defer)
{
    // Read before the base class is called, since that may clear the flag when updates resume.
    const bool pending = updatePending;
    PlanningToolView::SetDeferUpdates(defer);
    if (!defer && pending) {
        // The store missed the notices while updates were deferred, so the station and the object
        // are brought up to date before drawing.
        if (const auto station = GetCameraStation(); station && GetRenderStore()) {
            GetRenderStore()->UpdateStation(*station);
            if (const auto layout = GetCameraLayout(); layout && layout->GetWorldObject())
                GetRenderStore()->UpdateWorldObject(*layout->GetWorldObject());
        }
        Redraw();
        photoView->UpdateWireframe();
    }
}

void ManualView::SetUnits(const Units& newUnits)
{
    PlanningToolView::SetUnits(newUnits);
    AnnounceStationStatus();
    stationPanel->SetUnits(newUnits);
    // Loaded again so that the distance is converted into the unit just set.
    stationPanel->SetStation(GetCameraStation());
}

void ManualView::SetProject(const std::shared_ptr<Project>& newProject)
{
    // Found by number, because the new project has photograph objects of its own. Without such a
    // photograph the window closes.
    const auto shown = newProject ? newProject->GetPhotoCollection().FindPhotographByNumber(photoNumber) : nullptr;
    if (!shown) {
        if (layoutObserver)
            layoutObserver->UnregisterFromAll();
        photoView->SetRenderStore(nullptr);
        close();
        return;
    }
    // The saved position belongs to the old project's station, so just the display and the mode
    // are put back.
    if (IsRelocating()) {
        for (CameraLayoutEditView* view : GetEditViews())
            view->EndDrag();
        relocateButton->setText(ToQString(texts::relocateStation));
        ApplyModeToPanes(savedMode);
        stationCreated = false;
    }
    // The pane is detached first, so that it does not draw from the old store while the project
    // changes.
    photoView->SetRenderStore(nullptr);
    // Set before the base class takes the project, so that code reached from there through the
    // getters finds the new photograph and station.
    photograph = shown;
    cameraStation = shown->GetCameraStation();
    PlanningToolView::SetProject(newProject);
    ReplaceRenderStore();
    photoView->SetPhotograph(shown);
    photoView->SetShowWireframe(GetCameraStation() != nullptr);
    SelectStation();
    stationPanel->SetUnits(GetUnits());
    stationPanel->SetStation(GetCameraStation());
    stationPanel->Enable(GetCameraStation() != nullptr);
    // Makes the next SetDeferUpdates(false) bring the store up to date even if no notice comes
    // before it.
    updatePending = true;
    Redraw();
    photoView->UpdateWireframe();
}

// The window

void ManualView::ZoomToFit()
{
    photoView->FitWindowToImage();
    PlanningToolView::ZoomToFit();
    // A station at the edge of the scene would lie on the edge of a view, half hidden.
    for (CameraLayoutEditView* view : GetEditViews())
        view->ZoomOut();
    InvalidateAll();
}

QSize ManualView::GetMinimumSize() const
{
    const QSize panel = stationPanel ? stationPanel->sizeHint() : QSize();
    if (!stationPanel)
        return PlanningToolView::GetMinimumSize();
    // What the window's frame adds around its contents, or nothing as long as there is no inner
    // widget. A panel of 200 by 180 then asks for 611 by 210 plus this frame.
    const QSize frame = size() - (widget() ? widget()->size() : size());
    return QSize(panel.width() + panesMinimumWidth, panel.height() + bottomStrip) + frame;
}

void ManualView::ArrangePanes(QSize client)
{
    // A resize may ask for an arrangement before the panel and the photo pane exist.
    if (!stationPanel || !photoView)
        return;
    // A minimised window has no useful client size, so fixed measures keep the panes from
    // collapsing.
    const bool minimised = isMinimized();
    const int width = minimised ? 200 : client.width();
    const int height = minimised ? 300 : client.height();
    const QSize panel = stationPanel->sizeHint();
    // The strip of buttons grows with the font, as do the buttons.
    QSize button = buttonSize;
    for (const QPushButton* each : {relocateButton, closeButton, helpButton})
        button = button.expandedTo(each->sizeHint());
    const int strip = std::max(bottomStrip, button.height() + 8);
    // The panel takes a column at the right, and the four panes share the rest in two rows. A
    // client of 1000 by 630 with a panel 200 wide and a strip of 30 gives panes of 400 by 300, the
    // photo pane at the upper right.
    const int paneWidth = (width - panel.width()) / 2;
    const int paneHeight = (height - strip) / 2;
    const std::vector<CameraLayoutEditView*>& views = GetEditViews();
    if (views.size() >= 3) {
        views[0]->setGeometry(0, 0, paneWidth, paneHeight);
        views[1]->setGeometry(0, paneHeight, paneWidth, paneHeight);
        views[2]->setGeometry(paneWidth, paneHeight, paneWidth, paneHeight);
    }
    photoView->setGeometry(paneWidth, 0, paneWidth, paneHeight);
    stationPanel->setGeometry(width - panel.width(), 0, panel.width(), panel.height());
    // Each button is centred in a third of the width left of the panel: at 800 a column is 266
    // wide, and a button of 137 starts 64 into it.
    const int column = (width - panel.width()) / 3;
    const int left = (column - button.width()) / 2;
    const int top = height - strip + (strip - button.height()) / 2;
    relocateButton->setGeometry(left, top, button.width(), button.height());
    closeButton->setGeometry(left + column, top, button.width(), button.height());
    helpButton->setGeometry(left + 2 * column, top, button.width(), button.height());
    // The first real size fits the views.
    PlanningToolView::ArrangePanes(client);
}

} // namespace quintor
