/*
 * Finds the face of a shape under a point and moves faces along their normals, within limits set
 * by paired faces. The first pairs of a shape file name faces that may not pass through each
 * other; the second pairs name attached faces, which are picked together and stretch along with a
 * neighbour. MoveSelectedFace records the shape, moves the face and notifies, whereas MoveFace
 * only moves. Undo puts the old positions back into the same point objects.
 */
#include "model/layout/world_object.h"

#include "core/check.h"
#include "core/undo/change_agent.h"
#include "model/plg/plg_file.h"
#include "numerics/tolerance.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace quintor {
namespace {

/// Shape files give this colour word to faces that are never to be picked.
constexpr std::uint16_t unpickableColour = 0x100F;

/// An edit moves points and nothing else, so their positions are the whole state. They are put back in place, and
/// whoever holds the shape or one of its features keeps holding the right one.
class ShapeChange : public ChangeOf<EditWorldObject> {
public:
    explicit ShapeChange(std::shared_ptr<EditWorldObject> worldObject) : ChangeOf(std::move(worldObject))
    {
        // Each entry pairs the point object with a copy of its coordinates, so later moves of the
        // point do not reach the saved ones.
        for (const auto& point : client->GetShape()->GetPoints())
            savedShape.emplace_back(point, *point);
    }

    void Undo() override
    {
        // Recorded first, while the points still have the positions being undone, so that the undo
        // can itself be undone.
        client->RecordShapeChange();
        for (const auto& [point, position] : savedShape)
            point->MoveTo(position);
        client->NotifyDependents();
    }

private:
    std::vector<std::pair<std::shared_ptr<ShapePoint>, Point3DDouble>> savedShape;
};

/// The first axis, from 1, on which the direction is not zero; 0 when there is none.
int ViewAxis(const Point3DDouble& direction)
{
    for (int axis = 1; axis <= 3; ++axis)
        if (std::abs(direction.element(axis)) > negligibleMagnitude)
            return axis;
    return 0;
}

bool IsPickable(const PolygonData& face, const Point3DDouble& direction)
{
    // The face must stand edge-on to the view. Looking along (0, 0, -1), a wall with normal (1, 0,
    // 0) gives 0 and qualifies, while a roof with normal (0, 0, 1) gives -1 and does not. A move
    // along the wall's normal then runs across the view.
    return face.GetNumberOfPoints() > 2 && face.GetColour() != unpickableColour &&
           std::abs(face.GetNormal().dot(direction)) < negligibleMagnitude;
}

bool CoversPoint(const Extents& box, const Point3DDouble& point, int viewAxis, double tolerance)
{
    for (int axis = 1; axis <= 3; ++axis) {
        // An edge-on wall at x = 2 has no width on x, and the comparison is strict, so only the
        // tolerance lets it be hit: 0.1 accepts x between 1.9 and 2.1.
        const double low = box.GetMinCorner().element(axis) - tolerance;
        const double high = box.GetMaxCorner().element(axis) + tolerance;
        if (axis != viewAxis && !(low < point.element(axis) && point.element(axis) < high))
            return false;
    }
    return true;
}

/// Leaving the other face's plane counts as crossing it; stopping on it does not.
bool WouldCross(const PolygonData& face, const Point3DDouble& offset, const PolygonData& other)
{
    const Point3DDouble normal = other.GetNormal();
    const Point3DDouble& start = *face.GetPoint(0);
    const double plane = normal.dot(*other.GetPoint(0));
    // Signed distances of the first point, before and after. From x = 4 towards a face at x = 0
    // with normal (-1, 0, 0), the distance is -4; an offset of -4 on x gives 0 and is allowed,
    // while -5 gives 1 and crosses.
    const double before = normal.dot(start) - plane;
    const double after = normal.dot(start + offset) - plane;
    return (before >= 0.0 && after < 0.0) || (before <= 0.0 && after > 0.0);
}

/// The faces attached to a neighbour of a moved face, such as the front's arrow, lie on that neighbour: as the
/// neighbour grows or shrinks on the axis of the move, they stretch with it from its far end, and stay on it.
struct AttachedStretch {
    double farEnd;
    std::vector<std::shared_ptr<ShapePoint>> points;
};

std::vector<AttachedStretch> StretchesBeside(const ThreeDShape& shape, const PolygonData& moved, int axis)
{
    std::unordered_set<const ShapePoint*> movedPoints;
    for (const auto& point : moved.CollectAllPoints())
        movedPoints.insert(point.get());
    const double plane = moved.GetPoint(0)->element(axis);
    std::unordered_set<const ShapePoint*> taken;
    std::vector<AttachedStretch> stretches;
    for (const auto& neighbour : shape.GetFeatures()) {
        const auto& corners = neighbour->GetPoints();
        const bool touches = std::ranges::any_of(corners, [&](const auto& p) { return movedPoints.contains(p.get()); });
        if (neighbour.get() == &moved || !touches)
            continue;
        const Extents extents = neighbour->GetExtents();
        const double low = extents.GetMinCorner().element(axis);
        const double high = extents.GetMaxCorner().element(axis);
        AttachedStretch stretch{std::abs(high - plane) > std::abs(low - plane) ? high : low, {}};
        // Such a neighbour is flat on the axis and lies in the moved plane; MoveFace would divide
        // by zero for it.
        if (stretch.farEnd == plane)
            continue;
        // Each point is taken once, for the first neighbour that leads to it, since a second
        // scaling would move it too far. Points collected from the moved face are left out.
        for (const auto& attached : neighbour->GetAttachedFeatures())
            for (const auto& point : attached->GetPoints())
                if (!movedPoints.contains(point.get()) && taken.insert(point.get()).second)
                    stretch.points.push_back(point);
        if (!stretch.points.empty())
            stretches.push_back(std::move(stretch));
    }
    return stretches;
}

} // namespace

EditWorldObject::EditWorldObject(const std::string& fileName, ChangeAgent* agent) : changeAgent(agent)
{
    const PlgFile file = ReadPlgFile(fileName);
    // The faces must be loaded before AttachFeatures, which looks them up by index.
    LoadPlgShape(fileName, file);
    facePairs = file.sections.firstPairs;
    AttachFeatures(file.sections.secondPairs);
}

EditWorldObject::EditWorldObject(const std::string& fileName, ChangeAgent* agent, const Point3DDouble& angles,
                                 const Extents& extents)
    : EditWorldObject(fileName, agent)
{
    TurnAndFit(angles, extents);
}

void EditWorldObject::AttachFeatures(const std::vector<FacePair>& pairs)
{
    for (const FacePair& pair : pairs) {
        const auto first = GetShape()->GetFeature(pair.first);
        const auto second = GetShape()->GetFeature(pair.second);
        if (first && second) {
            first->AttachFeature(second);
            second->AttachFeature(first);
        }
    }
}

std::vector<std::shared_ptr<PolygonData>>
EditWorldObject::FindFaceAt(const Point3DDouble& point, const Point3DDouble& direction, double tolerance) const
{
    QUINTOR_CHECK(HasShape());
    const int viewAxis = ViewAxis(direction);
    if (viewAxis == 0)
        return {};
    for (const auto& face : GetShape()->GetFeatures()) {
        if (IsPickable(*face, direction) && CoversPoint(face->GetExtents(), point, viewAxis, tolerance)) {
            auto found = face->GetAttachedFeatures();
            // The picked face goes in front because MoveSelectedFace moves the first of a
            // selection.
            found.insert(found.begin(), face);
            return found;
        }
    }
    return {};
}

void EditWorldObject::MoveSelectedFace(const std::vector<int>& selection, const Point3DDouble& offset)
{
    QUINTOR_CHECK(HasShape());
    if (selection.empty() || GetFlag())
        return;
    RecordShapeChange();
    MoveFace(selection.front(), offset);
    NotifyDependents();
}

void EditWorldObject::MoveFace(int faceIndex, const Point3DDouble& offset)
{
    QUINTOR_CHECK(HasShape());
    const auto face = GetShape()->GetFeature(faceIndex);
    if (!face)
        return;
    // The pairs of this face are tested before a point moves, so a refused move leaves the shape
    // as it was.
    for (const auto& [first, second] : facePairs) {
        if (first != faceIndex && second != faceIndex)
            continue;
        const auto other = GetShape()->GetFeature(first == faceIndex ? second : first);
        if (other && WouldCross(*face, offset, *other))
            return;
    }
    const std::optional<int> axis = face->NormalAxis();
    if (!axis)
        return;
    const double from = face->GetPoint(0)->element(*axis);
    // Gathered before the move, because the far ends are measured from the old plane.
    const std::vector<AttachedStretch> stretches = StretchesBeside(*GetShape(), *face, *axis);
    face->MoveAlongNormal(offset);
    const double to = face->GetPoint(0)->element(*axis);
    for (const auto& [farEnd, points] : stretches) {
        // For a neighbour that runs from 0 to 4 and whose face at 4 moves to 6, the factor is 6 /
        // 4 = 1.5, and an attached point at 2 goes to 3.
        const double factor = (to - farEnd) / (from - farEnd);
        for (const auto& point : points)
            point->element(*axis) = farEnd + (point->element(*axis) - farEnd) * factor;
    }
}

void EditWorldObject::RecordShapeChange()
{
    // Only with an agent must the object be held by shared_ptr, since SharedFrom is not reached
    // otherwise.
    if (changeAgent)
        RecordChange<ShapeChange>(changeAgent, SharedFrom(*this));
}

void EditWorldObject::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(1.0);
    WorldObject::storeTo(archive);
    WriteFacePairs(archive, facePairs);
}

void EditWorldObject::loadFrom(ArchiveReader& archive)
{
    archive.ReadVersionChecked(ClassName(), 1.0, 1.0);
    WorldObject::loadFrom(archive);
    facePairs = ReadFacePairs(archive);
}

} // namespace quintor
