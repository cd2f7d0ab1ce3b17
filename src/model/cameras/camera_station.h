#pragma once

#include "core/archive/archive.h"
#include "core/notification.h"
#include "numerics/matrix3.h"
#include "numerics/points.h"

#include <memory>
#include <optional>
#include <string>

namespace quintor {

class Camera;
class ChangeAgent;
class Photograph;

/// The exterior orientation of one photograph: where the camera stood (object space, metres) and how it was turned.
///
/// The turn is held in both forms of orientation.h: the angles, for the adjustment, and direction, target and twist,
/// for the windows. A setter writes one form; the other is rebuilt when it is next needed. Every change of the pose
/// makes the photograph's marks drop their rays. A station with a change agent must be held by shared_ptr.
class CameraStation : public Archivable, public Observable {
public:
    /// For the archive: it has no orientation, and none may be read, until one is loaded or set.
    CameraStation() = default;
    /// `angleDeviations` are the standard deviations of omega, phi and kappa in radians.
    CameraStation(const Point3DRandom& position, const Point3DDouble& target, const Point3DDouble& angleDeviations,
                  std::shared_ptr<Camera> camera, ChangeAgent* changeAgent);
    /// Takes the pose and the camera only: the copy has no photograph, name or change agent.
    CameraStation(const CameraStation& other);
    CameraStation& operator=(const CameraStation&) = delete;

    /// Takes the pose, camera, photograph and name. Records nothing and does not notify.
    void CopyFrom(const CameraStation& other);

    Point3DRandom GetPosition() const { return pose.position; }
    /// Omega, phi and kappa in radians.
    Point3DRandom GetAngles() const;
    /// Of length 1.
    Point3DDouble GetDirectionVector() const;
    Point3DDouble GetTarget() const;
    /// In degrees.
    double GetTwist() const;
    /// Cached: the reference holds until the pose changes.
    const Matrix3& GetRotationMatrix() const;
    Matrix3 ComputeRotationMatrix() const;
    Matrix3 RotationDerivativePhi() const;

    // Undoable changes of the pose. All notify the dependents, but for SetPosition without `recomputeDirection`.

    /// With `recomputeDirection` the camera turns to keep looking at its target; without, it keeps its orientation.
    void SetPosition(const Point3DRandom& position, bool recomputeDirection);
    /// A target on the position makes the camera look straight up.
    void SetTarget(const Point3DDouble& target);
    void SetPositionAndTarget(const Point3DRandom& position, const Point3DDouble& target);
    void SetTwist(double degrees);
    /// The target keeps its distance and moves onto the new viewing line.
    void SetAngles(const Point3DRandom& angles);
    /// The same; the angles lose their variances and fixed flags.
    void SetAnglesFromMatrix(const Matrix3& matrix);

    /// Turns the camera, keeping its twist and leaving the target where it is. Notifies, but records nothing.
    void SetDirection(const Point3DDouble& direction);
    /// SetDirection from the position to the target.
    void ComputeDirectionVector();
    /// Takes the variances only. Records nothing and does not notify.
    void SetVariances(const Point3DRandom& positionVariances, const Point3DRandom& angleVariances);

    const std::shared_ptr<Camera>& GetCamera() const { return camera; }
    /// Undoable; notifies. The same camera again changes nothing.
    void SetCamera(std::shared_ptr<Camera> newCamera);

    std::shared_ptr<Photograph> GetPhotograph() const { return photograph.lock(); }
    /// Undoable. The photograph's own link to the station is the caller's business.
    void SetPhotograph(const std::shared_ptr<Photograph>& newPhotograph);
    /// For a photograph that leaves the project: clears the link without recording.
    void ForgetPhotograph() { photograph.reset(); }

    const std::string& GetName() const { return name; }
    /// Marks the project modified; not undoable.
    void SetName(std::string newName);

    /// Whether the station took part in the last successful adjustment.
    bool IsProcessed() const { return processed; }
    void SetProcessed(bool value) { processed = value; }

    void SetChangeAgent(ChangeAgent* agent) { changeAgent = agent; }

    /// The station has left the layout for good: its photograph no longer has a station.
    void Detach();
    /// Whether Detach makes the photograph's marks drop their rays, as it does at first.
    void SetDropRaysOnDetach(bool value) { dropRaysOnDetach = value; }

    std::string_view ClassName() const override { return "CameraStation"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    /// All that a placement changes and Undo restores.
    struct Pose {
        Point3DRandom position;
        Point3DRandom angles;
        Point3DDouble direction;
        Point3DDouble target;
        double twist = 0.0; ///< Radians.
        bool anglesValid = false;
        bool vectorValid = false; ///< Of direction, target and twist.
    };

    void AnglesFromVector() const;
    void VectorFromAngles() const;
    const Pose& GetLookAtPose() const;
    void PrepareLookAtEdit();
    void Aim(const Point3DDouble& direction);
    void AimAtTarget();
    void RecordChange();
    void UndoChange(const Pose& saved);
    void NotifyPhotograph();
    void PoseChanged();

    mutable Pose pose; ///< Reading may rebuild the stale form.
    mutable std::optional<Matrix3> rotation;
    std::shared_ptr<Camera> camera;
    std::weak_ptr<Photograph> photograph;
    std::string name;
    bool processed = false;
    bool dropRaysOnDetach = true;
    ChangeAgent* changeAgent = nullptr;
};

} // namespace quintor
