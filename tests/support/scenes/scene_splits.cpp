/*
 * Cuts the marks of a synthetic scene into two groups of photographs that share no points but
 * chosen ties. TiedBlocks runs the whole path: PointsOnAll picks the ties, MarkOnlyOn strips their
 * marks from other photographs, and SplitIntoBlocks renumbers what else the blocks share. The
 * functions change copies, so one arc can be cut in several ways.
 */
#include "support/scenes/scene_splits.h"

#include "core/angles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace quintor {

Scene SplitIntoBlocks(const Scene& scene, int firstOfSecond, const std::vector<int>& ties)
{
    std::map<int, std::set<bool>> sides; // Of each point: whether it is marked on the second block, the first, or both.
    for (const SceneMark& mark : scene.marks)
        sides[mark.point].insert(mark.photo >= firstOfSecond);

    Scene split = scene;
    std::map<int, int> renumbered;
    // With 200 points, the lowest shared point that is no tie becomes 200 on the second block and
    // the next 201. A point seen on one side keeps its number.
    for (const auto& [point, onSides] : sides)
        if (onSides.size() == 2 && std::ranges::find(ties, point) == ties.end())
            renumbered[point] = split.pointCount++;
    for (SceneMark& mark : split.marks)
        if (mark.photo >= firstOfSecond && renumbered.contains(mark.point))
            mark.point = renumbered[mark.point];
    return split;
}

std::vector<int> PointsOnAll(const Scene& scene, const std::vector<int>& photos, int count)
{
    std::vector<int> found;
    // Fewer than `count` points come back if the scene runs out of them.
    for (int point = 0; point < scene.pointCount && std::ssize(found) < count; ++point) {
        const auto isMarked = [&](int photo) {
            return std::ranges::any_of(
                scene.marks, [&](const SceneMark& mark) { return mark.point == point && mark.photo == photo; });
        };
        if (std::ranges::all_of(photos, isMarked))
            found.push_back(point);
    }
    return found;
}

Scene MarkOnlyOn(const Scene& scene, const std::vector<int>& points, const std::vector<int>& photos)
{
    Scene kept = scene;
    std::erase_if(kept.marks, [&](const SceneMark& mark) {
        return std::ranges::find(points, mark.point) != points.end() &&
               std::ranges::find(photos, mark.photo) == photos.end();
    });
    return kept;
}

SceneOptions ArcOfEleven(unsigned errorSeed)
{
    std::vector<Point3DDouble> viewpoints;
    for (int i = 0; i < 11; ++i) {
        // The azimuths run from -20 to -20 + 9 * 10 = 70 degrees.
        const double azimuth = (-20.0 + 9.0 * i) * DegToRad;
        viewpoints.emplace_back(std::sin(azimuth), -std::cos(azimuth), i % 2 == 0 ? 0.1 : 0.25);
    }
    return {.points = 200,
            .marksPerPoint = 7,
            .noise = 0.5,
            .positionError = 0.05,
            .angleError = 5.0,
            .viewpoints = viewpoints,
            .errorSeed = errorSeed};
}

Scene TiedBlocks(const Scene& arc, int count, const std::vector<int>& photos)
{
    // Ties are picked on the uncut arc: after a split, no point would be left on photographs of
    // both blocks.
    const std::vector<int> ties = PointsOnAll(arc, photos, count);
    return SplitIntoBlocks(MarkOnlyOn(arc, ties, photos), 6, ties);
}

} // namespace quintor
