/*
 * Builds the planning window on top of PlanningToolView. The constructor makes the store, the
 * observer and the grid of views, and the view finder follows only when a station is first shown.
 * Deletion goes through the base's removal helpers and ends by announcing the selection.
 */
#include "planning/windows/planning_view.h"

#include "core/check.h"
#include "core/errors.h"
#include "core/suspended_updates.h"
#include "core/texts/planning_window_texts.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/photos/photograph.h"
#include "planning/store/layout_render_store.h"
#include "uikit/qt_text.h"
#include "uikit/scoped.h"

namespace quintor {
namespace {

// The right half of the upper right quarter: x from 0.75 to 1, y from 0 to 0.5.
const QRectF viewFinderFrame(0.75, 0.0, 0.25, 0.5);

} // namespace

PlanningView::PlanningView(const std::shared_ptr<Project>& project, QWidget* parent)
    : PlanningToolView(project, "window_planning", texts::cannotCreatePlanning, parent)
{
    const WaitCursor waiting;
    setWindowTitle(ToQString(texts::planningTitle));
    SetHelpKeyword(texts::planningWindowHelp);
    SetRenderStore(std::make_unique<LayoutRenderStore>(GetCameraLayout()));
    RegisterWithLayout();
    CreatePerspectiveView();
    CreateOrthographicViews({0.0, 0.0, 0.5, 0.5}, {0.0, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5});
    // Set last, because IsReady answers from it and the store and views must exist by then.
    isReady = true;
}

void PlanningView::ShowInViewFinder(const std::shared_ptr<CameraStation>& station)
{
    // Made before the base call, so that the station has a finder to appear in; null never makes
    // one.
    if (!viewFinder && station)
        CreateViewFinder(viewFinderFrame);
    PlanningToolView::ShowInViewFinder(station);
}

void PlanningView::RemoveStation(const std::shared_ptr<CameraStation>& station)
{
    // Both ends of the link are cleared, so the photograph does not keep naming a removed station.
    if (const auto photograph = station->GetPhotograph()) {
        station->SetPhotograph(nullptr);
        photograph->SetCameraStation(nullptr);
    }
    PlanningToolView::RemoveStation(station);
}

void PlanningView::DeleteSelected()
{
    QUINTOR_CHECK(GetCameraLayout() && renderStore);
    const WaitCursor waiting;
    const SuspendedUpdates suspended = SuspendAllUpdates();
    RemoveSelectedStations();
    RemoveSelectedRestrictions();
    SelectionChanged(false);
}

} // namespace quintor
