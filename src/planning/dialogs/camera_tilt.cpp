#include "planning/dialogs/camera_tilt.h"

namespace quintor {

std::optional<double> CameraTilt::Run(double, QWidget*)
{
    return std::nullopt;
}

} // namespace quintor
