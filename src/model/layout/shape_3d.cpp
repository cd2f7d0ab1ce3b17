/*
 * Builds, searches, transforms and archives a shape whose polygons, lines and point features refer
 * to one common list of point objects. Adding a feature merges its points into that list, and the
 * transformations then touch the list alone, which carries every feature along. Loading checks
 * that this sharing holds before it fills in point features. Searches run through the lists from
 * the front, so the earliest match wins.
 */
#include "model/layout/shape_3d.h"

#include "core/angles.h"
#include "core/files.h"
#include "model/cameras/orientation.h"
#include "numerics/tolerance.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace quintor {
namespace {

template <class T>
std::shared_ptr<T> ElementAt(const std::vector<std::shared_ptr<T>>& elements, int index)
{
    return index >= 0 && index < std::ssize(elements) ? elements[index] : nullptr;
}

// Compares addresses, not values: an equal but separate object gives -1.
template <class T>
int IndexIn(const std::vector<std::shared_ptr<T>>& elements, const T& element)
{
    const auto found = std::ranges::find(elements, &element, &std::shared_ptr<T>::get);
    return found == elements.end() ? -1 : static_cast<int>(found - elements.begin());
}

template <class T, class Predicate>
std::shared_ptr<T> FirstThat(const std::vector<std::shared_ptr<T>>& elements, Predicate matches)
{
    const auto found = std::ranges::find_if(elements, [&](const auto& element) { return matches(*element); });
    return found == elements.end() ? nullptr : *found;
}

} // namespace

// From a size of (4, 2, 0) to (1, 1, 1) the factors are (0.25, 0.5, 1). A size of all zeros makes
// the threshold 0 as well, and the strict comparison then still avoids dividing by zero.
Point3DDouble ScaleFactors(const Point3DDouble& from, const Point3DDouble& to)
{
    // Relative, since a quarter turn leaves rounding errors on the flat axis.
    const double flat = negligibleMagnitude * from.length();
    Point3DDouble factors;
    for (int axis = 1; axis <= 3; ++axis)
        factors.element(axis) = from.element(axis) > flat ? to.element(axis) / from.element(axis) : 1.0;
    return factors;
}

void ThreeDShape::AddPointXYZ(double x, double y, double z)
{
    AddPoint(std::make_shared<ShapePoint>(Point3DDouble(x, y, z)));
}

void ThreeDShape::AddFeature(std::shared_ptr<PolygonData> polygon)
{
    // Has to come before the move, which leaves the pointer null.
    SharePoints(*polygon);
    features.push_back(std::move(polygon));
}

void ThreeDShape::AddLine(std::shared_ptr<GeomLine> line)
{
    SharePoints(*line);
    lines.push_back(std::move(line));
}

void ThreeDShape::AddPointFeature(std::shared_ptr<GeomPoint> pointFeature)
{
    SharePoints(*pointFeature);
    pointFeatures.push_back(std::move(pointFeature));
}

// Two triangles with a common edge give the shape four points, not six: the first adds three, the
// second finds two of them and adds one. A position repeated within one feature is merged too, as
// its first occurrence has joined the shape by then. Equality is exact, so corners that differ by
// a rounding error stay separate.
void ThreeDShape::SharePoints(GeomFeature& feature)
{
    for (int i = 0; i < feature.GetNumberOfPoints(); ++i) {
        if (auto equal = FindEqualPoint(*feature.GetPoint(i)))
            feature.ReplacePoint(i, std::move(equal));
        else
            AddPoint(feature.GetPoint(i));
    }
}

void ThreeDShape::CreateMissingPointFeatures()
{
    // Holds pointers, so a point counts as covered only if a feature uses that very object. Equal
    // coordinates elsewhere don't count.
    std::unordered_set<std::shared_ptr<ShapePoint>> covered;
    for (const auto& pointFeature : pointFeatures)
        covered.insert(pointFeature->GetPoint(0));
    for (const auto& point : points)
        if (!covered.contains(point))
            pointFeatures.push_back(std::make_shared<GeomPoint>(point));
}

bool ThreeDShape::IsPlgFile() const
{
    return HasExtension(name, ".plg");
}

std::shared_ptr<ShapePoint> ThreeDShape::GetPoint(int index) const
{
    return ElementAt(points, index);
}

std::shared_ptr<PolygonData> ThreeDShape::GetFeature(int index) const
{
    return ElementAt(features, index);
}

int ThreeDShape::IndexOfPoint(const ShapePoint& point) const
{
    return IndexIn(points, point);
}

int ThreeDShape::IndexOfFeature(const PolygonData& polygon) const
{
    return IndexIn(features, polygon);
}

std::shared_ptr<ShapePoint> ThreeDShape::FindEqualPoint(const Point3DDouble& position) const
{
    return FirstThat(points, [&](const Point3DDouble& point) { return point == position; });
}

std::shared_ptr<GeomPoint> ThreeDShape::FindPointFeature(const ShapePoint& point) const
{
    return FirstThat(pointFeatures, [&](const GeomPoint& feature) { return feature.GetPoint(0).get() == &point; });
}

std::shared_ptr<GeomPoint> ThreeDShape::FindPointFeatureByName(std::string_view pointName) const
{
    // Point features made by CreateMissingPointFeatures have no name, and an empty search would
    // otherwise return the first of them.
    if (pointName.empty())
        return nullptr;
    return FirstThat(pointFeatures, [&](const GeomPoint& feature) { return feature.GetName() == pointName; });
}

std::shared_ptr<GeomPoint> ThreeDShape::FindNearestPointFeature(const Point3DDouble& position, double maxDistance) const
{
    std::shared_ptr<GeomPoint> nearest;
    // The limit shrinks to the best distance so far. As the comparison is strict, a tie keeps the
    // earlier feature, one at exactly the maximum is left out, and a maximum of 0 finds nothing.
    double limit = maxDistance < 0.0 ? std::numeric_limits<double>::infinity() : maxDistance;
    for (const auto& feature : pointFeatures) {
        const double distance = Distance(position, feature->GetPosition());
        if (distance < limit) {
            limit = distance;
            nearest = feature;
        }
    }
    return nearest;
}

// Turns about the origin, not about the shape's own centre.
void ThreeDShape::Rotate(double omega, double phi, double kappa)
{
    const Matrix3 rotation = RotationFromAngles(Point3DDouble(omega, phi, kappa) * DegToRad);
    for (const auto& point : points)
        point->MoveTo(rotation * *point);
}

void ThreeDShape::Translate(const Point3DDouble& offset)
{
    for (const auto& point : points)
        *point += offset;
}

void ThreeDShape::Scale(const Point3DDouble& factors)
{
    for (const auto& point : points)
        point->MoveTo(point->scaledBy(factors));
}

// Scaling works about the origin, so the shape is centred there first and moved to the target's
// centre last. An x range of 2 to 6 fitted to 0 to 1 becomes -2 to 2, then -0.5 to 0.5, then 0 to
// 1. A flat axis keeps its factor of 1 and ends at the target's centre.
void ThreeDShape::FitToExtents(const Extents& target)
{
    if (target.GetDiagonal() <= negligibleMagnitude)
        return;
    // Taken once, before the first move, because both the centre and the size must be those of the
    // untouched shape.
    const Extents own = GetExtents();
    Translate(-own.GetCentre());
    Scale(ScaleFactors(own.GetSize(), target.GetSize()));
    Translate(target.GetCentre());
}

void ThreeDShape::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(1.1);
    // The counts repeat what the lists hold; loadFrom compares the two and rejects a mismatch.
    archive.WriteInt(GetNumberOfPoints());
    archive.WriteInt(GetNumberOfFeatures());
    archive.WriteObjects(points);
    archive.WriteObjects(features);
    archive.WriteString(name);
    archive.WriteInt(shapeFlag);
    archive.WriteObjects(lines);
    archive.WriteObjects(pointFeatures);
}

void ThreeDShape::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked("ThreeDShape", 1.0, 1.1);
    const int numPoints = archive.ReadInt();
    const int numFeatures = archive.ReadInt();
    points = archive.ReadDistinctObjects<ShapePoint>();
    features = archive.ReadDistinctObjects<PolygonData>();
    RequireInFile(numPoints == GetNumberOfPoints() && numFeatures == GetNumberOfFeatures(), "a shape's true counts");
    name = archive.ReadString();
    shapeFlag = archive.ReadInt();
    // Version 1.0 ends before the lines and point features; CreateMissingPointFeatures below then
    // supplies a point feature for each point.
    if (version >= 1.1) {
        lines = archive.ReadDistinctObjects<GeomLine>();
        pointFeatures = archive.ReadDistinctObjects<GeomPoint>();
    }
    // Ownership is checked first, so that point features are only completed for a consistent
    // shape.
    RequireSharedPoints();
    CreateMissingPointFeatures();
}

// Works by identity. A feature with a private copy of a point would stay behind when the shape is
// moved, as the transformations reach only the shape's own list.
void ThreeDShape::RequireSharedPoints() const
{
    const std::unordered_set ownPoints(points.begin(), points.end());
    const auto requireOwnPoints = [&](const auto& list) {
        for (const auto& feature : list)
            for (const auto& point : feature->GetPoints())
                RequireInFile(ownPoints.contains(point), "features made of the shape's own points");
    };
    requireOwnPoints(features);
    requireOwnPoints(lines);
    requireOwnPoints(pointFeatures);
}

void ThreeDEditShape::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(1.1);
    // The base part writes a version number of its own, so two stand in a row and loadFrom must
    // read both.
    ThreeDShape::storeTo(archive);
    WriteFacePairs(archive, facePairs);
    angles.storeTo(archive);
}

void ThreeDEditShape::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked(ClassName(), 1.0, 1.1);
    ThreeDShape::loadFrom(archive);
    facePairs = ReadFacePairs(archive);
    // Version 1.0 ends after the face pairs, and the angles then keep the value they had.
    if (version >= 1.1)
        angles.loadFrom(archive);
}

} // namespace quintor
