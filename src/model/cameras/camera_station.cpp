/*
 * Keeps the pose of a camera station in two forms, angles and look-at (direction, target, twist),
 * each with its own validity flag, and rebuilds a stale form from the other when it is read. The
 * pose setters record the old pose for Undo, bring the look-at form up to date if they change just
 * a part of it, write their values and end in PoseChanged, except where SetPosition keeps the
 * orientation. PoseChanged drops the cached rotation matrix, then the photograph's rays, and then
 * tells the dependents. Since const getters may rebuild a form, reading also writes to the pose.
 * Archive records store both forms with their flags, so a stale form stays marked as stale after
 * loading.
 */
#include "model/cameras/camera_station.h"

#include "core/angles.h"
#include "core/check.h"
#include "core/undo/change_agent.h"
#include "model/cameras/camera.h"
#include "model/cameras/orientation.h"
#include "model/photos/photograph.h"

namespace quintor {

namespace {

constexpr double currentVersion = 1.3;

} // namespace

CameraStation::CameraStation(const Point3DRandom& position, const Point3DDouble& target,
                             const Point3DDouble& angleDeviations, std::shared_ptr<Camera> camera,
                             ChangeAgent* changeAgent)
    : camera(std::move(camera)), changeAgent(changeAgent)
{
    pose.position = position;
    pose.target = target;
    // Needs position and target in place; the twist is still 0. The deviations follow once the
    // angles have been derived.
    AimAtTarget();
    for (int i = 1; i <= 3; ++i)
        pose.angles.element(i).SetStdDev(angleDeviations.element(i));
}

CameraStation::CameraStation(const CameraStation& other)
    : Archivable(other), Observable(other), pose(other.pose), camera(other.camera)
{}

void CameraStation::CopyFrom(const CameraStation& other)
{
    pose = other.pose;
    rotation.reset();
    camera = other.camera;
    name = other.name;
    // The rays that the old pose gave are those of the photograph that is about to be replaced.
    NotifyPhotograph();
    // Assigned last, because NotifyPhotograph goes through this link and has to reach the old
    // photograph.
    photograph = other.photograph;
}

Point3DRandom CameraStation::GetAngles() const
{
    if (!pose.anglesValid)
        AnglesFromVector();
    return pose.angles;
}

Point3DDouble CameraStation::GetDirectionVector() const
{
    return GetLookAtPose().direction;
}

Point3DDouble CameraStation::GetTarget() const
{
    return GetLookAtPose().target;
}

double CameraStation::GetTwist() const
{
    return GetLookAtPose().twist / DegToRad;
}

const Matrix3& CameraStation::GetRotationMatrix() const
{
    // PoseChanged and CopyFrom empty this cache. Code that changes the angles by another way must
    // do so too, or the old matrix is returned.
    if (!rotation)
        rotation = ComputeRotationMatrix();
    return *rotation;
}

Matrix3 CameraStation::ComputeRotationMatrix() const
{
    return RotationFromAngles(GetAngles().values());
}

Matrix3 CameraStation::RotationDerivativePhi() const
{
    return quintor::RotationDerivativePhi(GetAngles().values());
}

void CameraStation::SetPosition(const Point3DRandom& position, bool recomputeDirection)
{
    RecordChange();
    // The orientation stays, so the cached matrix remains right and only the rays, which start at
    // the position, are dropped.
    if (!recomputeDirection) {
        pose.position = position;
        NotifyPhotograph();
        return;
    }
    // Must come before the new position is stored. If only the angles are current, the target is
    // rebuilt from the position; taken from the new one, it would move along with the camera and
    // the camera would not turn.
    PrepareLookAtEdit();
    pose.position = position;
    ComputeDirectionVector();
}

void CameraStation::SetTarget(const Point3DDouble& target)
{
    SetPositionAndTarget(GetPosition(), target);
}

void CameraStation::SetPositionAndTarget(const Point3DRandom& position, const Point3DDouble& target)
{
    RecordChange();
    PrepareLookAtEdit();
    pose.position = position;
    pose.target = target;
    ComputeDirectionVector();
}

void CameraStation::SetTwist(double degrees)
{
    RecordChange();
    PrepareLookAtEdit();
    pose.twist = degrees * DegToRad;
    // The angles depend on the twist and are rebuilt from the look-at form at the next GetAngles.
    pose.anglesValid = false;
    PoseChanged();
}

void CameraStation::SetAngles(const Point3DRandom& angles)
{
    RecordChange();
    pose.angles = angles;
    pose.anglesValid = true;
    // Only the flag is cleared: the old target is kept, because VectorFromAngles takes the viewing
    // distance from it.
    pose.vectorValid = false;
    PoseChanged();
}

void CameraStation::SetAnglesFromMatrix(const Matrix3& matrix)
{
    SetAngles(Point3DRandom(DecomposeRotation(matrix)));
}

void CameraStation::SetDirection(const Point3DDouble& direction)
{
    PrepareLookAtEdit();
    Aim(direction);
    PoseChanged();
}

void CameraStation::ComputeDirectionVector()
{
    PrepareLookAtEdit();
    AimAtTarget();
    PoseChanged();
}

// The rotation matrix is computed from the angle values alone, so the cache stays valid.
void CameraStation::SetVariances(const Point3DRandom& positionVariances, const Point3DRandom& angleVariances)
{
    for (int i = 1; i <= 3; ++i) {
        pose.position.element(i).Variance() = positionVariances.element(i).Variance();
        pose.angles.element(i).Variance() = angleVariances.element(i).Variance();
    }
}

void CameraStation::SetCamera(std::shared_ptr<Camera> newCamera)
{
    // Returning early keeps an unchanged choice from adding an undo step.
    if (newCamera == camera)
        return;
    if (changeAgent)
        RecordCameraChoice(changeAgent, SharedFrom(*this));
    camera = std::move(newCamera);
    NotifyDependents();
}

void CameraStation::SetPhotograph(const std::shared_ptr<Photograph>& newPhotograph)
{
    if (changeAgent)
        RecordValueChange(
            changeAgent, SharedFrom(*this),
            [](const CameraStation& station) { return std::weak_ptr<Photograph>(station.GetPhotograph()); },
            [](CameraStation& station, const std::weak_ptr<Photograph>& saved) {
                station.SetPhotograph(saved.lock());
            });
    photograph = newPhotograph;
}

void CameraStation::SetName(std::string newName)
{
    name = std::move(newName);
    if (changeAgent)
        changeAgent->SetModified();
}

void CameraStation::Detach()
{
    // The station's own link is cleared before the photograph is called. The photograph is told
    // only if it still refers to this station, so one that has been given another station keeps
    // it.
    const auto oriented = std::exchange(photograph, {}).lock();
    if (oriented && oriented->GetCameraStation().get() == this)
        oriented->SetCameraStation(nullptr, dropRaysOnDetach);
}

void CameraStation::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(currentVersion);
    archive.WriteString(name);
    pose.angles.storeTo(archive);
    pose.position.storeTo(archive);
    pose.direction.storeTo(archive);
    archive.WriteObject(camera.get());
    pose.target.storeTo(archive);
    archive.WriteBool(pose.anglesValid);
    archive.WriteBool(pose.vectorValid);
    archive.WriteDouble(pose.twist);
    archive.WriteBool(processed);
}

void CameraStation::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked(ClassName(), 1.0, currentVersion);
    if (version > 1.0)
        name = archive.ReadString();
    pose.angles.loadFrom(archive);
    pose.position.loadFrom(archive);
    pose.direction.loadFrom(archive);
    camera = archive.ReadObject<Camera>();
    pose.target.loadFrom(archive);
    pose.anglesValid = archive.ReadBool();
    pose.vectorValid = archive.ReadBool();
    pose.twist = archive.ReadFiniteDouble();
    // Versions before 1.3 hold an extra integer here, which must be consumed to reach the
    // processed flag.
    if (version < 1.3)
        archive.ReadInt();
    if (version > 1.1)
        processed = archive.ReadBool();

    RequireInFile(pose.angles.isFinite() && pose.position.isFinite() && pose.direction.isFinite() &&
                      pose.target.isFinite(),
                  "a finite pose");
    // At least one form must be valid, since each can only be rebuilt from the other. A valid
    // look-at form also needs a direction of usable length.
    RequireInFile(pose.vectorValid ? pose.direction.length() >= negligibleMagnitude : pose.anglesValid,
                  "an orientation");
}

void CameraStation::AnglesFromVector() const
{
    QUINTOR_CHECK(pose.vectorValid);
    pose.angles.setValues(AnglesFromDirection(pose.direction, pose.twist));
    pose.anglesValid = true;
}

// The target is placed on the new viewing line at its former distance: with the position at the
// origin, an old target at (0, 0, -10) and a new direction (1, 0, 0), it becomes (10, 0, 0).
void CameraStation::VectorFromAngles() const
{
    QUINTOR_CHECK(pose.anglesValid);
    const Point3DDouble position = pose.position.values();
    pose.direction = DirectionFromAngles(pose.angles.values());
    pose.target = position + Distance(position, pose.target) * pose.direction;
    pose.twist = TwistFromAngles(pose.angles.values());
    pose.vectorValid = true;
}

const CameraStation::Pose& CameraStation::GetLookAtPose() const
{
    if (!pose.vectorValid)
        VectorFromAngles();
    return pose;
}

// An edit of one part of the look-at form keeps the others, which must not be older than the angles.
void CameraStation::PrepareLookAtEdit()
{
    // When neither form is valid, as after the default constructor, there is nothing to rebuild
    // and the edit starts from the initial values.
    if (pose.anglesValid && !pose.vectorValid)
        VectorFromAngles();
}

void CameraStation::Aim(const Point3DDouble& direction)
{
    pose.direction = direction;
    // A zero vector cannot be normalized, as when target and position coincide; the camera then
    // looks along positive z.
    if (!pose.direction.normalize())
        pose.direction = {0.0, 0.0, 1.0};
    pose.vectorValid = true;
    // Uses the stored twist, so that must be current before Aim is called.
    AnglesFromVector();
}

void CameraStation::AimAtTarget()
{
    Aim(pose.target - pose.position.values());
}

void CameraStation::RecordChange()
{
    if (changeAgent)
        RecordValueChange(
            changeAgent, SharedFrom(*this), [](const CameraStation& station) { return station.pose; },
            [](CameraStation& station, const Pose& saved) { station.UndoChange(saved); });
}

void CameraStation::UndoChange(const Pose& saved)
{
    // Saves the present pose before it is overwritten, so that the undo can itself be reversed.
    RecordChange();
    pose = saved;
    PoseChanged();
}

void CameraStation::NotifyPhotograph()
{
    if (const auto oriented = GetPhotograph())
        oriented->InvalidateRays();
}

// The rays go before the dependents hear, since they may ask for the points at once.
void CameraStation::PoseChanged()
{
    rotation.reset();
    NotifyPhotograph();
    NotifyDependents();
}

} // namespace quintor
