#pragma once

#include "planning/windows/planning_tool_view.h"

namespace quintor {

/// The "Planning" window, in which the user plans a camera layout around the shape: the top, perspective, front and
/// right views in a two by two grid, and while a station is selected a view finder with that station's picture in
/// the right half of the perspective quarter.
class PlanningView : public PlanningToolView {
    Q_OBJECT

public:
    /// Throws a MessageException with text 374 when the window cannot be made, text 443 or 528 as their kind.
    explicit PlanningView(const std::shared_ptr<Project>& project, QWidget* parent = nullptr);

    /// Removes the selected stations and restriction planes as one group of changes.
    void DeleteSelected() override;
    /// A station with a photograph leaves it without a station.
    void RemoveStation(const std::shared_ptr<CameraStation>& station) override;
    void ShowInViewFinder(const std::shared_ptr<CameraStation>& station) override;
};

} // namespace quintor
