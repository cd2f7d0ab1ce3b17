/*
 * Manages a shape, the stations around it and the planes that bound them. Stations made here are
 * placed by the camera's viewing distance and the shape's size, and look at the centre of the
 * shape's box. Adding a plane moves no station: EnforceRestrictions does that as a separate step.
 * The change agent is kept and handed to each part as it is set or added, so later additions get
 * it too.
 */
#include "model/layout/camera_layout.h"

#include "core/check.h"
#include "core/undo/change_agent.h"
#include "model/cameras/camera.h"
#include "model/layout/world_object.h"

#include <algorithm>
#include <cmath>

namespace quintor {
namespace {

/// How many viewing distances a new station stands from the shape on each axis.
constexpr double standOff = 1.8;

void MoveStationOntoPlane(CameraStation& station, const RestrictionPlane& plane)
{
    Point3DRandom position = station.GetPosition();
    const double distance = plane.SignedDistance(position.values());
    if (distance < 0.0) {
        // The distance is negative here, so subtracting moves the station along the normal. With a
        // floor at z = -1, normal (0, 0, 1) and a station at z = -3, the distance is -2 and the
        // station ends at z = -1. The normal must have unit length for that.
        position.setValues(position.values() - plane.GetNormal() * distance);
        station.SetPosition(position, true);
    }
}

/// Older layouts held a plain world object and kept the face pairs in its shape.
std::shared_ptr<EditWorldObject> MakeEditable(const WorldObject& plain)
{
    auto editable = std::make_shared<EditWorldObject>();
    editable->SetShape(plain.GetShape());
    editable->SetOrientation(plain.GetOrientation());
    editable->SetPosition(plain.GetPosition());
    editable->SetPlgPoints(plain.GetPlgPoints());
    // The cast gives null for a plain shape and for no shape at all; no face pairs are then
    // copied.
    if (const auto* shape = dynamic_cast<const ThreeDEditShape*>(plain.GetShape().get()))
        editable->SetFacePairs(shape->GetFacePairs());
    return editable;
}

} // namespace

void CameraLayout::SetStationWeights(const Point3DDouble& positionDeviations, const Point3DDouble& angleDeviations)
{
    positionWeights = positionDeviations;
    angleWeights = angleDeviations;
}

void CameraLayout::SetCamera(std::shared_ptr<Camera> newCamera)
{
    if (newCamera == camera)
        return;
    if (changeAgent)
        RecordCameraChoice(changeAgent, SharedFrom(*this));
    camera = std::move(newCamera);
    if (camera)
        camera->SetChangeAgent(changeAgent);
    NotifyDependents();
}

void CameraLayout::SetWorldObject(std::shared_ptr<WorldObject> newObject)
{
    worldObject = std::move(newObject);
    if (worldObject)
        worldObject->SetChangeAgent(changeAgent);
    NotifyDependents();
}

Extents CameraLayout::GetShapeExtents() const
{
    return worldObject && worldObject->HasShape() ? worldObject->GetShape()->GetExtents() : Extents();
}

Extents CameraLayout::GetExtents() const
{
    Extents extents = GetShapeExtents();
    for (const auto& station : stations)
        extents.AddPoint(station->GetPosition());
    return extents;
}

std::shared_ptr<CameraStation> CameraLayout::GetStation(int index) const
{
    return index >= 0 && index < stations.Count() ? stations[index] : nullptr;
}

void CameraLayout::AddStation(std::shared_ptr<CameraStation> station)
{
    station->SetChangeAgent(changeAgent);
    stations.Append(std::move(station));
}

std::shared_ptr<CameraStation> CameraLayout::RemoveStation(const CameraStation& station)
{
    return stations.RemoveObject(&station);
}

std::shared_ptr<CameraStation> CameraLayout::AddNewStation(const std::shared_ptr<Camera>& stationCamera)
{
    QUINTOR_CHECK(worldObject && stationCamera);
    const Extents shape = GetShapeExtents();
    const double distance = standOff * GetViewingDistance(*stationCamera, shape.GetSize());
    // The offset applies to x and y alike, so the station stands about 1.41 times that distance
    // from the centre, and level with it.
    return AddStationAt(shape.GetCentre() + Point3DDouble(distance, distance, 0.0), stationCamera);
}

void CameraLayout::CreateDefaultLayout()
{
    QUINTOR_CHECK(worldObject && camera);
    const Point3DDouble size = GetShapeExtents().GetSize();
    const double distance = standOff * GetViewingDistance(*camera, size);
    // One station for each combination of signs. The places count from the origin, while
    // AddStationAt aims at the centre of the shape's box.
    for (const double x : {distance, -distance})
        for (const double y : {distance, -distance})
            for (const double z : {distance, -distance})
                AddStationAt({x, y, z}, camera);
    AddRestrictionPlane(std::make_shared<RestrictionPlane>(
        Point3DDouble(0.0, 0.0, -size.z() / 2.0), Point3DDouble(0.0, 0.0, 1.0), changeAgent, SharedFrom(*this)));
}

std::shared_ptr<CameraStation> CameraLayout::AddStationAt(const Point3DDouble& place,
                                                          const std::shared_ptr<Camera>& itsCamera)
{
    Point3DRandom position(place);
    for (int axis = 1; axis <= 3; ++axis)
        position.element(axis).SetStdDev(positionWeights.element(axis));
    auto station =
        std::make_shared<CameraStation>(position, GetShapeExtents().GetCentre(), angleWeights, itsCamera, changeAgent);
    AddStation(station);
    return station;
}

double CameraLayout::GetViewingDistance(const Camera& camera, const Point3DDouble& size)
{
    const double focalLength = camera.GetFocalLength(CameraUnit::Metres).Value();
    const double formatDiagonal = camera.GetFormatSize(CameraUnit::Metres).values().length();
    // By similar triangles, a 30 mm lens on a 40 by 30 mm format, diagonal 50 mm, must stand 0.6
    // times the size away: 6 m for a largest side of 10 m.
    return RequireFinite(focalLength / formatDiagonal * std::ranges::max(size));
}

void CameraLayout::AddRestrictionPlane(std::shared_ptr<RestrictionPlane> plane)
{
    plane->SetChangeAgent(changeAgent);
    plane->SetCameraLayout(SharedFrom(*this));
    restrictions.Append(std::move(plane));
}

std::shared_ptr<RestrictionPlane> CameraLayout::RemoveRestriction(const RestrictionPlane& plane)
{
    return restrictions.RemoveObject(&plane);
}

std::shared_ptr<RestrictionPlane> CameraLayout::CreateRestriction(const Point3DDouble& normal)
{
    // Takes the box to be centred on the origin. For a size of (4, 6, 10) and the normal (0, 0, 1)
    // the point is (0, 0, -5), on the bottom.
    const Point3DDouble point = GetShapeExtents().GetSize().scaledBy(normal) / -2.0;
    auto plane = std::make_shared<RestrictionPlane>(point, normal, changeAgent, SharedFrom(*this));
    plane->SetPoint(point); // Keeps it on this side of the plane that faces it.
    AddRestrictionPlane(plane);
    return plane;
}

Point3DDouble CameraLayout::AdjustRestrictionPoint(const Point3DDouble& point, const RestrictionPlane& plane) const
{
    // For unit normals a product of 1 or -1 means parallel planes. Equal normals are ruled out
    // first, which also skips the plane itself, so what is left faces the other way.
    const auto facing = std::ranges::find_if(restrictions, [&](const auto& other) {
        return other->GetNormal() != plane.GetNormal() && std::abs(other->GetNormal().dot(plane.GetNormal())) >= 1.0;
    });
    // With a ceiling at z = 5 facing down, a floor moved to z = 7 has a distance of -2 from it and
    // is put at the ceiling's point.
    return facing != restrictions.end() && (*facing)->SignedDistance(point) < 0.0 ? (*facing)->GetPoint() : point;
}

void CameraLayout::EnforceRestrictions()
{
    // The order of the planes can matter. A move along one normal leaves the distance to a plane
    // at right angles unchanged, but a slanted plane later in the list may push a station behind
    // an earlier one again.
    for (const auto& plane : restrictions)
        for (const auto& station : stations)
            MoveStationOntoPlane(*station, *plane);
}

void CameraLayout::SetChangeAgent(ChangeAgent* agent)
{
    changeAgent = agent;
    if (camera)
        camera->SetChangeAgent(agent);
    stations.SetChangeAgent(agent);
    for (const auto& station : stations)
        station->SetChangeAgent(agent);
    restrictions.SetChangeAgent(agent);
    for (const auto& plane : restrictions)
        plane->SetChangeAgent(agent);
    if (worldObject)
        worldObject->SetChangeAgent(agent);
}

void CameraLayout::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(1.2);
    archive.WriteString(description);
    archive.WriteObject(camera.get());
    stations.storeTo(archive);
    archive.WriteObject(worldObject.get());
    restrictions.storeTo(archive);
}

void CameraLayout::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked(ClassName(), 1.0, 1.2);
    // Version 1.0 has no description, so the next item there is the camera.
    if (version > 1.0)
        description = archive.ReadString();
    camera = archive.ReadObject<Camera>();
    stations.loadFrom(archive);
    worldObject = archive.ReadObject<WorldObject>();
    restrictions.loadFrom(archive);

    for (const auto& plane : restrictions)
        plane->SetCameraLayout(SharedFrom(*this));
    if (worldObject && !std::dynamic_pointer_cast<EditWorldObject>(worldObject))
        worldObject = MakeEditable(*worldObject);
}

} // namespace quintor
