#include "planning/dialogs/camera_station_info.h"

namespace quintor {

CameraStationInfo::Outcome CameraStationInfo::Run(const std::shared_ptr<CameraStation>&, const Project&, QWidget*)
{
    return {};
}

} // namespace quintor
