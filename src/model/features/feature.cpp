/*
 * Holds an ordered set of shared object points and builds lines and triangles on it. Elements are
 * appended while a feature is being built, and later swapped one at a time through ReplaceElement,
 * which records the old point for undo and tells the dependents. For triangles the order of the
 * points carries meaning: it says which side faces a photograph.
 */
#include "model/features/feature.h"

#include "model/photos/marked_point.h"
#include "model/points/object_point.h"

#include <algorithm>
#include <array>

namespace quintor {

namespace {

/// Of Feature and of both derived classes.
constexpr double currentVersion = 1.0;

/// The point that stood at one index of a feature.
class FeatureChange : public ChangeOf<Feature> {
public:
    // Reads the old point from the feature itself, so the record must be made before the element
    // is overwritten.
    FeatureChange(std::shared_ptr<Feature> feature, int index)
        : ChangeOf(std::move(feature)), index(index), savedPoint(client->GetElement(index))
    {}

    // Goes through ReplaceElement so that the dependents hear of the restored point as well.
    void Undo() override { client->ReplaceElement(savedPoint, index); }
    bool Covers(const ChangeRecord&) const override { return false; }

private:
    int index;
    std::shared_ptr<ObjectPoint> savedPoint;
};

} // namespace

std::shared_ptr<ObjectPoint> Feature::GetElement(int index) const
{
    return index >= 0 && index < GetNumElements() ? elements[index] : nullptr;
}

int Feature::IndexOf(const ObjectPoint& point) const
{
    // Compares addresses: another point with the same coordinates is not found.
    const auto found = std::ranges::find(elements, &point, [](const auto& element) { return element.get(); });
    return found == elements.end() ? -1 : static_cast<int>(found - elements.begin());
}

void Feature::AppendElement(std::shared_ptr<ObjectPoint> point)
{
    // Unlike ReplaceElement, appending neither records a change nor notifies dependents.
    QUINTOR_CHECK(point && GetNumElements() < maxElements);
    elements.push_back(std::move(point));
}

void Feature::ReplaceElement(std::shared_ptr<ObjectPoint> point, int index)
{
    // GetElement gives null for an index out of range, so this also checks the bounds.
    QUINTOR_CHECK(point && GetElement(index));
    if (changeAgent)
        RecordChange<FeatureChange>(changeAgent, SharedFrom(*this), index);
    elements[index] = std::move(point);
    NotifyDependents();
}

bool Feature::SamePoints(const Points& points) const
{
    // Order does not matter: with no point listed twice, equal counts and membership mean the same
    // set, so a line from A to B matches one from B to A.
    return points.size() == elements.size() &&
           std::ranges::all_of(points, [&](const auto& point) { return IndexOf(*point) >= 0; });
}

bool Feature::IsLocatable() const
{
    // True for a feature without elements, as is AppearsOnPhoto.
    return std::ranges::all_of(elements, [](const auto& point) { return point->IsLocatable(); });
}

bool Feature::AppearsOnPhoto(const Photograph& photograph) const
{
    return std::ranges::all_of(elements,
                               [&](const auto& point) { return point->GetMarkedPointOnPhoto(photograph) != nullptr; });
}

void Feature::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(currentVersion);
    // The version is written twice, once for the derived class and once for Feature; loadFrom
    // reads them in that order.
    archive.WriteVersion(currentVersion);
    archive.WriteInt(maxElements);
    archive.WriteInt(GetNumElements());
    archive.WriteObjects(elements);
}

void Feature::loadFrom(ArchiveReader& archive)
{
    archive.ReadVersionChecked(ClassName(), 1.0, currentVersion);
    archive.ReadVersionChecked("Feature", 1.0, currentVersion);
    const int storedMaximum = archive.ReadInt();
    const int storedCount = archive.ReadInt();
    elements = archive.ReadObjects<ObjectPoint>();
    // A feature with some of its points missing is refused, as is one whose stored maximum differs
    // from that of its class.
    RequireInFile(storedMaximum == maxElements && storedCount == maxElements && GetNumElements() == maxElements,
                  "all the points of a feature");
}

Line::Line(std::shared_ptr<ObjectPoint> from, std::shared_ptr<ObjectPoint> to) : Line()
{
    AppendElement(std::move(from));
    AppendElement(std::move(to));
}

SurfaceElement::SurfaceElement(std::shared_ptr<ObjectPoint> a, std::shared_ptr<ObjectPoint> b,
                               std::shared_ptr<ObjectPoint> c)
    : SurfaceElement()
{
    AppendElement(std::move(a));
    AppendElement(std::move(b));
    AppendElement(std::move(c));
}

SurfaceElement::SurfaceElement(std::span<const std::shared_ptr<ObjectPoint>> corners, const Photograph& photograph)
    : SurfaceElement()
{
    for (const auto& corner : corners)
        AppendElement(corner);
    // Must follow the loop, since the test of the facing side demands exactly three elements.
    OrientTowardsPhoto(photograph);
}

std::optional<bool> SurfaceElement::IsFacingPhoto(const Photograph& photograph) const
{
    QUINTOR_CHECK(GetNumElements() == 3);
    std::array<Point2DDouble, 3> pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto mark = elements[i]->GetMarkedPointOnPhoto(photograph);
        if (!mark)
            return std::nullopt;
        pixels[i] = mark->GetImagePosition().values();
    }

    // Corners at pixels (0, 0), (0, 10), (10, 0) run down and then right, which is
    // counter-clockwise on the screen: 0 * 0 <= 10 * 10 holds and the result is true. Three pixels
    // in line also give true.
    const Point2DDouble first = pixels[1] - pixels[0];
    const Point2DDouble second = pixels[2] - pixels[0];
    if (first.length() < negligibleMagnitude || second.length() < negligibleMagnitude)
        return std::nullopt;
    // With y downwards, a negative cross product is a counter-clockwise turn on the screen.
    return first.x() * second.y() <= first.y() * second.x();
}

void SurfaceElement::OrientTowardsPhoto(const Photograph& photograph)
{
    // An unknown side, from a missing mark or coinciding pixels, is treated like facing away, so
    // the order is reversed then too.
    if (!IsFacingPhoto(photograph).value_or(false))
        ReverseVertexOrder();
}

void SurfaceElement::ReverseVertexOrder()
{
    QUINTOR_CHECK(GetNumElements() == 3);
    // Exchanging two corners flips the turning sense and leaves the first corner in place. No
    // change is recorded here.
    std::swap(elements[1], elements[2]);
}

} // namespace quintor
