#pragma once

#include "core/archive/archive.h"
#include "core/notification.h"
#include "core/undo/changable_collection.h"
#include "model/audit_status.h"
#include "model/photos/fiducial_fit.h"
#include "model/photos/fiducial_point.h"
#include "model/photos/marked_point.h"
#include "model/photos/photo_coordinates.h"
#include "numerics/points.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_set>

namespace quintor {

class Camera;
class CameraStation;

/// One photograph of a project: the path and size of its image (the pixels belong to the image cache), its camera and
/// station, and what is marked on it. It must be held by shared_ptr.
///
/// Image coordinates are pixels, x to the right and y downwards. Photo coordinates are millimetres in the image plane,
/// from the principal point, y upwards. The interior orientation relates the two: by the size of the format, or, for a
/// camera with fiducials, by a fit to the fiducial marks that is made when first needed.
///
/// Its own dependents hear of a new station or camera; those of its two collections hear of marks that come and go.
class Photograph : public Archivable, public Observable {
public:
    /// In pixels; 0 when not known.
    struct ImageSize {
        int width = 0;
        int height = 0;
    };

    explicit Photograph(std::filesystem::path fileName = {});
    Photograph(const Photograph&) = delete;
    Photograph& operator=(const Photograph&) = delete;

    /// Whether both come from the same path.
    bool equals(const Photograph& other) const { return fileName == other.fileName; }

    const std::filesystem::path& GetFileName() const { return fileName; }
    void SetFileName(std::filesystem::path path) { fileName = std::move(path); }
    ImageSize GetImageSize() const { return {imageW, imageH}; }
    /// A size that differs from the stored one drops the interior orientation.
    void SetImageSize(int width, int height);

    /// 0 until a PhotoCollection numbers it.
    int GetNumber() const { return number; }
    void SetNumber(int newNumber) { number = newNumber; }
    AuditStatus GetStatus() const { return status; }
    /// Only good photographs give rays, so a real change drops the cached angle and miss of the points marked here.
    void SetStatus(AuditStatus newStatus);
    /// The standard deviation of new marks, in pixels. Not archived.
    double GetMarkStdDev() const { return markStdDev; }
    void SetMarkStdDev(double pixels) { markStdDev = pixels; }
    /// The position with that deviation.
    Point2DRandom NewMarkPosition(const Point2DDouble& pixel) const;

    const std::shared_ptr<Camera>& GetCamera() const { return camera; }
    /// Undoable. Each fiducial mark moves to the new camera's fiducial of the same number, or at the same place in the
    /// list, and is left without a fiducial when there is none. The interior orientation goes, as with
    /// InvalidateInteriorOrientation, so the points marked here drop their approximations and say so.
    void SetCamera(std::shared_ptr<Camera> newCamera, bool matchByNumber = false);
    bool UsesFiducials() const;

    const std::shared_ptr<CameraStation>& GetCameraStation() const { return cameraStation; }
    /// Undoable. The station's own link to the photograph is the caller's business.
    void SetCameraStation(std::shared_ptr<CameraStation> station, bool dropRays = true);

    // Marks. Adding and removing them is undoable.

    const ChangableCollection<MarkedPoint>& GetMarkedPoints() const { return markedPoints; }
    void AddMarkedPoint(const std::shared_ptr<MarkedPoint>& mark);
    /// The features that need the mark are the caller's business: see PointManager::RemoveFeaturesBrokenBy.
    void RemoveMarkedPoint(MarkedPoint& mark);
    /// Removes a mark of either kind.
    void RemovePhotoPoint(PhotoPoint& point);
    /// Links the mark of the old point, if there is one, to the new.
    void ReplaceObjectPoint(const ObjectPoint& oldPoint, const std::shared_ptr<ObjectPoint>& newPoint) const;

    const ChangableCollection<FiducialPoint>& GetFiducialMarks() const { return fiducialMarks; }
    int CountFiducialMarks() const { return fiducialMarks.Count(); }
    bool HasFiducialMark(const Fiducial& fiducial) const;
    std::shared_ptr<FiducialPoint> AddFiducialMark(const Point2DDouble& pixel, std::shared_ptr<Fiducial> fiducial);
    void RemoveFiducialMark(const FiducialPoint& mark);
    /// For a project just read: drops the marks of no fiducial of the camera, if that has any, and answers how many.
    int RemoveIllegalFiducialMarks();

    /// The percentage of the image that the box around the marks covers: all marks, or those of the given points.
    int GetMarkCoverage(const std::unordered_set<const ObjectPoint*>* ofPoints = nullptr) const;

    // Interior orientation. The conversions (photo_coordinates.h) scale the variances by the pixel size, and give
    // nothing without a camera, an image size or, for a camera with fiducials, a fit.

    /// Millimetres per pixel in x and y.
    std::optional<Point2DDouble> GetPixelSize() const;
    /// What the conversions take of the photograph, for converting with the values of another camera than its own.
    std::optional<ImageGeometry> GetImageGeometry() const;
    /// Whether the fiducials can be fitted: two of two, or at least three that span a third of the image both ways.
    bool HasInteriorOrientation() const { return ComputeInteriorOrientation().has_value(); }
    bool CanConvertImageToPhoto() const;
    /// Whether its marks give rays: it has a station and can convert.
    bool IsOriented() const { return cameraStation && CanConvertImageToPhoto(); }
    [[nodiscard]] std::optional<Point2DRandom> ConvertImageToPhoto(const Point2DRandom& image) const;
    /// Needs a station as well.
    [[nodiscard]] std::optional<Point2DRandom> ConvertPhotoToImage(const Point2DRandom& photo) const;
    /// From pixels to the frame of the fiducials only: no pixel aspect, principal point or reversal of y.
    [[nodiscard]] std::optional<Point2DRandom> ApplyFiducialTransform(const Point2DRandom& image) const;

    /// Drops the fit, and InvalidateRays.
    void InvalidateInteriorOrientation();
    /// The marks drop their rays, and their points their approximations.
    void InvalidateRays() const;
    /// The marks drop their rays only.
    void ClearPhotoPositions() const;

    /// Hands the agent on to the marks of both kinds.
    void SetChangeAgent(ChangeAgent* agent);

    /// The photograph has left the project: its station, its camera, the fiducials and the points forget it.
    void Detach();

    std::string_view ClassName() const override { return "Photograph"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;
    /// For an old file, in which a photograph without a station had no camera: it takes the layout's, as an imported
    /// one does, and the size of the images of that camera if its own is not known. The points keep their positions.
    void TakeCameraOfOldFile(const std::shared_ptr<Camera>& layoutCamera);

private:
    friend class CameraAssignmentChange;

    /// A fiducial mark's fiducial, and its place among that fiducial's marks.
    struct FiducialLink {
        std::shared_ptr<FiducialPoint> mark;
        std::shared_ptr<Fiducial> fiducial;
        int place = -1;
    };

    void RecordCameraChange();
    /// Undoable. Puts the photograph back at its place among the camera's users, and each mark at its place.
    void RestoreCamera(const std::shared_ptr<Camera>& savedCamera, int userPlace,
                       const std::vector<FiducialLink>& links);
    void MoveFiducialMarksTo(const Camera* newCamera, bool matchByNumber);

    const std::optional<FiducialFit>& ComputeInteriorOrientation() const;
    std::optional<FiducialFit> FitFiducials() const;
    bool FiducialMarksSpread() const;

    void LoadPlainFiducialMarks(ArchiveReader& archive);
    void ClaimMarks(double version);
    void TakeOverFromStation(double version);
    void LinkOldFiducialMarks();
    /// Changes the collection without the usual consequence, so that reading a file leaves its points as they were
    /// saved.
    void EditFiducialMarksQuietly(const std::function<void()>& edit);

    std::filesystem::path fileName;
    int imageW = 0;
    int imageH = 0;
    int number = 0;
    AuditStatus status = AuditStatus::Good;
    double markStdDev = 0.0;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<CameraStation> cameraStation;
    ChangableCollection<MarkedPoint> markedPoints;
    ChangableCollection<FiducialPoint> fiducialMarks;
    RegisteredObject fiducialMarksObserver;
    mutable std::optional<FiducialFit> fiducialFit;
    ChangeAgent* changeAgent = nullptr;
};

} // namespace quintor
