/*
 * Links a mark on a photograph to a fiducial and tells the photograph when its interior
 * orientation no longer holds. SetFiducial invalidates the orientation but touches no list of
 * marks, while Relink updates both lists and leaves the orientation to its caller.
 */
#include "model/photos/fiducial_point.h"

#include "model/cameras/fiducial.h"
#include "model/photos/photograph.h"

namespace quintor {

namespace {

constexpr double currentVersion = 1.1;

} // namespace

void FiducialPoint::SetFiducial(std::shared_ptr<Fiducial> newFiducial)
{
    fiducial = std::move(newFiducial);
    UpdatePhotograph();
}

void FiducialPoint::Relink(std::shared_ptr<Fiducial> newFiducial, int place)
{
    // Detach works on the current link, so it must run before the fiducial is replaced.
    Detach();
    fiducial = std::move(newFiducial);
    if (fiducial)
        fiducial->AddMark(SharedFrom(*this), place);
}

void FiducialPoint::UpdatePhotograph() const
{
    if (const auto owner = GetPhotograph())
        owner->InvalidateInteriorOrientation();
}

void FiducialPoint::Detach()
{
    if (fiducial)
        fiducial->RemoveMark(*this);
}

void FiducialPoint::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(currentVersion);
    PhotoPoint::storeTo(archive);
    archive.WriteObject(fiducial.get());
}

void FiducialPoint::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked(ClassName(), 1.0, currentVersion);
    PhotoPoint::loadFrom(archive);
    // Version 1.0 stores no fiducial, and the link stays as it was.
    if (version >= 1.1)
        fiducial = archive.ReadObject<Fiducial>();
}

} // namespace quintor
