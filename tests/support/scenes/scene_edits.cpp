/*
 * Thins the marks of a scene while keeping its numbering consistent. KeepOnPhoto and
 * TiedByFewPoints remove marks and then let DropUnmarkedPoints close the gaps in the point
 * numbers, so point numbers taken before either call may be stale after it. PointsToResect changes
 * nothing; its result can serve as the list for KeepOnPhoto.
 */
#include "support/scenes/scene_edits.h"

#include <algorithm>
#include <map>

namespace quintor {
namespace {

/// Drops the points that no mark shows, and numbers the others down, in the marks, lines, surfaces and control points.
void DropUnmarkedPoints(Scene& scene)
{
    // First -1 means unmarked and 0 marked, then each 0 becomes the next free number. With five
    // points and marks on 0, 2 and 4 the list goes from 0 -1 0 -1 0 to 0 -1 1 -1 2.
    std::vector<int> newNumber(scene.pointCount, -1);
    for (const SceneMark& mark : scene.marks)
        newNumber[mark.point] = 0;
    int next = 0;
    for (int& number : newNumber)
        if (number == 0)
            number = next++;
    scene.pointCount = next;
    for (SceneMark& mark : scene.marks)
        mark.point = newNumber[mark.point];

    const auto renumber = [&](auto& features) {
        // A line or surface goes as a whole when one of its points is dropped. This must come
        // before renumbering, because newNumber is indexed by old numbers.
        std::erase_if(features, [&](const auto& feature) {
            return std::ranges::any_of(feature, [&](int point) { return newNumber[point] < 0; });
        });
        for (auto& feature : features)
            for (int& point : feature)
                point = newNumber[point];
    };
    renumber(scene.lines);
    renumber(scene.surfaces);
    std::map<int, Point3DDouble> control;
    for (const auto& [point, position] : scene.controlPoints)
        if (newNumber[point] >= 0)
            control[newNumber[point]] = position;
    scene.controlPoints = std::move(control);
}

} // namespace

std::vector<std::vector<int>> PhotosOfPoints(const Scene& scene)
{
    std::vector<std::vector<int>> photos(scene.pointCount);
    for (const SceneMark& mark : scene.marks)
        photos[mark.point].push_back(mark.photo);
    for (std::vector<int>& list : photos)
        std::ranges::sort(list);
    return photos;
}

void KeepOnPhoto(Scene& scene, int photo, const std::vector<int>& points)
{
    std::erase_if(scene.marks, [&](const SceneMark& mark) {
        return mark.photo == photo && !std::ranges::count(points, mark.point);
    });
    DropUnmarkedPoints(scene);
}

std::vector<int> PointsToResect(const Scene& scene, int photo, int count, int otherRays, int mostShared)
{
    const std::vector<std::vector<int>> photosOf = PhotosOfPoints(scene);
    std::vector<int> candidates;
    // The list includes the photograph itself, hence the strict comparison: with otherRays 2 a
    // point needs three photographs.
    for (int point = 0; point < scene.pointCount; ++point)
        if (std::ranges::count(photosOf[point], photo) && std::ssize(photosOf[point]) > otherRays)
            candidates.push_back(point);

    std::vector<int> shared(scene.photos.size());
    std::vector<int> chosen;
    while (std::ssize(chosen) < count) {
        // The most that one other photograph would then share, and the sum over the others that the point is on.
        const auto after = [&](int point) {
            std::pair<int, int> most;
            for (const int other : photosOf[point]) {
                if (other != photo)
                    most = {std::max(most.first, shared[other] + 1), most.second + shared[other] + 1};
            }
            return most;
        };
        // Pairs compare by the maximum first, then by the sum. If two others share 1 and 0 points
        // so far, a point on both scores (2, 3) and one on the first alone (2, 2), which wins.
        // Equal scores go to the lowest point number.
        const auto best = std::ranges::min_element(candidates, std::less(), after);
        // The best candidate has the smallest maximum, so if it breaks the limit all the rest do
        // too, and fewer than count points come back.
        if (best == candidates.end() || after(*best).first > mostShared)
            break;
        for (const int other : photosOf[*best])
            ++shared[other];
        chosen.push_back(*best);
        candidates.erase(best);
    }
    std::ranges::sort(chosen);
    return chosen;
}

// Works greedily in point order: what earlier points used up decides which photographs later ones
// may keep.
Scene TiedByFewPoints(const Scene& scene, int leastRays, int mostRays, int mostShared)
{
    const std::size_t photoCount = scene.photos.size();
    std::vector<std::vector<int>> shared(photoCount, std::vector<int>(photoCount));
    std::vector<int> marksKept(photoCount);
    std::vector<std::vector<int>> kept(scene.pointCount);
    const std::vector<std::vector<int>> photosOf = PhotosOfPoints(scene);
    for (int point = 0; point < scene.pointCount; ++point) {
        std::vector<int> candidates = photosOf[point];
        // Photographs with equally many marks stay in ascending order, which makes the outcome
        // repeatable.
        std::ranges::stable_sort(candidates, std::less(), [&](int photo) { return marksKept[photo]; });
        std::vector<int>& taken = kept[point];
        // A photograph is tested against those already taken for this point. With mostShared 1,
        // and photographs 0 and 1 sharing a point already, a point on 0, 1 and 2 takes 2, then 0,
        // and refuses 1.
        for (const int photo : candidates)
            if (std::ssize(taken) < mostRays &&
                std::ranges::all_of(taken, [&](int other) { return shared[photo][other] < mostShared; }))
                taken.push_back(photo);
        // Clearing before the counts are raised means a dropped point uses up nobody's share, and
        // its empty list removes all its marks below.
        if (std::ssize(taken) < leastRays) {
            taken.clear();
            continue;
        }
        for (const int photo : taken) {
            ++marksKept[photo];
            for (const int other : taken)
                if (other != photo)
                    ++shared[photo][other];
        }
    }

    Scene thinned = scene;
    std::erase_if(thinned.marks,
                  [&](const SceneMark& mark) { return !std::ranges::count(kept[mark.point], mark.photo); });
    DropUnmarkedPoints(thinned);
    return thinned;
}

} // namespace quintor
