/*
 * Implements points, lines, named points and polygons, which hold shared pointers to their points.
 * The derived features write their own version first and then the common part with its version,
 * and loading follows the same order. Polygons also keep weak links to attached faces, whose
 * points they gather in order to move them as one. Loaded features have at least one point, which
 * code that takes the first point relies on.
 */
#include "model/layout/shape_geometry.h"

#include "core/check.h"
#include "numerics/tolerance.h"

#include <cmath>
#include <unordered_set>

namespace quintor {

void ShapePoint::storeTo(ArchiveWriter& archive) const
{
    // The qualification matters: an unqualified call would find this override and recurse without
    // end.
    Point3DDouble::storeTo(archive);
}

void ShapePoint::loadFrom(ArchiveReader& archive)
{
    Point3DDouble::loadFrom(archive);
    RequireInFile(isFinite(), "a finite shape point");
}

Extents ExtentsOf(const ShapePoints& points)
{
    Extents extents;
    for (const auto& point : points)
        extents.AddPoint(*point);
    return extents;
}

bool GeomFeature::ReplacePoint(int index, std::shared_ptr<ShapePoint> point)
{
    // Covers negative and too large indices alike, so the access below stays in range.
    if (!GetPoint(index))
        return false;
    points[index] = std::move(point);
    return true;
}

std::shared_ptr<ShapePoint> GeomFeature::GetPoint(int index) const
{
    return index >= 0 && index < GetNumberOfPoints() ? points[index] : nullptr;
}

void GeomFeature::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(1.0);
    archive.WriteInt(colour);
    archive.WriteObjects(points);
}

void GeomFeature::loadFrom(ArchiveReader& archive)
{
    archive.ReadVersionChecked("GeomFeature", 1.0, 1.0);
    colour = static_cast<std::uint16_t>(archive.ReadInt());
    LoadPoints(archive);
}

// Separate from loadFrom because older polygons store their points without the common part's
// version number.
void GeomFeature::LoadPoints(ArchiveReader& archive)
{
    points = archive.ReadObjects<ShapePoint>();
    RequireInFile(!points.empty(), "a feature with points");
}

void GeomLine::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(1.0);
    GeomFeature::storeTo(archive);
}

void GeomLine::loadFrom(ArchiveReader& archive)
{
    archive.ReadVersionChecked(ClassName(), 1.0, 1.0);
    GeomFeature::loadFrom(archive);
    RequireInFile(GetNumberOfPoints() == 2, "a line of two points");
}

GeomPoint::GeomPoint(const Point3DDouble& position, std::string name) : pointName(std::move(name))
{
    AddPoint(position);
}

const Point3DDouble& GeomPoint::GetPosition() const
{
    // A GeomPoint built without a point fails here until it is loaded or given one; copying one
    // comes through here too.
    QUINTOR_CHECK(GetNumberOfPoints() > 0);
    return *GetPoints().front();
}

void GeomPoint::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(1.1);
    GeomFeature::storeTo(archive);
    archive.WriteString(pointName);
}

void GeomPoint::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked(ClassName(), 1.0, 1.1);
    GeomFeature::loadFrom(archive);
    if (version >= 1.1)
        pointName = archive.ReadString();
}

std::vector<std::shared_ptr<PolygonData>> PolygonData::GetAttachedFeatures() const
{
    std::vector<std::shared_ptr<PolygonData>> faces;
    // Faces that no longer exist are skipped. The returned pointers keep the others alive while
    // the caller holds them.
    for (const auto& link : attachedFeatures)
        if (auto face = link.lock())
            faces.push_back(std::move(face));
    return faces;
}

Point3DDouble PolygonData::GetNormal() const
{
    const ShapePoints& corners = GetPoints();
    if (corners.size() < 3)
        return {};
    // Both edges start at the second corner. For (0, 0, 0), (1, 0, 0), (1, 1, 0) they are (0, 1,
    // 0) and (-1, 0, 0), and their cross product is (0, 0, 1).
    Point3DDouble normal = (*corners[2] - *corners[1]).cross(*corners[0] - *corners[1]);
    normal.normalize();
    return normal;
}

// Follows the direct attachments only, not those of the attached faces. Two adjacent faces of a
// box give 4 + 4 - 2 = 6 points; without the set, MoveAlongNormal would shift the two common
// corners twice.
ShapePoints PolygonData::CollectAllPoints() const
{
    ShapePoints all;
    std::unordered_set<const ShapePoint*> seen;
    const auto collect = [&](const PolygonData& face) {
        for (const auto& point : face.GetPoints())
            if (seen.insert(point.get()).second)
                all.push_back(point);
    };
    collect(*this);
    for (const auto& face : GetAttachedFeatures())
        collect(*face);
    return all;
}

// A normal of (0, 0, -1) gives 3, as the sign plays no part. One of (0.6, 0.8, 0) gives nothing,
// because a second axis turns up, and a zero normal never sets a result.
std::optional<int> PolygonData::NormalAxis() const
{
    const Point3DDouble normal = GetNormal();
    std::optional<int> found;
    for (int axis = 1; axis <= 3; ++axis) {
        if (std::abs(normal.element(axis)) <= negligibleMagnitude)
            continue;
        if (found)
            return std::nullopt;
        found = axis;
    }
    return found;
}

void PolygonData::MoveAlongNormal(const Point3DDouble& offset)
{
    const std::optional<int> axis = NormalAxis();
    if (!axis)
        return;
    // With a normal along axis 3, an offset of (5, 2, -1) changes only z, by -1, whichever way the
    // normal points.
    for (const auto& point : CollectAllPoints())
        point->element(*axis) += offset.element(*axis);
}

void PolygonData::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(1.2);
    GeomFeature::storeTo(archive);
    archive.WriteObjects(GetAttachedFeatures());
}

void PolygonData::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked(ClassName(), 1.0, 1.2);
    // Before 1.2 the colour, a spare integer and the points stood directly in the polygon; from
    // 1.2 on they form a common part with its own version. Attached faces exist from 1.1 on.
    if (version < 1.2) {
        SetColour(static_cast<std::uint16_t>(archive.ReadInt()));
        archive.ReadInt(); // No longer used.
        LoadPoints(archive);
    } else {
        GeomFeature::loadFrom(archive);
    }
    if (version >= 1.1)
        for (const auto& face : archive.ReadObjects<PolygonData>())
            AttachFeature(face);
}

} // namespace quintor
