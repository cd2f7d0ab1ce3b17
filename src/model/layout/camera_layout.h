#pragma once

#include "core/archive/archive.h"
#include "core/notification.h"
#include "core/undo/changable_collection.h"
#include "model/cameras/camera_station.h"
#include "model/layout/restriction_plane.h"
#include "numerics/extents.h"

#include <memory>
#include <string>

namespace quintor {

class Camera;
class WorldObject;

/// The arrangement of a project's camera stations around its object: the object's shape, the stations, the planes that
/// bound where they may stand, and the camera and deviations that new stations receive. Metres.
///
/// It must be held by shared_ptr. Its own dependents hear of a new camera or world object; those of its two
/// collections hear of stations and planes that come and go.
class CameraLayout : public Observable, public Archivable {
public:
    const std::string& GetDescription() const { return description; }
    void SetDescription(std::string text) { description = std::move(text); }

    /// The standard deviations of the position and of the angles (radians) of stations made from now on; a negative one
    /// holds its coordinate fixed. They are not archived.
    void SetStationWeights(const Point3DDouble& positionDeviations, const Point3DDouble& angleDeviations);

    /// The project's default camera, or null.
    const std::shared_ptr<Camera>& GetCamera() const { return camera; }
    /// Undoable. The camera takes the layout's change agent. The same camera again changes nothing.
    void SetCamera(std::shared_ptr<Camera> newCamera);

    /// Null until a shape is chosen.
    const std::shared_ptr<WorldObject>& GetWorldObject() const { return worldObject; }
    void SetWorldObject(std::shared_ptr<WorldObject> newObject);

    /// The box of the shape; empty without one.
    Extents GetShapeExtents() const;
    /// The box of the shape and all stations.
    Extents GetExtents() const;

    const ChangableCollection<CameraStation>& GetStations() const { return stations; }
    /// Null when there is none at the index, which counts from 0.
    std::shared_ptr<CameraStation> GetStation(int index) const;
    void AddStation(std::shared_ptr<CameraStation> station);
    /// Null when the station was not there.
    std::shared_ptr<CameraStation> RemoveStation(const CameraStation& station);
    /// Adds a station that looks at the whole shape from beyond its corner at +x, +y. Needs a world object.
    std::shared_ptr<CameraStation> AddNewStation(const std::shared_ptr<Camera>& stationCamera);
    /// Adds eight stations at the corners of a cube around the origin, and a floor. Needs a world object and a camera.
    void CreateDefaultLayout();

    /// The distance from which the largest of the three sizes fills the diagonal of the camera's format.
    /// Throws MathException for a format without size.
    static double GetViewingDistance(const Camera& camera, const Point3DDouble& size);

    const ChangableCollection<RestrictionPlane>& GetRestrictions() const { return restrictions; }
    void AddRestrictionPlane(std::shared_ptr<RestrictionPlane> plane);
    /// Null when the plane was not there.
    std::shared_ptr<RestrictionPlane> RemoveRestriction(const RestrictionPlane& plane);
    /// Adds a plane through the side of the shape's box that lies opposite the normal.
    std::shared_ptr<RestrictionPlane> CreateRestriction(const Point3DDouble& normal);
    /// Where the plane ends when it is moved to the point: there, or on the plane that faces it.
    Point3DDouble AdjustRestrictionPoint(const Point3DDouble& point, const RestrictionPlane& plane) const;
    /// Moves every station that lies behind a plane onto it, undoably, plane after plane.
    void EnforceRestrictions();

    /// Makes the layout independent of its object's size, to be stored as a template: the shape fills the unit cube and
    /// the stations stand relative to its centre, in units of their viewing distance. Needs a world object.
    void NormalizeForTemplate();
    /// The reverse, for an object whose box has this size.
    void RestoreFromTemplate(const Point3DDouble& scale);
    /// The description of a template, read without the rest; empty when it has none or the bytes hold no layout.
    static std::string ReadTemplateHeader(std::string_view bytes);

    /// Hands the agent on to everything that the layout holds.
    void SetChangeAgent(ChangeAgent* agent);

    std::string_view ClassName() const override { return "CameraLayout"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    enum class TemplateScaling { Normalize, Restore };

    std::shared_ptr<CameraStation> AddStationAt(const Point3DDouble& place, const std::shared_ptr<Camera>& itsCamera);
    void ScaleStations(const Extents& shapeExtents, TemplateScaling scaling);
    void ScaleRestrictions(const Point3DDouble& scale);

    std::string description;
    Point3DDouble angleWeights;
    Point3DDouble positionWeights;
    std::shared_ptr<Camera> camera;
    ChangeAgent* changeAgent = nullptr;
    ChangableCollection<CameraStation> stations;
    ChangableCollection<RestrictionPlane> restrictions;
    std::shared_ptr<WorldObject> worldObject;
};

} // namespace quintor
