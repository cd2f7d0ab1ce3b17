/*
 * Keeps a project's photographs numbered, finds them by number, path or content, and hands the
 * change agent on to them. A photograph gets its number and agent before it is appended, so
 * dependents told of its arrival find both set. Removal goes the other way: out of the list, then
 * detached, and last the undo list is emptied. The searches for one photograph return the first
 * match in list order, or null.
 */
#include "model/photos/photo_collection.h"

#include "model/features/feature.h"
#include "model/points/object_point.h"

#include <algorithm>

namespace quintor {

namespace {

constexpr double currentVersion = 1.1;

template <class Test>
std::shared_ptr<Photograph> FindFirst(const PhotoCollection& photographs, Test test)
{
    const auto found = std::ranges::find_if(photographs, [&](const auto& photograph) { return test(*photograph); });
    return found == photographs.end() ? nullptr : *found;
}

} // namespace

void PhotoCollection::AddPhotograph(const std::shared_ptr<Photograph>& photograph)
{
    AssignNextNumber(*photograph);
    photograph->SetChangeAgent(photographsAgent);
    Append(photograph);
}

void PhotoCollection::AssignNextNumber(Photograph& photograph) const
{
    // Starting from 0 gives the first photograph number 1. Gaps are not filled: after 1, 2 and 5
    // comes 6. If 5 is removed first, the next is 3.
    int highest = 0;
    for (const auto& other : *this)
        highest = std::max(highest, other->GetNumber());
    photograph.SetNumber(highest + 1);
}

void PhotoCollection::RemovePhotograph(const Photograph& photograph)
{
    // Null means that the photograph was not in the collection; the undo list is then left as it
    // is.
    const auto removed = RemoveObject(&photograph);
    if (!removed)
        return;
    removed->Detach();
    // Undo could bring back only the points that went, or marks of a photograph that is gone.
    if (photographsAgent)
        photographsAgent->ClearChanges();
}

std::shared_ptr<Photograph> PhotoCollection::FindPhotographByNumber(int number) const
{
    return FindFirst(*this, [&](const Photograph& photograph) { return photograph.GetNumber() == number; });
}

std::shared_ptr<Photograph> PhotoCollection::FindPhotographByPath(const std::filesystem::path& path) const
{
    // Paths are compared as written, without asking the file system, so "a/b.jpg" and "a/./b.jpg"
    // count as different.
    return FindFirst(*this, [&](const Photograph& photograph) { return photograph.GetFileName() == path; });
}

int PhotoCollection::CountPhotosWithStations(bool goodOnly) const
{
    return static_cast<int>(std::ranges::count_if(*this, [&](const auto& photograph) {
        return photograph->GetCameraStation() && (!goodOnly || photograph->GetStatus() == AuditStatus::Good);
    }));
}

std::vector<std::shared_ptr<Photograph>> PhotoCollection::GetPhotosShowingSurface(const SurfaceElement& surface) const
{
    // A copy of the list, so erasing from it leaves the collection as it is.
    auto showing = Elements();
    std::erase_if(showing, [&](const auto& photograph) { return !surface.AppearsOnPhoto(*photograph); });
    return showing;
}

std::shared_ptr<Photograph> PhotoCollection::FindPhotographShowingBoth(const ObjectPoint& a, const ObjectPoint& b) const
{
    return FindFirst(*this, [&](const Photograph& photograph) {
        return a.GetMarkedPointOnPhoto(photograph) && b.GetMarkedPointOnPhoto(photograph);
    });
}

void PhotoCollection::ReplaceObjectPoint(const ObjectPoint& oldPoint,
                                         const std::shared_ptr<ObjectPoint>& newPoint) const
{
    // Its last mark may be all that holds the point.
    const auto keptAlive = oldPoint.shared_from_this();
    for (const auto& photograph : *this)
        photograph->ReplaceObjectPoint(oldPoint, newPoint);
}

void PhotoCollection::SetChangeAgent(ChangeAgent* agent)
{
    // Kept as well as passed on, because AddPhotograph gives it to later arrivals and
    // RemovePhotograph clears its changes.
    photographsAgent = agent;
    for (const auto& photograph : *this)
        photograph->SetChangeAgent(agent);
}

void PhotoCollection::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(currentVersion);
    ChangableCollection::storeTo(archive);
}

void PhotoCollection::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked("PhotoCollection", 1.0, currentVersion);
    ChangableCollection::loadFrom(archive);
    // Photographs from version 1.0 are numbered by their place, so three of them get 1, 2 and 3.
    // The list must have been loaded by then.
    if (version < 1.1) {
        int number = 0;
        for (const auto& photograph : *this)
            photograph->SetNumber(++number);
    }
}

} // namespace quintor
