// The operations of Project that count, measure and classify its photographs and points.

#include "core/progress.h"
#include "core/texts/model_texts.h"
#include "model/cameras/camera.h"
#include "model/layout/camera_layout.h"
#include "model/project/pass_members.h"
#include "model/project/project.h"
#include "model/transforms/basic_affine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quintor {

namespace {

// Returned for a project without photographs, where a Tally that took no value would give
// Statistic().
constexpr Statistic allZero{0, 0, 0};

/// Collects values, none of them negative, for a Statistic.
class Tally {
public:
    void Add(double value)
    {
        // The first value replaces both starting limits. Starting the maximum at 0 works because
        // no value is negative.
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
        sum += value;
        ++count;
    }

    // The fraction of the average is dropped by Whole: 3 and 4 average 3.5 and give 3. Without a
    // value the minimum would still be infinite, hence the test of the count.
    Statistic Truncated() const { return count > 0 ? WithAverage(sum / count) : Statistic(); }
    /// The average is rounded, a half downwards.
    Statistic Rounded() const { return RoundedOver(count); }
    // The divisor may exceed the number of values added, so that elements left out of the minimum
    // and maximum still lower the average. It must not be zero once a value has been added.
    Statistic RoundedOver(int divisor) const
    {
        // An average of 2.5 becomes ceil(2.0) = 2, and 2.6 becomes ceil(2.1) = 3.
        return count > 0 ? WithAverage(std::ceil(sum / divisor - 0.5)) : Statistic();
    }

private:
    // Converting a double beyond the range of int is undefined, so larger values are first cut to
    // the highest int.
    static int Whole(double value) { return static_cast<int>(std::fmin(value, std::numeric_limits<int>::max())); }
    Statistic WithAverage(double average) const { return {Whole(minimum), Whole(maximum), Whole(average)}; }

    double minimum = std::numeric_limits<double>::infinity();
    double maximum = 0.0;
    double sum = 0.0;
    int count = 0;
};

template <class T, class Action>
void ForEachInStage(Text title, const ChangableCollection<T>& collection, Action action)
{
    // An empty collection opens no progress stage at all.
    if (collection.IsEmpty())
        return;
    Progress progress(title, 1, collection.Count());
    int step = 0;
    for (const auto& element : collection) {
        progress.Step(++step);
        action(*element);
    }
}

template <class T, class Test>
int CountIf(const ChangableCollection<T>& collection, Test test)
{
    return static_cast<int>(std::ranges::count_if(collection, [&](const auto& element) { return test(*element); }));
}

template <class T>
void ResetToGood(const ChangableCollection<T>& collection, AuditStatus status)
{
    // Elements with another status are left alone, so resetting Weak does not bring back Unused
    // ones.
    for (const auto& element : collection)
        if (element->GetStatus() == status)
            element->SetStatus(AuditStatus::Good);
}

template <class T>
int CountWithStatus(const ChangableCollection<T>& collection, AuditStatus status)
{
    return CountIf(collection, [&](const T& element) { return element.GetStatus() == status; });
}

bool IsOnPhotoWithStation(const ObjectPoint& point)
{
    return point.CountPhotos(PhotoKind::WithStation) > 0;
}

bool IsSetAside(const Photograph& photograph, const std::vector<int>& setAside)
{
    // The binary search needs the numbers in ascending order; an unsorted list would miss
    // photographs without any error.
    return std::ranges::binary_search(setAside, photograph.GetNumber());
}

/// The photographs of the point's marks, but for those set aside.
int CountRays(const ObjectPoint& point, const std::vector<int>& setAside)
{
    if (setAside.empty())
        return point.CountPhotos();
    return static_cast<int>(std::ranges::count_if(
        point.GetPhotos(), [&](const auto& photograph) { return !IsSetAside(*photograph, setAside); }));
}

template <class Measure>
Classification ClassifyPhotos(Text title, const PhotoCollection& photographs, int badThreshold, int weakThreshold,
                              const std::vector<int>& setAside, Measure measure)
{
    Tally tally;
    int weakCount = 0;
    ForEachInStage(title, photographs, [&](Photograph& photograph) {
        // A photograph set aside enters neither the statistic nor the weak count, and keeps its
        // status.
        if (IsSetAside(photograph, setAside))
            return;
        const int value = measure(photograph);
        tally.Add(value);
        // Both thresholds are inclusive. With 3 and 6, a value of 3 makes the photograph Unused, 5
        // makes it Weak and 7 leaves its status as it is. An Unused photograph with a value of 5
        // stays Unused and uncounted, while one that was already Weak is counted again.
        if (value <= badThreshold) {
            photograph.SetStatus(AuditStatus::Unused);
        } else if (value <= weakThreshold && photograph.GetStatus() != AuditStatus::Unused) {
            photograph.SetStatus(AuditStatus::Weak);
            ++weakCount;
        }
    });
    return {tally.Truncated(), weakCount};
}

/// A negative measure means that the point has none.
template <class Measure, class Test>
Classification ClassifyPoints(Text title, const ObjectPointCollection& points, Measure measure, Test isWeak)
{
    Tally tally;
    int weakCount = 0;
    ForEachInStage(title, points, [&](ObjectPoint& point) {
        const double value = measure(point);
        // Returning before the tally keeps the negative marker out of the minimum and the average.
        if (value < 0.0) {
            point.SetStatus(AuditStatus::Unused);
            return;
        }
        tally.Add(value);
        // Only a Good point is lowered and counted, so unlike in ClassifyPhotos the weak count
        // leaves out points that were Weak before.
        if (isWeak(value) && point.GetStatus() == AuditStatus::Good) {
            point.SetStatus(AuditStatus::Weak);
            ++weakCount;
        }
    });
    return {tally.Truncated(), weakCount};
}

/// Multiplies first: 29 / 100 * 100 falls just short of 29.
double Percent(double part, double whole)
{
    // The whole must not be zero; callers test for that first.
    return part * 100.0 / whole;
}

/// The factor beyond which the layout's shape and the points do not describe the same object.
constexpr double disagreement = 10.0;

/// Where the points that can be located are, or where their rays meet. Asking neither places a point nor makes it
/// unused.
std::vector<Point3DDouble> LocatedPositions(const ObjectPointCollection& points)
{
    std::vector<Point3DDouble> located;
    for (const auto& point : points) {
        // A processed or control point gives its own position. Any other point is asked where its
        // rays meet, and is left out when they give no answer.
        if (point->IsProcessed() || point->IsControlPoint())
            located.push_back(point->GetPosition().values());
        else if (const auto meeting = point->GetRayMeeting())
            located.push_back(meeting->position);
    }
    return located;
}

/// The diagonal of the box that holds the middle 80 % of the positions along each axis.
double CoreDiagonal(const std::vector<Point3DDouble>& positions)
{
    if (positions.empty())
        return 0.0;
    // The division drops the remainder: 25 positions lose 2 at each end, and fewer than 10 lose
    // none.
    const auto trimmed = static_cast<std::ptrdiff_t>(positions.size() / 10);
    Point3DDouble size;
    std::vector<double> values(positions.size());
    // Each axis is trimmed on its own, so a position far out along one axis still counts along the
    // others. The values are filled in anew each time because the selection below reorders them.
    for (int axis = 1; axis <= 3; ++axis) {
        std::ranges::transform(positions, values.begin(), [axis](const Point3DDouble& p) { return p.element(axis); });
        const auto low = values.begin() + trimmed;
        const auto high = values.end() - 1 - trimmed;
        std::ranges::nth_element(values, low);
        // Copied before the second selection, which may move another value to this place.
        const double lowest = *low;
        std::nth_element(low, high, values.end()); // Among those from the lowest up.
        size.element(axis) = *high - lowest;
    }
    return size.length();
}

/// Whether the mark shows a point that the pass takes.
bool ShowsMember(const MarkedPoint& mark, PassMembers members)
{
    // A mark without an object point counts as showing no member.
    const auto& point = mark.GetObjectPoint();
    return point && TakesPart(point->GetStatus(), members);
}

/// Leaves the photograph out of the pass, and every point of it that is then left without an angle between rays. True
/// when a point was.
bool LeaveOut(Photograph& photograph, PassMembers members)
{
    photograph.SetStatus(StatusLeftOutOf(members)); // Its points forget the angles that it gave them.
    bool pointsLeft = false;
    for (const auto& mark : photograph.GetMarkedPoints()) {
        const auto& point = mark->GetObjectPoint();
        // A negative angle means that the remaining rays form none. Asking ShowsMember first
        // passes over points that take no part in the pass.
        if (ShowsMember(*mark, members) && Project::GetPointAngle(*point) < 0) {
            point->SetStatus(StatusLeftOutOf(members));
            pointsLeft = true;
        }
    }
    return pointsLeft;
}

/// Groups the photographs of the pass into blocks, each a list of indices into `taking`, in the order of their first
/// photographs. Any point that two photographs share ties them: whether the ties fix what they join is the
/// adjustment's to find, from the geometry.
std::vector<std::vector<int>> FindBlocks(const std::vector<Photograph*>& taking, PassMembers members)
{
    // A union-find over indices into taking: each entry leads towards the root of its block, and a
    // root leads to itself.
    std::vector<int> root(taking.size());
    std::iota(root.begin(), root.end(), 0);
    const auto rootOf = [&](int i) {
        // Each step also links the entry to its grandparent, which shortens the path for later
        // lookups.
        while (root[i] != i)
            i = root[i] = root[root[i]];
        return i;
    };
    // Each point ties the photographs that show it to the first of them.
    std::unordered_map<const ObjectPoint*, int> firstPhotoOf;
    for (int i = 0; i < std::ssize(taking); ++i) {
        for (const auto& mark : taking[i]->GetMarkedPoints()) {
            if (!ShowsMember(*mark, members))
                continue;
            // try_emplace leaves an existing entry as it is, so the map keeps the first photograph
            // of each point.
            const auto [first, isNew] = firstPhotoOf.try_emplace(mark->GetObjectPoint().get(), i);
            if (!isNew) {
                // The braces matter: this form of minmax returns values, while the one with two
                // arguments would return references to temporaries that are gone after the line.
                const auto [lower, higher] = std::minmax({rootOf(first->second), rootOf(i)});
                // The lower index becomes the root, so a root is the first photograph of its
                // block. If one point ties 0 to 2 and another ties 2 to 3, both 2 and 3 end at
                // root 0, and 1 stays a block of its own.
                root[higher] = lower;
            }
        }
    }

    std::vector<std::vector<int>> blocks;
    std::vector<int> blockOfRoot(taking.size(), -1);
    for (int i = 0; i < std::ssize(taking); ++i) {
        // A reference, so that the number given to a new block is stored for the later photographs
        // with the same root. As i rises, the indices within a block are ascending.
        int& block = blockOfRoot[rootOf(i)];
        if (block < 0) {
            block = static_cast<int>(blocks.size());
            blocks.emplace_back();
        }
        blocks[block].push_back(i);
    }
    return blocks;
}

int CountControlPoints(const std::vector<Photograph*>& taking, const std::vector<int>& block, PassMembers members)
{
    // A set, because a control point shown on several photographs of the block counts once.
    std::unordered_set<const ObjectPoint*> control;
    for (const int i : block)
        for (const auto& mark : taking[i]->GetMarkedPoints())
            if (ShowsMember(*mark, members) && mark->GetObjectPoint()->IsControlPoint())
                control.insert(mark->GetObjectPoint().get());
    return static_cast<int>(control.size());
}

/// The photographs of the pass that lie outside the blocks that it can place; see ClassifyPhotosByUsablePoints.
std::vector<Photograph*> PhotosOutsidePlacedBlocks(const PhotoCollection& photographs, PassMembers members)
{
    std::vector<Photograph*> taking;
    for (const auto& photograph : photographs)
        if (TakesPart(photograph->GetStatus(), members))
            taking.push_back(photograph.get());
    const std::vector<std::vector<int>> blocks = FindBlocks(taking, members);

    std::vector<bool> placed(blocks.size());
    bool anyPlaced = false;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // Each block is judged by its own control points, so several can be placed at once.
        placed[b] = CountControlPoints(taking, blocks[b], members) >= controlPointsToPlaceModel;
        anyPlaced = anyPlaced || placed[b];
    }
    // Without a block that has enough control points, the largest one is kept so that the pass
    // does not lose all its photographs.
    if (!anyPlaced && !blocks.empty()) {
        // The first of equal blocks, which holds the photograph of the lowest number among them.
        const auto largest =
            std::ranges::max_element(blocks, std::less(), [](const auto& block) { return block.size(); });
        placed[largest - blocks.begin()] = true;
    }

    std::vector<Photograph*> outside;
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (!placed[b])
            for (const int i : blocks[b])
                outside.push_back(taking[i]);
    return outside;
}

double Tightness(const ObjectPoint& point, double objectSize)
{
    const double miss = point.GetIntersectionError();
    // A miss of 0.02 on an object of size 4 gives 0.5 percent. The -1 stands for a point without a
    // miss or an object without a size, which ClassifyPoints takes as no measure.
    return miss >= 0.0 && objectSize > 0.0 ? Percent(miss, objectSize) : -1.0;
}

} // namespace

void Project::ResetWeakToGood()
{
    // The classifications below set Weak and Unused but do not return a status to Good, so results
    // of an earlier run stay until they are reset.
    ResetToGood(*objectPoints, AuditStatus::Weak);
    ResetToGood(photoCollection, AuditStatus::Weak);
}

void Project::ResetUnusedToGood()
{
    ResetToGood(*objectPoints, AuditStatus::Unused);
    ResetToGood(photoCollection, AuditStatus::Unused);
}

void Project::MarkUnorientedPhotosUnused()
{
    for (const auto& photograph : photoCollection)
        if (!photograph->IsOriented())
            photograph->SetStatus(AuditStatus::Unused);
}

Classification Project::ClassifyPhotosByPoints(int badThreshold, int weakThreshold, const std::vector<int>& setAside)
{
    if (photoCollection.IsEmpty())
        return {allZero};
    return ClassifyPhotos(texts::pointsStage, photoCollection, badThreshold, weakThreshold, setAside,
                          [](const Photograph& photograph) { return photograph.GetMarkedPoints().Count(); });
}

Classification Project::ClassifyPhotosByCoverage(int badThreshold, int weakThreshold, const std::vector<int>& setAside)
{
    // An empty collection needs no case of its own: ClassifyPhotos then gives Statistic() and a
    // weak count of 0.
    return ClassifyPhotos(texts::coverageStage, photoCollection, badThreshold, weakThreshold, setAside,
                          [](const Photograph& photograph) { return photograph.GetMarkCoverage(); });
}

FewRayCounts Project::CountFewRayPoints(bool mark, const std::vector<int>& setAside)
{
    FewRayCounts counts;
    // The whole for the percentages: points with at least one photograph that has a station and is
    // not set aside.
    const int total = CountIf(*objectPoints, [&](const ObjectPoint& point) {
        return std::ranges::any_of(point.GetPhotos(PhotoKind::WithStation),
                                   [&](const auto& photograph) { return !IsSetAside(*photograph, setAside); });
    });
    // Avoids dividing by zero below, and leaves every status unchanged.
    if (total == 0)
        return counts;

    ForEachInStage(texts::rayCountStage, *objectPoints, [&](ObjectPoint& point) {
        const int rays = CountRays(point, setAside);
        if (rays == 1)
            ++counts.oneRayCount;
        if (rays == 2)
            ++counts.twoRayCount;
        // Must come before the marking, after which the point would already be Weak.
        if (rays == 2 && point.GetStatus() != AuditStatus::Weak)
            ++counts.newlyWeakCount;
        // Two rays make a point Weak, one or none makes it Unused. A point that is Unused already
        // is not raised to Weak by having two rays.
        if (mark && rays <= 2 && point.GetStatus() != AuditStatus::Unused)
            point.SetStatus(rays == 2 ? AuditStatus::Weak : AuditStatus::Unused);
    });
    // The fraction is dropped: 1 of 3 gives 33.
    counts.oneRayPercent = static_cast<int>(Percent(counts.oneRayCount, total));
    counts.twoRayPercent = static_cast<int>(Percent(counts.twoRayCount, total));
    return counts;
}

std::vector<int> Project::ClassifyPhotosByUsablePoints(int badThreshold, PassMembers members)
{
    const auto showsMember = [&](const MarkedPoint& mark) { return ShowsMember(mark, members); };
    // Leaving one photograph out can leave one that came before it with too few points.
    for (bool pointsLeft = true; pointsLeft;) {
        pointsLeft = false;
        // The threshold is inclusive. LeaveOut stands first in the || because it must run even
        // when an earlier photograph has already set pointsLeft; the other order would skip it.
        for (const auto& photograph : photoCollection)
            if (TakesPart(photograph->GetStatus(), members) &&
                CountIf(photograph->GetMarkedPoints(), showsMember) <= badThreshold)
                pointsLeft = LeaveOut(*photograph, members) || pointsLeft;
    }
    // No point ties a block to another, so leaving one out takes nothing from those that stay.
    std::vector<int> apart;
    // The list is complete before the first photograph is left out, so the status changes do not
    // affect the grouping. Photographs dropped in the loop above are not reported in the result.
    for (Photograph* photograph : PhotosOutsidePlacedBlocks(photoCollection, members)) {
        apart.push_back(photograph->GetNumber());
        LeaveOut(*photograph, members);
    }
    // The photographs arrive block by block, for example 1 and 4 and then 2 and 3. Sorting makes
    // the result fit for use as a setAside list, which is searched by halves.
    std::ranges::sort(apart);
    return apart;
}

Classification Project::GetAngleStats(int weakThreshold)
{
    // Besides measuring, this changes statuses: a point without an angle becomes Unused, and a
    // Good one at or below the threshold becomes Weak.
    return ClassifyPoints(texts::anglesStage, *objectPoints, GetPointAngle,
                          [&](double angle) { return angle <= weakThreshold; });
}

Classification Project::GetTightnessStats(double weakThreshold)
{
    // Without a size no point can be judged, which must not count against it.
    const double size = GetObjectSize();
    if (size <= 0.0)
        return {};
    // Here a high value is the weak one, the reverse of the angles, since the percentage grows
    // with the miss.
    return ClassifyPoints(
        texts::tightnessStage, *objectPoints, [&](const ObjectPoint& point) { return Tightness(point, size); },
        [&](double percent) { return percent >= weakThreshold; });
}

Statistic Project::GetRaysPerPointStats(const std::vector<int>& setAside) const
{
    Tally tally;
    int onlySetAside = 0;
    ForEachInStage(texts::rayCountStage, *objectPoints, [&](const ObjectPoint& point) {
        if (const int rays = CountRays(point, setAside); rays > 0)
            tally.Add(rays);
        else if (point.CountPhotos() > 0)
            ++onlySetAside;
    });
    // Points on no photograph lower the average but not the minimum; those seen only on
    // photographs set aside count in neither. Rays of 3 and 2, one point on no photograph and one
    // only set aside give 5 / (4 - 1), rounded to 2, with a minimum of 2.
    return tally.RoundedOver(objectPoints->Count() - onlySetAside);
}

Statistic Project::GetFiducialsPerPhotoStats(const std::vector<int>& setAside) const
{
    Tally tally;
    for (const auto& photograph : photoCollection) {
        if (!photograph->UsesFiducials() || IsSetAside(*photograph, setAside))
            continue;
        const auto fiducials = static_cast<double>(photograph->GetCamera()->GetFiducials().size());
        // Six marks for eight fiducials give 75. A camera that defines no fiducials counts as
        // complete, which also avoids dividing by zero.
        tally.Add(fiducials > 0.0 ? Percent(photograph->CountFiducialMarks(), fiducials) : 100.0);
    }
    return tally.Rounded();
}

Statistic Project::GetProcessedPointsPerPhotoStats() const
{
    if (photoCollection.IsEmpty())
        return allZero;
    Tally tally;
    ForEachInStage(texts::pointsStage, photoCollection, [&](const Photograph& photograph) {
        if (photograph.GetStatus() == AuditStatus::Unused)
            return;
        // A photograph without Good points adds a 0 and so lowers the average, unlike an Unused
        // one. Each mark must have its object point here.
        tally.Add(CountIf(photograph.GetMarkedPoints(), [](const MarkedPoint& mark) {
            return mark.GetObjectPoint()->GetStatus() == AuditStatus::Good;
        }));
    });
    return tally.Truncated();
}

ProjectStatusCounts Project::CountByStatus() const
{
    // An Unused point on no photograph with a station is left out, so the three point counts can
    // add up to less than the number of points.
    const auto countsAsUnused = [](const ObjectPoint& point) {
        return point.GetStatus() == AuditStatus::Unused && IsOnPhotoWithStation(point);
    };
    return {.points = {.good = CountWithStatus(*objectPoints, AuditStatus::Good),
                       .weak = CountWithStatus(*objectPoints, AuditStatus::Weak),
                       .unused = CountIf(*objectPoints, countsAsUnused)},
            .photos = {.good = CountWithStatus(photoCollection, AuditStatus::Good),
                       .weak = CountWithStatus(photoCollection, AuditStatus::Weak),
                       .unused = CountWithStatus(photoCollection, AuditStatus::Unused)}};
}

int Project::CountPointsOnOrientedPhotos() const
{
    return CountIf(*objectPoints, IsOnPhotoWithStation);
}

int Project::CountControlPointsOnOrientedPhotos() const
{
    return CountIf(*objectPoints,
                   [](const ObjectPoint& point) { return point.IsControlPoint() && IsOnPhotoWithStation(point); });
}

bool Project::HasControlPoints() const
{
    return std::ranges::any_of(*objectPoints, &ObjectPoint::IsControlPoint);
}

LocatableCounts Project::CountFixedAndLocatablePoints() const
{
    LocatableCounts counts;
    for (const auto& point : *objectPoints) {
        // A processed point counts as fixed even if it is locatable too, and a point that is
        // neither appears in no count.
        if (point->IsProcessed())
            ++counts.fixed;
        else if (point->IsLocatable())
            ++counts.locatable;
    }
    return counts;
}

bool Project::HasLocatablePoint() const
{
    // Stricter than the count of locatable points above, which does not ask for a photograph with
    // a station.
    return std::ranges::any_of(*objectPoints,
                               [](const auto& point) { return point->IsLocatable() && IsOnPhotoWithStation(*point); });
}

int Project::CountUnorientedFiducialPhotos() const
{
    return CountIf(photoCollection,
                   [](const Photograph& photograph) { return photograph.UsesFiducials() && !photograph.IsOriented(); });
}

int Project::CountUsedPhotos() const
{
    // Weak photographs count as used.
    return photoCollection.Count() - CountWithStatus(photoCollection, AuditStatus::Unused);
}

double Project::GetPointTightness(const ObjectPoint& point) const
{
    return Tightness(point, GetObjectSize());
}

ObjectSize Project::MeasureObject() const
{
    const Extents shape = cameraLayout->GetShapeExtents();
    const std::vector<Point3DDouble> located = LocatedPositions(*objectPoints);
    Extents ofPoints;
    for (const Point3DDouble& position : located)
        ofPoints.AddPoint(position);

    ObjectSize measured{.shape = shape.GetSize(), .ofPoints = ofPoints.GetDiagonal()};
    const double ofShape = shape.GetDiagonal();
    // The two tests use different measures of the points. With a shape of 5, it is set aside when
    // the core of the points exceeds 50, so that a few stray points cannot discredit it, or when
    // their full diagonal is below 0.5.
    measured.shapeSetAside =
        ofShape > 0.0 && measured.ofPoints > 0.0 &&
        (CoreDiagonal(located) > disagreement * ofShape || ofShape > disagreement * measured.ofPoints);
    // The shape comes first; the points give the size when there is no shape or it was set aside.
    measured.size = ofShape > 0.0 && !measured.shapeSetAside ? ofShape : measured.ofPoints;
    return measured;
}

Extents Project::ComputeModelExtents(const BasicAffine* transform) const
{
    Extents extents;
    ForEachInStage(texts::sizeStage, *objectPoints, [&](const ObjectPoint& point) {
        if (point.GetStatus() != AuditStatus::Good)
            return;
        auto position = point.GetApproximation();
        // Without a transform the extents are in the project's own coordinates. The position is
        // tested again below, since a point may have no approximation.
        if (position && transform)
            position = transform->TransformRandomPoint(*position);
        if (position)
            extents.AddPoint(*position);
    });
    return extents;
}

double Project::GetMaxStationCoordinate() const
{
    // Also the result when there are no stations. Signs are ignored, so -80 outweighs 50.
    double largest = 0.0;
    for (const auto& station : cameraLayout->GetStations())
        for (const double coordinate : station->GetPosition().values())
            largest = std::max(largest, std::abs(coordinate));
    return largest;
}

void Project::ComputeApproximations() const
{
    for (const auto& point : *objectPoints)
        if (point->GetStatus() == AuditStatus::Good)
            point->GetApproximation();
}

} // namespace quintor
