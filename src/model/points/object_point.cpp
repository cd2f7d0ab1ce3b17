/*
 * Keeps the state of a 3D point consistent while marks come and go, control definitions change and
 * archives are read. Changes that Undo must reverse save the old state through a change record
 * before they touch anything, and undoing runs through the same recording methods, so that it is
 * recorded in turn. Whatever replaces the position or the control definition also drops the cached
 * quality measures and then notifies the observers. Throughout, a processed point must also have
 * an approximation.
 */
#include "model/points/object_point.h"

#include "model/cameras/camera_station.h"
#include "model/layout/shape_geometry.h"
#include "model/photos/photograph.h"

#include <fmt/format.h>

#include <cstdint>
#include <utility>

namespace quintor {

/// The position and standing of a point before an action first dropped its approximation.
///
/// It is keyed by the point's position, not by the point, and so apart from the point's other records: the first of an
/// action, which saw the state from before it, covers all later ones, whatever else the point recorded in between.
class ObjectPointStateChange : public ChangeRecord {
public:
    // The base class gets its key from the parameter, which is moved into the member only
    // afterwards. The saved state must therefore be read through this->point, as the parameter is
    // empty by then; this relies on point being declared before saved.
    explicit ObjectPointStateChange(std::shared_ptr<ObjectPoint> point)
        : ChangeRecord(&point->position),
          point(std::move(point)), saved{this->point->position, this->point->hasApproximation,
                                         this->point->processedMark, this->point->status}
    {}

    void Undo() override { point->RestoreState(saved); }
    bool KeepsDerivedState() const override { return true; }

private:
    const std::shared_ptr<ObjectPoint> point;
    ObjectPoint::State saved;
};

namespace {

constexpr double currentVersion = 1.3;

/// Whether a point was a control point, and by which definition.
class ControlChange : public ChangeOf<ObjectPoint> {
public:
    explicit ControlChange(std::shared_ptr<ObjectPoint> point)
        : ChangeOf(std::move(point)), savedControlPoint(client->GetControlPoint()),
          savedControlFlag(client->IsControlPoint())
    {}

    void Undo() override { client->SetControl(savedControlFlag, savedControlPoint); }
    // Unlike the state record, this one stands in for no other, as each change of the definition
    // has its own old value to give back.
    bool Covers(const ChangeRecord&) const override { return false; }

private:
    std::shared_ptr<GeomPoint> savedControlPoint;
    bool savedControlFlag;
};

/// The photograph of the mark, when it has one of that kind.
std::shared_ptr<Photograph> PhotoOfKind(const MarkedPoint& mark, PhotoKind kind)
{
    // A mark may have no photograph, and then it counts for no kind, not even Any.
    auto photograph = mark.GetPhotograph();
    if (!photograph)
        return nullptr;
    switch (kind) {
    case PhotoKind::Any: return photograph;
    case PhotoKind::WithStation: return photograph->GetCameraStation() ? photograph : nullptr;
    case PhotoKind::Good: return photograph->GetStatus() == AuditStatus::Good ? photograph : nullptr;
    // Wider than Good: any status except Unused will do.
    case PhotoKind::Used: return photograph->GetStatus() != AuditStatus::Unused ? photograph : nullptr;
    }
    return nullptr;
}

template <class Key>
int CompareDescending(Key first, Key second)
{
    if (first == second)
        return 0;
    // The greater key comes first: 7 against 3 gives -1.
    return first > second ? -1 : 1;
}

} // namespace

ObjectPoint::ObjectPoint(std::weak_ptr<ObjectPointCollection> ownerCollection, int id, ChangeAgent* changeAgent)
    : id(id), ownerCollection(std::move(ownerCollection)), changeAgent(changeAgent)
{}

void ObjectPoint::SetProcessed(bool value)
{
    processedMark = value;
    // Setting the mark raises the approximation flag too, but clearing it leaves that flag alone:
    // the coordinates still serve as an approximation.
    hasApproximation = hasApproximation || value;
}

std::shared_ptr<MarkedPoint> ObjectPoint::GetMarkedPointOnPhoto(const Photograph& photograph) const
{
    // Photographs are compared by address. A mark without one yields null and so never matches.
    return markedPoints.Find([&](const MarkedPoint& mark) { return mark.GetPhotograph().get() == &photograph; });
}

bool ObjectPoint::HasMarkedPoint(const MarkedPoint& mark) const
{
    return markedPoints.Find([&](const MarkedPoint& own) { return &own == &mark; }) != nullptr;
}

void ObjectPoint::AddMarkedPoint(const std::shared_ptr<MarkedPoint>& mark)
{
    markedPoints.Add(mark);
}

void ObjectPoint::RemoveMarkedPoint(const MarkedPoint& mark)
{
    // Only the removal of a listed mark that leaves the list empty goes on. Removing an unknown
    // mark from an empty point does not take the point out of its collection.
    if (!markedPoints.Remove(mark) || !markedPoints.IsEmpty())
        return;
    if (const auto owner = ownerCollection.lock())
        owner->RemoveObject(this);
}

std::vector<std::shared_ptr<Photograph>> ObjectPoint::GetPhotos(PhotoKind kind) const
{
    std::vector<std::shared_ptr<Photograph>> photographs;
    for (const auto& mark : GetMarkedPoints())
        if (auto photograph = PhotoOfKind(*mark, kind))
            photographs.push_back(std::move(photograph));
    return photographs;
}

int ObjectPoint::CountPhotos(PhotoKind kind) const
{
    return markedPoints.Count([&](const MarkedPoint& mark) { return PhotoOfKind(mark, kind) != nullptr; });
}

std::string ObjectPoint::FormatPhotoList(std::span<const std::shared_ptr<Photograph>> photographs)
{
    std::string list;
    for (const auto& photograph : photographs)
        list += fmt::format("{}{}", list.empty() ? "" : ",", photograph->GetNumber());
    return list;
}

bool ObjectPoint::IsLocatable(bool processedStationsOnly) const
{
    const auto givesRay = [&](const MarkedPoint& mark) {
        const auto photograph = mark.GetPhotograph();
        return photograph && photograph->IsOriented() &&
               (!processedStationsOnly || photograph->GetCameraStation()->IsProcessed());
    };
    // This is a cheap test that intersects nothing. It does not ask for photographs of good
    // status, as the intersection does, so a true result does not promise that GetApproximation()
    // finds a position.
    return processedMark || isControl || markedPoints.Count(givesRay) > 1;
}

int ObjectPoint::CompareById(const ObjectPoint& first, const ObjectPoint& second)
{
    return CompareDescending(first.id, second.id);
}

int ObjectPoint::CompareByPhotoCount(const ObjectPoint& first, const ObjectPoint& second)
{
    return CompareDescending(first.CountPhotos(PhotoKind::WithStation), second.CountPhotos(PhotoKind::WithStation));
}

int ObjectPoint::CompareByIntersectionError(const ObjectPoint& first, const ObjectPoint& second)
{
    // Points whose rays do not meet have the error -1 and so come last, behind control points with
    // 0.
    return CompareDescending(first.GetIntersectionError(), second.GetIntersectionError());
}

int ObjectPoint::CompareByRayAngle(const ObjectPoint& first, const ObjectPoint& second)
{
    // The keys are whole degrees, so 45.2 and 45.9 count as equal.
    return CompareDescending(first.RayAngle(), second.RayAngle());
}

void ObjectPoint::RecordState()
{
    if (changeAgent)
        RecordChange<ObjectPointStateChange>(changeAgent, SharedFrom(*this));
}

void ObjectPoint::RestoreState(const State& saved)
{
    // The present state is recorded before it is overwritten, which is what makes the restoring
    // itself undoable.
    RecordState();
    position = saved.position;
    hasApproximation = saved.hasApproximation;
    processedMark = saved.processedMark;
    status = saved.status;
    ForgetQuality();
    NotifyChange(ObjectPointRegChng(ObjectPointRegChng::Kind::ApproximationCleared));
}

void ObjectPoint::SetControl(bool control, std::shared_ptr<GeomPoint> definition)
{
    if (changeAgent) {
        // The state goes first because the position may be overwritten below. Taken back in
        // reverse order, the control definition returns first and the saved position is then put
        // over whatever that left behind.
        RecordState();
        RecordChange<ControlChange>(changeAgent, SharedFrom(*this));
    }
    isControl = control;
    controlPoint = std::move(definition);
    // A control point without a definition keeps its present coordinates, which count as an
    // approximation from now on.
    if (isControl && controlPoint)
        position.setValues(controlPoint->GetPosition());
    hasApproximation = hasApproximation || isControl;
    ForgetQuality();
    NotifyChange(ObjectPointRegChng(ObjectPointRegChng::Kind::ControlSet));
}

void ObjectPoint::storeTo(ArchiveWriter& archive) const
{
    // The order of the fields is the file format and must match loadFrom. A new field needs a
    // higher version here and a version test there. The marks, the label flag and the cached
    // measures are not written.
    archive.WriteVersion(currentVersion);
    position.storeTo(archive);
    archive.WriteBool(isControl);
    archive.WriteInt(transformUseCount);
    archive.WriteBool(hasApproximation);
    archive.WriteEnum(status);
    archive.WriteInt(id);
    archive.WriteBool(processedMark);
    archive.WriteObject(controlPoint.get());
}

void ObjectPoint::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked(ClassName(), 1.0, currentVersion);
    position.loadFrom(archive);
    // Versions before 1.2 hold one more number here. It is read and dropped to keep the following
    // fields in step.
    if (version < 1.2)
        archive.ReadInt();
    isControl = archive.ReadBool();
    transformUseCount = archive.ReadInt();
    hasApproximation = archive.ReadBool();
    status = archive.ReadEnum(AuditStatus::Unused, AuditStatus::Good);
    // Each later version added one field at the end, and a field that the file lacks keeps the
    // value it had before loading. A 1.1 file, for example, brings an id but neither a processed
    // mark nor a control definition.
    if (version > 1.0)
        id = archive.ReadInt();
    if (version > 1.1)
        processedMark = archive.ReadBool();
    if (version > 1.2)
        controlPoint = archive.ReadObject<GeomPoint>();

    // The checks wait until all fields are read, as the last one compares two of them.
    RequireInFile(position.isFinite(), "a finite position");
    RequireInFile(std::in_range<std::int16_t>(transformUseCount), "a plausible use count");
    // ComputeApproximation() asserts the same rule, so a file that breaks it is refused here.
    RequireInFile(hasApproximation || !processedMark, "a position for a processed point");
}

} // namespace quintor
