#pragma once

#include "model/photos/photo_point.h"

#include <memory>

namespace quintor {

class Fiducial;

/// Where one photograph shows a fiducial of its camera. Photograph::AddFiducialMark makes them.
class FiducialPoint : public PhotoPoint {
public:
    using PhotoPoint::PhotoPoint;

    /// Null when the camera has lost the fiducial.
    const std::shared_ptr<Fiducial>& GetFiducial() const { return fiducial; }
    /// Not undoable. The fiducials' own lists of marks are the caller's business.
    void SetFiducial(std::shared_ptr<Fiducial> newFiducial);

    /// Makes the photograph drop its interior orientation.
    void UpdatePhotograph() const;

    /// The mark has gone for good: its fiducial no longer lists it.
    void Detach();

    std::string_view ClassName() const override { return "FiducialPoint"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    friend class Photograph;

    void PositionChanged() override { UpdatePhotograph(); }
    /// Moves to the other fiducial's list too, at the place given or at its end, and leaves the photograph alone.
    void Relink(std::shared_ptr<Fiducial> newFiducial, int place = -1);

    std::shared_ptr<Fiducial> fiducial;
};

} // namespace quintor
