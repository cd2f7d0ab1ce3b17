// The archive record of a photograph, in all its versions.

#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/cameras/fiducial.h"
#include "model/photos/photograph.h"

#include <algorithm>
#include <limits>

namespace quintor {

namespace {

constexpr double currentVersion = 1.6;

/// Leaves room to number further photographs.
constexpr int highestNumber = std::numeric_limits<int>::max() / 2;

} // namespace

void Photograph::storeTo(ArchiveWriter& archive) const
{
    // loadFrom reads these fields in exactly this order, so a change here needs a new version and
    // a matching branch there.
    archive.WriteVersion(currentVersion);
    archive.WriteObject(cameraStation.get());
    markedPoints.storeTo(archive);
    archive.WriteString(fileName.native());
    archive.WriteEnum(status);
    archive.WriteInt(imageW);
    archive.WriteInt(imageH);
    fiducialMarks.storeTo(archive);
    archive.WriteObject(camera.get());
    archive.WriteInt(number);
}

void Photograph::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked(ClassName(), 1.0, currentVersion);
    cameraStation = archive.ReadObject<CameraStation>();
    if (cameraStation)
        cameraStation->SetPhotograph(SharedFrom(*this));
    markedPoints.loadFrom(archive);
    fileName = archive.ReadString();
    status = archive.ReadEnum(AuditStatus::Unused, AuditStatus::Good);
    // Older records hold no size; it stays 0 until TakeOverFromStation takes it from the camera.
    if (version >= 1.4) {
        imageW = archive.ReadInt();
        imageH = archive.ReadInt();
    }
    // Version 1.0 has no fiducial marks at all, and those between it and 1.3 hold them as plain
    // points.
    if (version >= 1.3)
        fiducialMarks.loadFrom(archive);
    else if (version > 1.0)
        LoadPlainFiducialMarks(archive);
    // This number is no longer used, but it has to be read to keep the following fields in step.
    if (version > 1.1 && version < 1.3)
        archive.ReadInt();
    if (version > 1.4) {
        camera = archive.ReadObject<Camera>();
        number = archive.ReadInt();
    }
    RequireInFile(imageW >= 0 && imageH >= 0, "an image size");
    RequireInFile(number >= 0 && number <= highestNumber, "a photograph number");

    // Linking waits until loading is over, because it looks into other objects: the station's
    // camera and the fiducials of the marks. TakeOverFromStation may set the camera, so the
    // photograph registers as its user only afterwards.
    archive.AfterLoading([this, version] {
        ClaimMarks(version);
        TakeOverFromStation(version);
        if (camera)
            camera->AddUser(SharedFrom(*this));
    });
}

// Before version 1.3 fiducial marks had no class of their own.
void Photograph::LoadPlainFiducialMarks(ArchiveReader& archive)
{
    ChangableCollection<PhotoPoint> plainMarks;
    plainMarks.loadFrom(archive);
    EditFiducialMarksQuietly([&] {
        // Only the position and its variances carry over; the new mark has no fiducial until
        // LinkOldFiducialMarks finds one.
        for (const auto& plain : plainMarks)
            fiducialMarks.Append(std::make_shared<FiducialPoint>(plain->GetImagePosition()));
    });
}

void Photograph::ClaimMarks(double version)
{
    const auto self = SharedFrom(*this);
    // The base's setter, which leaves the saved approximations alone.
    const auto claim = [&](PhotoPoint& point, bool mayLackPhotograph) {
        if (mayLackPhotograph && !point.GetPhotograph())
            point.PhotoPoint::SetPhotograph(self);
        // A mark that names another photograph is refused in every version. One that names none is
        // adopted if it may lack the link, as fiducial marks always may and marked points only
        // before 1.3.
        RequireInFile(point.GetPhotograph() == self, "marks of this photograph");
    };

    for (const auto& mark : markedPoints)
        claim(*mark, version < 1.3);
    for (const auto& mark : fiducialMarks) {
        claim(*mark, true);
        if (const auto& fiducial = mark->GetFiducial())
            fiducial->AddMark(mark);
    }
}

// The camera, and before that the image size too, used to be found through the station.
void Photograph::TakeOverFromStation(double version)
{
    // From 1.5 on the record itself holds everything. A 1.4 file takes just the camera from the
    // station; a 1.2 file takes the image size as well and has its fiducial marks linked.
    if (version > 1.4)
        return;
    if (cameraStation)
        camera = cameraStation->GetCamera();
    if (version >= 1.4)
        return;

    if (camera) {
        imageW = camera->GetOldImageSize().width;
        imageH = camera->GetOldImageSize().height;
        RequireInFile(imageW > 0 && imageH > 0, "an image size in the camera");
    }
    // Without a station there is no camera in these versions, so the marks have no fiducials to
    // belong to. Each removal shortens the list, hence the first element is taken until none is
    // left.
    if (!cameraStation) {
        EditFiducialMarksQuietly([&] {
            while (!fiducialMarks.IsEmpty())
                RemoveFiducialMark(*fiducialMarks[0]);
        });
    } else if (UsesFiducials()) {
        LinkOldFiducialMarks();
    }
}

void Photograph::TakeCameraOfOldFile(const std::shared_ptr<Camera>& layoutCamera)
{
    if (camera || cameraStation || !layoutCamera)
        return;
    // Assigned directly, because SetCamera would make the points drop their saved approximations.
    camera = layoutCamera;
    camera->AddUser(SharedFrom(*this));
    if (imageW == 0 && imageH == 0) {
        imageW = camera->GetOldImageSize().width;
        imageH = camera->GetOldImageSize().height;
    }
}

// Cameras then had two fiducials, the first in the upper half of the image and the second in the lower.
void Photograph::LinkOldFiducialMarks()
{
    const auto& fiducials = camera->GetFiducials();
    for (std::size_t half = 0; half < std::min<std::size_t>(2, fiducials.size()); ++half) {
        for (int index = 0; index < std::min(2, fiducialMarks.Count()); ++index) {
            // As y runs downwards, the upper half has the small values. In an image 1000 high, a
            // mark at y = 120 gets the first fiducial and one at 880 the second. If both lie in
            // the same half, only the first of them is linked.
            const bool isUpper = fiducialMarks[index]->GetImagePosition().y().Value() < imageH / 2.0;
            if (isUpper == (half == 0)) {
                fiducialMarks[index]->Relink(fiducials[half]);
                break;
            }
        }
    }
}

int Photograph::RemoveIllegalFiducialMarks()
{
    if (!camera || camera->GetFiducials().empty())
        return 0;

    const auto& fiducials = camera->GetFiducials();
    // Works on a copy of the list, since the removals below change the collection. A mark without
    // a fiducial matches nothing in the camera and counts as illegal.
    auto illegal = fiducialMarks.Elements();
    std::erase_if(illegal, [&](const auto& mark) { return std::ranges::count(fiducials, mark->GetFiducial()) > 0; });
    EditFiducialMarksQuietly([&] {
        for (const auto& mark : illegal)
            RemoveFiducialMark(*mark);
    });
    return static_cast<int>(illegal.size());
}

void Photograph::EditFiducialMarksQuietly(const std::function<void()>& edit)
{
    // While the observer is off, the edit does not reach InvalidateInteriorOrientation, which
    // would make the points drop their saved approximations. The fit is therefore reset by hand.
    fiducialMarksObserver.UnregisterFrom(fiducialMarks);
    edit();
    fiducialFit.reset();
    fiducialMarksObserver.RegisterWith(fiducialMarks);
}

} // namespace quintor
