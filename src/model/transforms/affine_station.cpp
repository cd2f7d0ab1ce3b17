/*
 * Carries copies of camera stations through one transform that is frozen at construction, so
 * stations converted by the same object agree even if the definition points move in between.
 */
#include "model/transforms/affine_station.h"

#include "model/cameras/camera_station.h"

namespace quintor {

AffineStation::AffineStation(const BasicAffine& source) : transform(source.Applied()) {}

std::shared_ptr<CameraStation> AffineStation::TransformStation(const CameraStation& station) const
{
    if (!transform)
        return nullptr;
    const auto position = transform->TransformRandomPoint(station.GetPosition());
    const auto target = transform->TransformPoint(station.GetTarget());
    const auto rotation = transform->GetRotation();
    if (!position || !target || (transform->MovesAndTurns() && !rotation))
        return nullptr;

    auto copy = std::make_shared<CameraStation>(station);
    copy->SetPositionAndTarget(*position, *target);
    // The angles are written after the position and target in both branches, so they have the last
    // word over anything that call does to them.
    if (transform->MovesAndTurns())
        copy->SetAnglesFromMatrix(station.GetRotationMatrix() * *rotation);
    else
        copy->SetAngles(station.GetAngles());
    return copy;
}

} // namespace quintor
