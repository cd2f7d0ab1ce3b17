#pragma once

#include "core/archive/archive.h"
#include "core/notification.h"
#include "core/undo/change_agent.h"
#include "model/weak_list.h"
#include "numerics/points.h"
#include "numerics/vector.h"

#include <memory>
#include <string>
#include <vector>

namespace quintor {

class Fiducial;
class Photograph;

/// The codes are stored in files. Only the offered types (camera_types.h) can be read back.
enum class CameraType {
    InsertFiducials35mm = 0,
    FrameEdgeFiducials35mm = 1,
    OtherFiducials35mm = 2,
    NoFiducials35mm = 3,
    Digital = 4,
    Video = 5,
    OtherFilmFiducials = 6,
    OtherFilmNoFiducials = 7,
};

/// The unit of image-plane lengths. For the lens distortion it is the unit of the radial distances that the
/// coefficients apply to.
enum class CameraUnit { Metres, Millimetres };

/// A-priori standard deviations of a camera's parameters; a negative one holds its parameter fixed.
/// Lengths in millimetres, distortion in millimetre units.
struct CameraDeviations {
    double focalLength = 0.0;
    double principalPointX = 0.0;
    double principalPointY = 0.0;
    double formatWidth = 0.0;
    double formatHeight = 0.0;
    double pixelAspect = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;
    double p1 = 0.0;
    double p2 = 0.0;
};

/// The interior orientation of one camera, its fiducials and the photographs taken with it (its users).
///
/// SetFocalLength, SetFormatSize, SetPrincipalPoint and CopyCamera are undoable, make the users drop what they
/// derived from the old values and notify the dependents. The other setters only assign, so edit a project's
/// camera by changing a copy and handing that to CopyCamera.
class Camera : public Archivable, public Observable {
public:
    /// 50 mm lens, 35 x 24 mm format, principal point in the middle, no distortion. Its type is not an offered one.
    Camera();
    /// Lengths in metres.
    Camera(const RandomVariable& focalLength, const Point2DRandom& formatSize, const Point2DRandom& principalPoint,
           std::string name, ChangeAgent* changeAgent);
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    RandomVariable GetFocalLength(CameraUnit unit) const;
    void SetFocalLength(const RandomVariable& value, CameraUnit unit);
    /// Width and height.
    Point2DRandom GetFormatSize(CameraUnit unit) const;
    void SetFormatSize(const Point2DRandom& value, CameraUnit unit);
    /// Measured from the upper left corner of the format, or in the frame of the fiducials.
    Point2DRandom GetPrincipalPoint(CameraUnit unit) const;
    void SetPrincipalPoint(const Point2DRandom& value, CameraUnit unit);
    /// K1, K2, P1, P2 as elements 1 to 4.
    VectorRandom GetLensDistortion(CameraUnit unit) const;
    void SetLensDistortion(const VectorRandom& value, CameraUnit unit);
    /// Pixel width divided by pixel height.
    const RandomVariable& GetPixelAspect() const { return pixelAspect; }
    void SetPixelAspect(const RandomVariable& value) { pixelAspect = value; }

    void SetParameterDeviations(const CameraDeviations& deviations);
    /// With ScaleParameters, averages cameras: values are added, variances averaged.
    void AddParameters(const Camera& other);
    /// Multiplies the values, not the variances.
    void ScaleParameters(double factor);

    /// Takes everything from `source` but its users, its change agent and the marks of its fiducials. This
    /// camera's own marks stay with the fiducial at the same place in the list, or are left without one.
    void CopyCamera(const Camera& source);

    const std::string& GetName() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    /// Makes the name "n:rest", replacing an earlier prefix of up to three characters.
    void SetNumberPrefix(int number);

    bool IsCalibrated() const { return calibrated; }
    void SetCalibrated(bool value) { calibrated = value; }
    CameraType GetCameraType() const { return cameraType; }
    void SetCameraType(CameraType type) { cameraType = type; }
    /// Film without fiducials: such a camera serves one photograph only.
    bool IsNoFiducialFilm() const { return noFiducialFilm; }
    void SetNoFiducialFilm(bool value) { noFiducialFilm = value; }

    struct ImageSize {
        int width = 0;
        int height = 0;
    };
    /// The size in pixels that camera records held before version 1.6; otherwise 0 by 0.
    ImageSize GetOldImageSize() const { return oldImageSize; }

    bool HasFiducials() const { return hasFiducials; }
    /// Clearing it deletes the fiducials.
    void SetHasFiducials(bool value);
    const std::vector<std::shared_ptr<Fiducial>>& GetFiducials() const { return fiducials; }
    void AddFiducial(std::shared_ptr<Fiducial> fiducial);
    /// From a line "name x y", in millimetres. An empty line adds nothing.
    void AddFiducialFromString(std::string_view line);
    /// Its marks are left without a fiducial. False when it is not one of this camera's.
    bool RemoveFiducial(const Fiducial& fiducial);
    void DeleteFiducials();
    void RenumberFiducials();

    std::vector<std::shared_ptr<Photograph>> GetUsers() const { return users.Lock(); }
    /// Ignores a photograph that is listed already. A place that is negative or beyond the list appends it.
    void AddUser(const std::shared_ptr<Photograph>& photograph, int place = -1);
    void RemoveUser(const Photograph& photograph);
    /// -1 when it is not a user.
    int GetUserPlace(const Photograph& photograph) const { return users.PlaceOf(photograph); }
    void InvalidateUsersRays() const;
    void ClearUsersPhotoPositions() const;

    /// A camera without an agent records nothing; one with an agent must be held by a shared_ptr.
    void SetChangeAgent(ChangeAgent* agent) { changeAgent = agent; }
    /// Saves the whole camera for Undo, once in each user action.
    void RecordCameraChange();

    static constexpr double currentVersion = 1.8;
    static constexpr double firstVersionWithLeadingName = 1.4;

    std::string_view ClassName() const override { return "Camera"; }
    void storeTo(ArchiveWriter& archive) const override;
    /// A camera of a type that is not offered is refused with a MessageException.
    void loadFrom(ArchiveReader& archive) override;

private:
    friend class CameraChange;

    void AssignParameters(const Camera& source);
    void AssignFiducials(const Camera& source);
    void UndoCameraChange(const Camera& saved);
    void InvalidateUsersInteriorOrientation() const;

    void LoadGeometryInPixels(ArchiveReader& archive);
    void LoadTypeAndFlags(ArchiveReader& archive, double version);

    RandomVariable pixelAspect{1.0, 0.0001};
    WeakList<Photograph> users;
    ImageSize oldImageSize;
    std::vector<std::shared_ptr<Fiducial>> fiducials;
    bool hasFiducials = false;
    ChangeAgent* changeAgent = nullptr;
    CameraType cameraType = CameraType::InsertFiducials35mm;
    bool calibrated = false;
    VectorRandom lensDistortion{4}; ///< millimetre units
    Point2DRandom principalPoint;   ///< metres
    Point2DRandom formatSize;       ///< metres
    RandomVariable focalLength;     ///< metres
    std::string name;
    bool noFiducialFilm = false;
};

/// Records a SetCamera that needs nothing but the camera back: a station's or the layout's.
template <class Client>
void RecordCameraChoice(ChangeAgent* agent, std::shared_ptr<Client> client)
{
    RecordValueChange(
        agent, std::move(client), [](const Client& chooser) { return chooser.GetCamera(); },
        [](Client& chooser, const std::shared_ptr<Camera>& saved) { chooser.SetCamera(saved); });
}

} // namespace quintor
