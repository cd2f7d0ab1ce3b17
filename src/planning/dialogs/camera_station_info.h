#pragma once

#include "uikit/dialogs/tarn_dialog.h"

#include <array>
#include <memory>

class QLabel;
class QLineEdit;

namespace quintor {

class CameraStation;
class NumberField;
class Project;

/// "Camera Station #": the name, position (in the project's unit) and angles (degrees) of one camera station, and the
/// image file of its photograph. OK writes what the user edited through the station's undoable setters; what was not
/// edited is neither read nor written, so it keeps its exact value.
class CameraStationInfo : public TarnDialog {
    Q_OBJECT

public:
    /// What OK changed, for the caller to refit and redraw its views.
    struct Outcome {
        bool poseChanged = false;
    };

    /// Runs the dialog on the station. A refused field leaves the station as it was.
    static Outcome Run(const std::shared_ptr<CameraStation>& station, const Project& project, QWidget* parent);

private:
    CameraStationInfo(const std::shared_ptr<CameraStation>& station, const Project& project, QWidget* parent);

    void Fill();
    bool OnOk() override;

    std::shared_ptr<CameraStation> station;
    const Project& project;
    QLineEdit* description;
    std::array<NumberField*, 3> position{};
    std::array<NumberField*, 3> angles{};
    QLabel* unitLabel;
    QLabel* image;
    Outcome outcome;
};

} // namespace quintor
