#pragma once

#include "uikit/dialogs/tarn_dialog.h"

#include <array>
#include <optional>

namespace quintor {

class BitMapView;
class NumberField;

/// "Camera Tilt": the turn of a camera about its viewing direction, in degrees, counter-clockwise positive. Three
/// buttons give the common tilts, and a picture shows which of them the value is close to.
class CameraTilt : public TarnDialog {
    Q_OBJECT

public:
    /// The tilt that the user accepted, exact when the field was not edited; nothing when the dialog was left
    /// otherwise than by a valid OK.
    static std::optional<double> Run(double tilt, QWidget* parent);

private:
    CameraTilt(double tilt, QWidget* parent);

    void ShowValue(double tilt);
    void ShowPicture(std::optional<double> tilt);
    bool OnOk() override;

    NumberField* field;
    std::array<BitMapView*, 3> pictures{};
    double accepted = 0.0;
};

} // namespace quintor
