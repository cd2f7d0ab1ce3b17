/*
 * Keeps the interior parameters of a camera with their variances, its fiducials and the
 * photographs that use it. Lengths are stored in metres and lens distortion in millimetre units,
 * and the accessors convert at the boundary. An undoable edit first records a copy of the whole
 * camera, then changes its members, invalidates what the users derived from them and notifies the
 * dependents. Undo follows the same path with the saved copy as its source, and then gives
 * orphaned marks their fiducials back.
 */
#include "model/cameras/camera.h"

#include "core/check.h"
#include "core/strings.h"
#include "core/undo/change_agent.h"
#include "model/cameras/fiducial.h"
#include "model/photos/fiducial_point.h"
#include "model/photos/photograph.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace quintor {

namespace {

constexpr double millimetresPerMetre = 1000.0;

/// What K1, K2, P1 and P2 are multiplied by when the radial distances are metres instead of millimetres.
constexpr std::array distortionToMetreUnits{1e6, 1e12, 1e3, 1e3};

// The variance takes the square of the factor: 0.05 m with variance 1e-6 becomes 50 mm with
// variance 1.
RandomVariable Multiplied(RandomVariable quantity, double factor)
{
    quantity.Value() *= factor;
    quantity.Variance() *= factor * factor;
    return quantity;
}

/// Not Multiplied by the reciprocal, which would round twice.
RandomVariable Divided(RandomVariable quantity, double divisor)
{
    quantity.Value() /= divisor;
    quantity.Variance() /= divisor * divisor;
    return quantity;
}

RandomVariable FromMetres(const RandomVariable& length, CameraUnit unit)
{
    return unit == CameraUnit::Metres ? length : Multiplied(length, millimetresPerMetre);
}

RandomVariable ToMetres(const RandomVariable& length, CameraUnit unit)
{
    return unit == CameraUnit::Metres ? length : Divided(length, millimetresPerMetre);
}

Point2DRandom FromMetres(const Point2DRandom& point, CameraUnit unit)
{
    return {FromMetres(point.x(), unit), FromMetres(point.y(), unit)};
}

Point2DRandom ToMetres(const Point2DRandom& point, CameraUnit unit)
{
    return {ToMetres(point.x(), unit), ToMetres(point.y(), unit)};
}

} // namespace

/// A whole camera as it was before an edit. The saved fiducials list the marks that the real ones had.
class CameraChange : public ChangeOf<Camera> {
public:
    // The saved camera has no change agent, so it records nothing itself. Its fiducials are
    // copies, because AssignFiducials overwrites the real ones in place.
    explicit CameraChange(std::shared_ptr<Camera> camera) : ChangeOf(std::move(camera))
    {
        savedCamera.AssignParameters(*client);
        for (const auto& fiducial : client->GetFiducials())
            savedCamera.AddFiducial(std::make_shared<Fiducial>(*fiducial));
    }

    void Undo() override { client->UndoCameraChange(savedCamera); }

private:
    Camera savedCamera;
};

// In metres: a focal length of 50 mm and a format of 35 x 24 mm, with the principal point at its
// centre.
Camera::Camera()
    : Camera(RandomVariable(0.05), Point2DRandom(Point2DDouble(0.035, 0.024)),
             Point2DRandom(Point2DDouble(0.0175, 0.012)), {}, nullptr)
{}

Camera::Camera(const RandomVariable& focalLength, const Point2DRandom& formatSize, const Point2DRandom& principalPoint,
               std::string name, ChangeAgent* changeAgent)
    : changeAgent(changeAgent), principalPoint(principalPoint), formatSize(formatSize), focalLength(focalLength),
      name(std::move(name))
{}

RandomVariable Camera::GetFocalLength(CameraUnit unit) const
{
    return FromMetres(focalLength, unit);
}

void Camera::SetFocalLength(const RandomVariable& value, CameraUnit unit)
{
    // Must come before the assignment, since the change copies the camera as it is at this moment.
    RecordCameraChange();
    focalLength = ToMetres(value, unit);
    InvalidateUsersRays();
    NotifyDependents();
}

Point2DRandom Camera::GetFormatSize(CameraUnit unit) const
{
    return FromMetres(formatSize, unit);
}

void Camera::SetFormatSize(const Point2DRandom& value, CameraUnit unit)
{
    RecordCameraChange();
    formatSize = ToMetres(value, unit);
    InvalidateUsersRays();
    NotifyDependents();
}

Point2DRandom Camera::GetPrincipalPoint(CameraUnit unit) const
{
    return FromMetres(principalPoint, unit);
}

void Camera::SetPrincipalPoint(const Point2DRandom& value, CameraUnit unit)
{
    RecordCameraChange();
    principalPoint = ToMetres(value, unit);
    InvalidateUsersRays();
    // The setters of focal length and format size leave these positions alone; only a moved
    // principal point clears them.
    ClearUsersPhotoPositions();
    NotifyDependents();
}

// A radius in metres is a thousandth of its number in millimetres, so a coefficient of its square
// grows by 1e6: a K1 of 1e-5 is returned as 10 for metres.
VectorRandom Camera::GetLensDistortion(CameraUnit unit) const
{
    VectorRandom result = lensDistortion;
    if (unit == CameraUnit::Metres)
        std::ranges::transform(lensDistortion, distortionToMetreUnits, result.begin(), Multiplied);
    return result;
}

// Unlike the setters of the lengths, this records no change and tells neither users nor
// dependents.
void Camera::SetLensDistortion(const VectorRandom& value, CameraUnit unit)
{
    QUINTOR_CHECK(value.size() == lensDistortion.size());
    lensDistortion = value;
    if (unit == CameraUnit::Metres)
        std::ranges::transform(value, distortionToMetreUnits, lensDistortion.begin(), Divided);
}

// Changes deviations only. Those of lengths come in millimetres, so 0.01 is stored as 0.00001; the
// pixel aspect has no unit, and the distortion is already stored in millimetre units. Elements
// count from 1, in the order K1, K2, P1, P2.
void Camera::SetParameterDeviations(const CameraDeviations& deviations)
{
    focalLength.SetStdDev(deviations.focalLength / millimetresPerMetre);
    principalPoint.x().SetStdDev(deviations.principalPointX / millimetresPerMetre);
    principalPoint.y().SetStdDev(deviations.principalPointY / millimetresPerMetre);
    formatSize.x().SetStdDev(deviations.formatWidth / millimetresPerMetre);
    formatSize.y().SetStdDev(deviations.formatHeight / millimetresPerMetre);
    pixelAspect.SetStdDev(deviations.pixelAspect);
    lensDistortion.element(1).SetStdDev(deviations.k1);
    lensDistortion.element(2).SetStdDev(deviations.k2);
    lensDistortion.element(3).SetStdDev(deviations.p1);
    lensDistortion.element(4).SetStdDev(deviations.p2);
}

// With ScaleParameters this can form a mean: focal lengths of 0.050 and 0.052, added and scaled by
// 0.5, give 0.051. Name, flags and fiducials stay as they are.
void Camera::AddParameters(const Camera& other)
{
    std::ranges::transform(lensDistortion, other.lensDistortion, lensDistortion.begin(), std::plus());
    focalLength += other.focalLength;
    pixelAspect += other.pixelAspect;
    principalPoint += other.principalPoint;
    formatSize += other.formatSize;
}

void Camera::ScaleParameters(double factor)
{
    for (RandomVariable& coefficient : lensDistortion)
        coefficient *= factor;
    focalLength *= factor;
    pixelAspect *= factor;
    principalPoint *= factor;
    formatSize *= factor;
}

void Camera::CopyCamera(const Camera& source)
{
    // One record covers the whole copy, because the assignments below record nothing of their own.
    RecordCameraChange();
    AssignParameters(source);
    AssignFiducials(source);
    InvalidateUsersInteriorOrientation();
    NotifyDependents();
}

// Leaves out the change agent, the users and the fiducials. A new parameter has to be added here,
// or both copying and undo will lose it.
void Camera::AssignParameters(const Camera& source)
{
    name = source.name;
    focalLength = source.focalLength;
    formatSize = source.formatSize;
    principalPoint = source.principalPoint;
    pixelAspect = source.pixelAspect;
    lensDistortion = source.lensDistortion;
    calibrated = source.calibrated;
    hasFiducials = source.hasFiducials;
    noFiducialFilm = source.noFiducialFilm;
    cameraType = source.cameraType;
}

// The fiducials that marks refer to are kept and overwritten, not replaced.
void Camera::AssignFiducials(const Camera& source)
{
    // Surplus fiducials go from the end, so the first ones keep their marks: with 8 here and 4 in
    // the source, the last 4 are detached. Afterwards both lists have the same length, on which
    // the loop below and UndoCameraChange rely.
    while (fiducials.size() > source.fiducials.size())
        RemoveFiducial(*fiducials.back());
    while (fiducials.size() < source.fiducials.size())
        AddFiducial(std::make_shared<Fiducial>());

    for (std::size_t i = 0; i < fiducials.size(); ++i) {
        const Fiducial& pattern = *source.fiducials[i];
        fiducials[i]->SetName(pattern.GetName());
        fiducials[i]->SetNumber(pattern.GetNumber());
        fiducials[i]->SetPosition(pattern.GetPosition());
    }
}

void Camera::RecordCameraChange()
{
    // A camera without an agent is edited without undo. One with an agent must be owned by a
    // shared pointer, which the change receives.
    if (changeAgent)
        RecordChange<CameraChange>(changeAgent, SharedFrom(*this));
}

void Camera::UndoCameraChange(const Camera& saved)
{
    // Records the state that is about to be undone, as for any other edit.
    RecordCameraChange();
    AssignParameters(saved);
    AssignFiducials(saved);

    // An edit that took fiducials away left their marks without one.
    for (std::size_t i = 0; i < fiducials.size(); ++i) {
        for (const auto& mark : saved.fiducials[i]->GetMarks()) {
            // Marks that still have a fiducial, or have been given another since, are left where
            // they are. The link is then restored on both sides.
            if (!mark->GetFiducial()) {
                fiducials[i]->AddMark(mark);
                mark->SetFiducial(fiducials[i]);
            }
        }
    }
    InvalidateUsersInteriorOrientation();
    NotifyDependents();
}

// Replaces a prefix of up to three characters before a colon, digits or not. With number 7,
// "12:Wide" becomes "7:Wide", while "Wide:old" has its colon too far in and becomes "7:Wide:old".
// A name without a colon is kept whole behind the new prefix.
void Camera::SetNumberPrefix(int number)
{
    constexpr std::size_t longestPrefix = 3;
    const std::size_t colon = name.find(':');
    name = fmt::format("{}:{}", number, colon <= longestPrefix ? name.substr(colon + 1) : name);
}

// Turning the flag off also drops the fiducials; turning it on adds none.
void Camera::SetHasFiducials(bool value)
{
    hasFiducials = value;
    if (!hasFiducials)
        DeleteFiducials();
    InvalidateUsersInteriorOrientation();
}

void Camera::AddFiducial(std::shared_ptr<Fiducial> fiducial)
{
    // The other methods dereference the listed fiducials without testing them for null.
    QUINTOR_CHECK(fiducial);
    fiducials.push_back(std::move(fiducial));
}

// Expects a name and two coordinates, as in "A1 10.5 -3". A line without a name adds nothing, and
// a coordinate that cannot be read counts as 0.
void Camera::AddFiducialFromString(std::string_view line)
{
    const std::string_view fiducialName = ScanWord(line);
    if (fiducialName.empty())
        return;
    // Scanned in separate statements because each scan continues where the last one stopped, and
    // the evaluation order of function arguments is not fixed.
    const double x = ScanDouble(line).value_or(0.0);
    const double y = ScanDouble(line).value_or(0.0);
    AddFiducial(std::make_shared<Fiducial>(std::string(fiducialName), Point2DDouble(x, y)));
}

// Finds the fiducial by identity, so an equal copy is not removed and gives false.
bool Camera::RemoveFiducial(const Fiducial& fiducial)
{
    const auto place = std::ranges::find(fiducials, &fiducial, [](const auto& own) { return own.get(); });
    if (place == fiducials.end())
        return false;
    // Keeps the object alive past the erase; the parameter may refer to this very object, and
    // Detach still needs it.
    const std::shared_ptr<Fiducial> removed = std::move(*place);
    fiducials.erase(place);
    removed->Detach();
    return true;
}

void Camera::DeleteFiducials()
{
    // The list is emptied before the first Detach, so nothing that runs from there can meet a
    // half-detached list.
    for (const auto& fiducial : std::exchange(fiducials, {}))
        fiducial->Detach();
}

void Camera::RenumberFiducials()
{
    int number = 0;
    for (const auto& fiducial : fiducials)
        fiducial->SetNumber(++number);
}

void Camera::AddUser(const std::shared_ptr<Photograph>& photograph, int place)
{
    users.Add(photograph, place);
}

void Camera::RemoveUser(const Photograph& photograph)
{
    users.Remove(photograph);
}

void Camera::InvalidateUsersRays() const
{
    for (const auto& user : GetUsers())
        user->InvalidateRays();
}

void Camera::ClearUsersPhotoPositions() const
{
    for (const auto& user : GetUsers())
        user->ClearPhotoPositions();
}

// Used where the fiducials may have changed along with the parameters: after copying, undoing or
// switching them on or off.
void Camera::InvalidateUsersInteriorOrientation() const
{
    for (const auto& user : GetUsers())
        user->InvalidateInteriorOrientation();
}

} // namespace quintor
