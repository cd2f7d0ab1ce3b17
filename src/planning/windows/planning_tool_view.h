#pragma once

#include "core/notification.h"
#include "core/text.h"
#include "numerics/points.h"
#include "numerics/units.h"
#include "uikit/frame/ondo_mdi_view.h"
#include "uikit/help/help_topics.h"

#include <QRectF>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quintor {

class Camera;
class CameraLayout;
class CameraLayoutEditView;
class CameraLayoutView;
class CameraStation;
class ChangeAgent;
class ControlView;
class LayoutRenderStore;
class Project;
class RestrictionPlane;
class ViewFinder;
class ViewPointStatusBar;
class WorldObject;

/// What an interactive edit of a planning window is doing, which decides what is redrawn while other windows hold
/// their updates. Any but None holds the updates of every window of the frame.
enum class EditMode {
    None = 0,             ///< the whole window
    FinderOnly = 1,       ///< the view finder: steps of a thumb wheel
    FinderAndEditing = 2, ///< the view finder and the edit views: a drag that changed the model
    Holding = 3,          ///< nothing
    DragStep = 4,         ///< nothing: a drag step is being applied
    Finder = 5,           ///< the view finder
    EditViews = 6,        ///< the edit views
};

/// The base of the planning and manual-orientation windows: a project's camera layout (the planned stations, the
/// shape placed in the layout and the restriction planes) in several layout views at once, kept in step with the
/// layout. It owns the layout render store that all its views draw, the observer of the layout and of every part of
/// it, the views, and the status contents of the selected item.
///
/// It is built in two steps: this constructor, then the subclass makes the store, the observer and the views and
/// marks the window ready. Panes are placed by frames given as fractions of the client area; a subclass may place its
/// own by overriding ArrangePanes. The model is held weakly: the main view rebinds the window with SetProject or
/// closes it.
///
/// A failure while following the layout stops the following for good and shows text 506; the next Add Camera Station
/// then answers false, and the main view closes the window.
class PlanningToolView : public OndoMdiView {
    Q_OBJECT

public:
    /// The station limit of Add Camera Station.
    static constexpr int maximumStations = 40;

    /// A project whose layout has no shape is refused with `failure`, the window's own text for a failed opening,
    /// thrown as a MessageException.
    PlanningToolView(const std::shared_ptr<Project>& project, const QString& iconName, Text failure,
                     QWidget* parent = nullptr);
    ~PlanningToolView() override;

    // Wiring.

    void SetClientCallback(std::function<void(bool selectionChanged)> callback);
    /// Attaches the window to another or changed project: a new store, observer and status contents. Throws what
    /// building the scene throws; the main view then shows text 506 and closes the window.
    virtual void SetProject(const std::shared_ptr<Project>& newProject);

    // Commands and queries.

    /// False when the window no longer follows the layout: the station is then added, but the window must close.
    /// Refuses a 41st station with text 512, and any station while the project has no camera with text 453.
    bool AddCameraStation();
    std::vector<std::shared_ptr<CameraStation>> GetSelectedStations() const;
    /// A station or a restriction plane.
    bool HasSelection() const;
    /// The twist of the first selected station, in degrees; 0 without one.
    double GetSelectedStationTilt() const;
    /// Sets the twist of the first selected station, undoably.
    void SetSelectedStationTilt(double degrees);
    void SetMouseMode(int mode);
    void RefitViewFinder();
    /// Whether dragged stations carry their targets along.
    void SetMoveTargetsWithStations(bool carry);
    EditMode GetEditMode() const { return editMode; }
    void SetEditMode(EditMode mode);
    /// Starts a new user action.
    void ClearChanges();
    /// A command is about to act on the project: ends a drag that the button still holds, taking back what it has
    /// moved. An aim goes on.
    virtual void AbandonPress();
    std::shared_ptr<CameraLayout> GetCameraLayout() const { return cameraLayout.lock(); }
    std::shared_ptr<Project> GetProject() const { return project.lock(); }
    ChangeAgent* GetChangeAgent() const { return changeAgent; }
    LayoutRenderStore* GetRenderStore() const { return renderStore.get(); }
    const std::vector<CameraLayoutEditView*>& GetEditViews() const { return editViews; }
    ControlView* GetPerspectiveView() const { return perspectiveView; }
    ViewFinder* GetViewFinder() const { return viewFinder; }
    const Point3DDouble& GetLayoutCentre() const { return layoutCentre; }
    const Units& GetUnits() const { return units; }
    /// Lets the user pick, in the Add Restriction dialog, a kind of plane that the layout lacks, and adds it selected.
    /// Answers the plane, or null when the user chose none.
    std::shared_ptr<RestrictionPlane> AddRestriction();
    /// The kinds of plane, by the index of the dialog's choices: +z, -z, +y, -y, +x, -x.
    static const std::array<Point3DDouble, 6>& RestrictionNormals();
    /// Which kinds the layout lacks, by the same index.
    std::array<bool, 6> OfferedRestrictions() const;
    /// Moves every station that lies behind a plane onto it, as a new user action.
    void EnforceRestrictions();

    // OndoMdiView.

    void Activate(OndoMdiView* previous) override;
    void NotifySelectionChanged() override;
    bool IsReady() const override { return isReady; }
    QSize GetMinimumSize() const override { return {300, 200}; }
    int GetMouseMode() const override;
    void ZoomToFit() override;
    void SetStatusCallback(const StatusCallback& callback) override;
    void SetDeferUpdates(bool defer) override;
    void SelectAll() override;
    QWidget* HitTest(const QPoint& screenPoint) override;

    // Redrawing, and the requests of the edit views.

    /// Repaints every view, unless updates are deferred.
    void InvalidateAll();
    /// Repaints what the edit mode names.
    virtual void RedrawForEdit();
    void Redraw() { InvalidateAll(); }
    /// Re-reads the selection for the status bar and the view finder, then tells the client.
    void SelectionChanged(bool changed);
    /// A click or a placing release in an edit view, at a model point and a window point; nothing here.
    virtual void HandleStationEdit(CameraLayoutEditView& /*view*/, const Point3DDouble& /*point*/, int /*x*/, int /*y*/)
    {}
    /// A placing release that picked one station; nothing here.
    virtual void ApplyStation(const std::shared_ptr<CameraStation>& /*station*/) {}
    /// A press while relocating; nothing here.
    virtual void ResetRelocation() {}
    virtual void SetUnits(const Units& newUnits);
    void RemoveSelectedStations();
    void RemoveSelectedRestrictions();
    void CloseViewFinder();
    /// Undoably.
    virtual void RemoveStation(const std::shared_ptr<CameraStation>& station);
    /// Enters the observer with the layout and every observable part of it.
    virtual void RegisterWithLayout();
    /// With null, closes the view finder.
    virtual void ShowInViewFinder(const std::shared_ptr<CameraStation>& station);
    void DeselectAll();
    void AnnounceStationStatus();
    void RemoveStatusContents();
    std::shared_ptr<Camera> GetDefaultCamera() const;
    /// Whether the window still follows the layout.
    bool IsFollowingLayout() const { return following && layoutObserver; }

protected:
    /// Follows one change of an observed object.
    virtual void OnLayoutChange(Observable& subject, const RegisteredChange* change);
    /// Places the panes in the client area. The base uses their frames. It runs at every resize of the client area
    /// and whenever a pane gets a frame, so also while the subclass is still making its panes.
    virtual void ArrangePanes(QSize client);

    void CreatePerspectiveView();
    /// Frames as fractions of the client area.
    void CreateOrthographicViews(const QRectF& topFrame, const QRectF& frontFrame, const QRectF& rightFrame);
    void CreateViewFinder(const QRectF& frame);
    /// Puts a pane in the client area at a frame; an empty frame leaves its placing to ArrangePanes.
    void SetPaneFrame(QWidget* pane, const QRectF& frame);
    /// The widget that holds the panes; a subclass adds its own children to it.
    QWidget* GetClientArea() const;
    /// F1 in the window opens the manual at this topic.
    void SetHelpKeyword(HelpKeyword keyword);
    /// The store, handed to every view.
    void SetRenderStore(std::unique_ptr<LayoutRenderStore> store);
    void CentreOnShape();
    void ShowRestrictionStatus(const std::shared_ptr<RestrictionPlane>& plane);
    void ShowWorldObjectStatus();
    void OnClosing() override;

    bool isReady = false;
    std::weak_ptr<Project> project;
    ChangeAgent* changeAgent = nullptr;
    std::weak_ptr<CameraLayout> cameraLayout;
    EditMode editMode = EditMode::None;
    std::unique_ptr<LayoutRenderStore> renderStore;
    std::unique_ptr<RegisteredObject> layoutObserver;
    /// Top, front and right, by their index.
    std::vector<CameraLayoutEditView*> editViews;
    ControlView* perspectiveView = nullptr;
    ViewFinder* viewFinder = nullptr;
    Units units;
    Point3DDouble layoutCentre;

    /// Takes the project, its change agent, layout and units; refuses a layout without a shape.
    void TakeProject(const std::shared_ptr<Project>& newProject);
    void ForEachView(const std::function<void(CameraLayoutView&)>& action) const;

private:
    class ClientArea;
    ClientArea* MakeClientArea();
    struct HeldUpdates;

    void FailFollowing();
    void ShowStatus(std::unique_ptr<StatusContents>& slot, std::unique_ptr<StatusContents> contents);
    void WithdrawStatus(std::unique_ptr<StatusContents>& slot);
    /// Whether the notice was one of a station or plane collection.
    bool FollowCollectionChange(const RegisteredChange& change);
    /// A new shape or camera of the layout.
    void RegisterWithParts(const CameraLayout& layout);

    Text failureText;
    ClientArea* clientArea;
    std::vector<std::pair<QWidget*, QRectF>> paneFrames;
    StatusCallback statusCallback;
    std::function<void(bool)> selectionCallback;
    std::unique_ptr<StatusContents> worldObjectStatus;
    std::unique_ptr<StatusContents> restrictionStatus;
    std::unique_ptr<StatusContents> stationStatus;
    std::weak_ptr<CameraStation> statusStation;
    std::weak_ptr<RestrictionPlane> statusPlane;
    std::unique_ptr<ViewPointStatusBar> viewPointStatus;
    std::unique_ptr<HeldUpdates> heldUpdates;
    int mouseMode = 0;
    bool following = false;
    bool fitted = false;
};

} // namespace quintor
