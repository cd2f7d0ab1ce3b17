#pragma once

#include "model/transforms/basic_affine.h"

#include <memory>

namespace quintor {

class CameraStation;

/// Carries camera stations into the user's coordinate system.
class AffineStation {
public:
    /// Takes the transform's parts as they are now.
    explicit AffineStation(const BasicAffine& source);

    /// A detached copy of the station with its position, deviations, target and angles transformed. A transform that
    /// does not turn leaves the angles alone. Null when the source was invalid, or should turn but has no rotation.
    std::shared_ptr<CameraStation> TransformStation(const CameraStation& station) const;

private:
    std::optional<BasicAffine> transform;
};

} // namespace quintor
