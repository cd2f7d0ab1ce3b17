// The archive record of a project in all its versions, and the checks that follow reading one.

#include "core/messages.h"
#include "core/texts/model_texts.h"
#include "model/cameras/camera.h"
#include "model/files/archived_classes.h"
#include "model/layout/camera_layout.h"
#include "model/project/project.h"
#include "model/transforms/affine.h"
#include "model/transforms/affine_3_point.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace quintor {

namespace {

/// Leaves room to number further points.
constexpr int highestPointId = std::numeric_limits<int>::max() / 2;

/// Before version 1.3 a transform applied whatever it defined.
TransformType TypeOfOldTransform(const Affine& transform)
{
    const auto axes = transform.GetRotationDefinition();
    // One defined point, be it the origin or a single axis point, is enough for ScaleAndRotate. A
    // transform with none of the four becomes ScaleOnly.
    const bool turns =
        transform.GetOriginDefinition().originPoint || axes.xAxisPoint || axes.yAxisPoint || axes.zAxisPoint;
    return turns ? TransformType::ScaleAndRotate : TransformType::ScaleOnly;
}

/// `place` counts from 1.
void CheckMark(const MarkedPoint& mark, int place)
{
    const auto& point = mark.GetObjectPoint();
    const auto photograph = mark.GetPhotograph();
    // A mark without an object point has no id to report, so the warning gives its place instead.
    if (!point)
        WarningBox(texts::markWithoutObjectPoint, place);
    else if (!point->HasMarkedPoint(mark))
        WarningBox(texts::markNotListedByPoint, point->GetId());
    // Runs whether or not the point was found. The last comparison is by address: when a point has
    // two marks on one photograph, the lookup returns one of them and the other is reported here.
    if (!photograph)
        WarningBox(texts::markWithoutPhotograph, place);
    else if (point && point->GetMarkedPointOnPhoto(*photograph).get() != &mark)
        WarningBox(texts::pointNotImagedByMark, point->GetId());
}

void CheckPoint(const ObjectPoint& point, int place)
{
    const auto marks = point.GetMarkedPoints();
    if (marks.empty())
        WarningBox(texts::pointWithoutMarks, place);
    // The number in this warning is the mark's place in the point's own list, counted from 1, not
    // the place of the point.
    for (std::size_t index = 0; index < marks.size(); ++index)
        if (!marks[index]->HasObjectPoint(point))
            WarningBox(texts::pointsMarkNotBack, index + 1);
}

} // namespace

// The order of these calls is part of the format, since loadFrom reads the fields back in the same
// order. The layout written is that of currentVersion, whatever version the project was read from.
// A further field needs a higher version and a matching test in loadFrom.
void Project::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(currentVersion);
    archive.WriteString(description);
    archive.WriteObject(cameraLayout.get());
    featureCollection.storeTo(archive);
    objectPoints->storeTo(archive);
    photoCollection.storeTo(archive);
    units.storeTo(archive);
    archive.WriteObject(affineAxesTransform.get());
    archive.WriteObject(affine3PointTransform.get());
    archive.WriteBool(processed);
    archive.WriteInt(lastPointId);
    archive.WriteBool(stationCameraChanged);
    archive.WriteObjects(projCameras);
    archive.WriteBool(controlBased);
}

void Project::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked(ClassName(), 1.0, currentVersion);
    // This test and its opposite below read the description exactly once: here, or in older files
    // after the photographs.
    if (version >= firstVersionWithLeadingDescription)
        description = archive.ReadString();
    cameraLayout = archive.ReadRequiredObject<CameraLayout>();
    featureCollection.loadFrom(archive);
    objectPoints->loadFrom(archive);
    photoCollection.loadFrom(archive);
    if (version < firstVersionWithLeadingDescription)
        description = archive.ReadString();
    units.loadFrom(archive);

    affineAxesTransform = archive.ReadObject<Affine>();
    // Older records hold no second transform, and reading one there would consume the field that
    // follows. The type of the first is then derived from the points that define it.
    if (version >= 1.3)
        affine3PointTransform = archive.ReadObject<Affine3Point>();
    else if (affineAxesTransform)
        affineAxesTransform->SetType(TypeOfOldTransform(*affineAxesTransform));

    processed = archive.ReadBool();
    if (version >= 1.2)
        lastPointId = archive.ReadInt();
    if (version >= 1.4)
        stationCameraChanged = archive.ReadBool();
    if (version >= 1.6)
        projCameras = archive.ReadDistinctObjects<Camera>();
    if (version >= 1.7)
        controlBased = archive.ReadBool();

    // The version is captured by value because the local is gone once loadFrom returns. The
    // project is captured by pointer and must still exist when the archive runs this.
    archive.AfterLoading([this, version] { FinishLoading(version); });
}

void Project::FinishLoading(double version)
{
    // Comes first because the later steps follow the links between marks, points, stations and
    // cameras.
    RequireSoundLinks();
    if (version < 1.6) {
        // A photograph found its camera through its station then.
        for (const auto& photograph : photoCollection)
            photograph->TakeCameraOfOldFile(GetDefaultCamera());
        BuildCamerasFromPhotos();
    }
    for (const auto& point : *objectPoints) {
        point->SetOwnerCollection(objectPoints);
        if (version < 1.2)
            point->SetId(NextPointId());
        // A stored value of 7 beside a point with id 12 becomes 12, so the counter does not lie
        // below an id in use.
        lastPointId = std::max(lastPointId, point->GetId());
    }
    // Tested after the loop, when lastPointId is at least as high as every point's id, so one
    // upper limit covers them all.
    RequireInFile(lastPointId >= 0 && lastPointId <= highestPointId, "plausible point ids");
    if (version < 1.5)
        UpgradeSurfaceOrientation();
}

void Project::RequireSoundLinks() const
{
    // Points are compared by address, so an equal id in another object does not count as the
    // project's own point.
    const std::unordered_set<std::shared_ptr<ObjectPoint>> ownPoints(objectPoints->begin(), objectPoints->end());
    for (const auto& photograph : photoCollection)
        for (const auto& mark : photograph->GetMarkedPoints())
            RequireInFile(ownPoints.contains(mark->GetObjectPoint()), "marks of the project's points");
    for (const auto& feature : featureCollection)
        for (const auto& point : feature->GetElements())
            RequireInFile(ownPoints.contains(point), "features of the project's points");
    for (const auto& station : cameraLayout->GetStations())
        RequireInFile(station->GetCamera() != nullptr, "a camera at every station");
}

void Project::BuildCamerasFromPhotos()
{
    if (photoCollection.IsEmpty())
        return;
    AddCamera(GetDefaultCamera());
    int number = 0;
    for (const auto& photograph : photoCollection) {
        const auto& station = photograph->GetCameraStation();
        // A photograph without a station or camera is passed over and uses up no number.
        if (station && station->GetCamera()) {
            station->GetCamera()->SetNumberPrefix(++number);
            AddCamera(station->GetCamera());
        }
    }
}

// The order of the corners meant nothing before version 1.5: the photographs vote on the front.
void Project::UpgradeSurfaceOrientation()
{
    for (const auto& feature : featureCollection) {
        const auto surface = std::dynamic_pointer_cast<SurfaceElement>(feature);
        if (!surface)
            continue;
        // Two votes for the front and five against give -3, and the order is reversed. A tie, or a
        // surface on which no photograph can decide, leaves the order as it was.
        int votesForFront = 0;
        for (const auto& photograph : photoCollection.GetPhotosShowingSurface(*surface))
            if (const auto facing = surface->IsFacingPhoto(*photograph))
                votesForFront += *facing ? 1 : -1;
        if (votesForFront < 0)
            surface->ReverseVertexOrder();
    }
}

void Project::CheckAndRepairProject()
{
    for (const auto& photograph : photoCollection) {
        // Removing these marks is the one repair made here, with a warning for each mark removed.
        // The checks that follow only report.
        for (int removed = photograph->RemoveIllegalFiducialMarks(); removed > 0; --removed)
            WarningBox(texts::illegalFiducialMarkRemoved, photograph->GetNumber());
        int place = 0;
        for (const auto& mark : photograph->GetMarkedPoints())
            CheckMark(*mark, ++place);
    }
    int place = 0;
    for (const auto& point : *objectPoints)
        CheckPoint(*point, ++place);
}

std::shared_ptr<Project> Project::CopyThroughArchive() const
{
    // The qualifier is needed because the member of the same name hides the free function. The
    // copy holds what storeTo writes and passes through the same checks as a file.
    return quintor::CopyThroughArchive(*this, ArchivedClasses());
}

} // namespace quintor
