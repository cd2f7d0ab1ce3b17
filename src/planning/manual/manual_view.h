#pragma once

#include "numerics/points.h"
#include "planning/manual/manual_panels.h"
#include "planning/windows/planning_tool_view.h"

#include <memory>

class QPushButton;

namespace quintor {

class ImageCache;
class Photograph;
class WirePhotoView;

/// What the mouse does in the manual-orientation window. MoveStation waits for the click that places the station,
/// StationEdit aims the placed station until the next press; together they are the relocation.
enum class ManualViewMode {
    Select = 0,
    ZoomIn = 1,
    ZoomOut = 2,
    ZoomArea = 3,
    Pan = 4,
    None = 5,
    MoveStation = 6,
    StationEdit = 7,
};

/// The "Manual Orientation" window of one photograph, in which the user places and aims its camera station by hand:
/// the top, front and right views of the layout with the station alone, the photograph with the shape's wireframe as
/// the station sees it, and the station panel. Every change goes into the project's station and camera through their
/// undoable setters; one run of a wheel, one drag and one relocation are one action each.
///
/// The window follows its photograph, the photograph's camera and station, and the photographs of the project: it
/// closes when its photograph leaves the project. The project is held weakly; after processing the main view rebinds
/// it with SetProject.
class ManualView : public PlanningToolView, public ManualAdjustments {
    Q_OBJECT

public:
    /// Throws a MessageException with text 632 when the layout has no shape; memory and math exceptions pass on.
    ManualView(const std::shared_ptr<Project>& project, const std::shared_ptr<Photograph>& photograph,
               ImageCache& imageCache, QWidget* parent = nullptr);
    ~ManualView() override;

    /// A relocation in progress ends first, as by Cancel Locate; the same mode as the one before the relocation
    /// leaves it running, since the main view repeats its mode whenever a window becomes active.
    void SetMode(ManualViewMode newMode);
    ManualViewMode GetMode() const { return mode; }
    bool IsRelocating() const { return mode == ManualViewMode::MoveStation || mode == ManualViewMode::StationEdit; }

    /// "Relocate Station", or while relocating "Cancel Locate".
    void RelocateClicked();
    /// Starts a relocation unless one runs: for a photograph without a station, when the window opens.
    void StartRelocation();

    WirePhotoView& GetPhotoView() const { return *photoView; }
    std::shared_ptr<Photograph> GetPhotograph() const { return photograph.lock(); }
    std::shared_ptr<CameraStation> GetCameraStation() const { return cameraStation.lock(); }
    ManCSComp& GetStationPanel() const { return *stationPanel; }
    bool IsFastDraw() const { return fastDraw; }
    bool IsFineAdjust() const { return fineAdjust; }
    bool IsScaleLocked() const { return scaleLock; }
    double GetScaleRatio() const { return scaleRatio; }

    // ManualAdjustments: the panels' changes.

    void SetDistance(double metres, bool stepping) override;
    void SetTilt(double degrees, bool stepping) override;
    void SetFastDraw(bool on) override;
    void SetFineAdjust(bool on) override;
    void SetTranslateLock(bool on) override;
    void SetFocalLength(double millimetres, bool stepping) override;
    void SetPrincipalPointX(double millimetres, bool stepping) override;
    void SetPrincipalPointY(double millimetres, bool stepping) override;
    void SetFormatWidth(double millimetres, bool stepping) override;
    void SetFormatHeight(double millimetres, bool stepping) override;
    void SetScaleLock(bool on) override;
    double GetObjectSize() const override;

    // PlanningToolView.

    void SetProject(const std::shared_ptr<Project>& newProject) override;
    QSize GetMinimumSize() const override;
    int GetMouseMode() const override { return static_cast<int>(mode); }
    void ZoomToFit() override;
    void SetDeferUpdates(bool defer) override;
    void RedrawForEdit() override;
    void HandleStationEdit(CameraLayoutEditView& view, const Point3DDouble& point, int x, int y) override;
    void ApplyStation(const std::shared_ptr<CameraStation>& station) override;
    void ResetRelocation() override;
    void SetUnits(const Units& newUnits) override;
    void RegisterWithLayout() override;
    /// Also a held arrow of the station panel: its run is taken back whole.
    void AbandonPress() override;

protected:
    void OnLayoutChange(Observable& subject, const RegisteredChange* change) override;
    void ArrangePanes(QSize client) override;
    void OnClosing() override;

private:
    enum class ChangeKind { Station, Camera };

    void ApplyModeToPanes(ManualViewMode newMode);
    void CreateStation();
    void ShowStation();
    void HideStation();
    void SelectStation();
    /// The stations without a photograph, which a placing click may pick.
    void ShowCandidates(bool show);
    void CancelPlacing();
    void CancelAiming();
    void EndRelocation();
    void AdoptStation(const std::shared_ptr<CameraStation>& station);
    void LoseStation();
    void ReplaceRenderStore();
    void FollowPhotograph();
    void FollowPhotoCollection();
    void BeginPanelChange(bool stepping);
    void EndPanelChange(ChangeKind kind, bool stepping);
    void ChangeCamera(double millimetres, bool stepping, void (*apply)(Camera& camera, double millimetres));
    void UpdatePhotoPane();

    int photoNumber = 0;
    bool stationCreated = false;
    std::weak_ptr<Photograph> photograph;
    bool fineAdjust = false;
    bool refreshPanels = true;
    bool busy = false;
    double scaleRatio = 0.0;
    bool scaleLock = false;
    bool fastDraw = false;
    /// A panel's change starts a new action; false while an arrow's run waits for its commit.
    bool newAction = true;
    /// Whether the project had unsaved changes when the panel's current action began.
    bool modifiedBeforeAction = false;
    ManCSComp* stationPanel = nullptr;
    Point3DDouble savedTarget;
    ManualViewMode savedMode = ManualViewMode::Select;
    Point3DRandom savedPosition;
    QPushButton* helpButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* relocateButton = nullptr;
    ManualViewMode mode = ManualViewMode::Select;
    std::weak_ptr<CameraStation> cameraStation;
    WirePhotoView* photoView = nullptr;
};

} // namespace quintor
