#pragma once

#include "core/archive/archive.h"
#include "core/notification.h"
#include "model/layout/face_pair.h"
#include "model/layout/shape_3d.h"
#include "numerics/extents.h"

#include <memory>
#include <string>
#include <vector>

namespace quintor {

class ChangeAgent;
class Units;
struct PlgFile;

/// The box of side 1 around the origin, to which a newly chosen shape is fitted.
Extents UnitCube();

/// The shape of the measured object, placed in the camera layout. The constructors that take the name of a PLG file
/// fail as ReadPlgFile does.
class WorldObject : public Observable, public Archivable {
public:
    WorldObject() = default;
    explicit WorldObject(const std::string& fileName);
    /// Turns the shape by the angles (omega, phi, kappa in degrees) and then fits it to the extents.
    WorldObject(const std::string& fileName, const Point3DDouble& angles, const Extents& extents);

    const std::shared_ptr<ThreeDShape>& GetShape() const { return threeDShape; }
    void SetShape(std::shared_ptr<ThreeDShape> shape) { threeDShape = std::move(shape); }
    bool HasShape() const { return threeDShape != nullptr; }
    /// The file name as it was given; empty without a shape.
    std::string GetShapeName() const;

    /// The angles, in degrees, by which the shape was turned when it was loaded.
    const Point3DDouble& GetOrientation() const { return orientation; }
    void SetOrientation(const Point3DDouble& angles) { orientation = angles; }
    const Point3DDouble& GetPosition() const { return position; }
    void SetPosition(const Point3DDouble& newPosition) { position = newPosition; }

    /// The orientations that the file offers as the shape's front. They are not archived.
    const std::vector<Point3DDouble>& GetPlgPoints() const { return plgPoints; }
    void SetPlgPoints(std::vector<Point3DDouble> points) { plgPoints = std::move(points); }

    /// Whether the shape is locked: its faces can then not be moved.
    bool GetFlag() const { return locked; }
    void SetFlag(bool lock) { locked = lock; }

    /// Takes the shape's coordinates as given in these units and makes them metres.
    void ConvertUnits(const Units& units);
    /// Puts the centre of the shape's box at the origin.
    void CentreShape();

    /// Only an EditWorldObject has anything to record.
    virtual void SetChangeAgent(ChangeAgent*) {}

    std::string_view ClassName() const override { return "WorldObject"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

protected:
    void LoadPlgShape(const std::string& fileName, const PlgFile& file);
    void TurnAndFit(const Point3DDouble& angles, const Extents& extents);

private:
    std::shared_ptr<ThreeDShape> threeDShape;
    std::vector<Point3DDouble> plgPoints;
    Point3DDouble orientation;
    Point3DDouble position;
    bool locked = false;
};

/// The world object of a project: the user reshapes it by dragging one face at a time along its normal.
/// With a change agent it must be held by shared_ptr.
class EditWorldObject : public WorldObject {
public:
    EditWorldObject() = default;
    EditWorldObject(const std::string& fileName, ChangeAgent* agent);
    EditWorldObject(const std::string& fileName, ChangeAgent* agent, const Point3DDouble& angles,
                    const Extents& extents);

    /// Faces that may not cross each other.
    const std::vector<FacePair>& GetFacePairs() const { return facePairs; }
    void SetFacePairs(std::vector<FacePair> pairs) { facePairs = std::move(pairs); }

    /// The first face that a view along an axis shows edge-on within the tolerance of the point, followed by the faces
    /// attached to it; empty when there is none.
    std::vector<std::shared_ptr<PolygonData>> FindFaceAt(const Point3DDouble& point, const Point3DDouble& direction,
                                                         double tolerance) const;

    /// Moves the first of the selected faces, undoably, and notifies. Does nothing to a locked shape.
    void MoveSelectedFace(const std::vector<int>& selection, const Point3DDouble& offset);

    /// Moves a face along its normal, unless that would carry it across a face paired with it. A face attached to a
    /// neighbour of the face, such as a marker on the front, stretches with that neighbour so that it stays on it.
    /// Records nothing.
    void MoveFace(int faceIndex, const Point3DDouble& offset);

    /// Saves the shape for Undo, once in each user action.
    void RecordShapeChange();
    void SetChangeAgent(ChangeAgent* agent) override { changeAgent = agent; }

    std::string_view ClassName() const override { return "EditWorldObject"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    void AttachFeatures(const std::vector<FacePair>& pairs);

    std::vector<FacePair> facePairs;
    ChangeAgent* changeAgent = nullptr;
};

} // namespace quintor
