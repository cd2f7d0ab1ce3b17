#pragma once

#include "core/archive/archive.h"
#include "core/notification.h"
#include "model/features/feature_collection.h"
#include "model/photos/photo_collection.h"
#include "model/points/object_point.h"
#include "model/project/pass_members.h"
#include "model/project/statistics.h"
#include "numerics/extents.h"
#include "numerics/units.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quintor {

class Affine;
class Affine3Point;
class BasicAffine;
class Camera;
class CameraLayout;
class CameraStation;

/// The document: everything that belongs to one job, and the root of the project file (model/files/project_file.h).
/// Lengths are metres whatever its units say.
///
/// Its setters of description, units, transforms and flags are not undoable and leave the modified flag to their
/// caller; its changes of cameras are undoable. Its dependents hear of new units and
/// transforms; those of its collections hear of what comes and goes.
class Project : public Archivable, public Observable {
public:
    /// Empty, in metres, with an empty layout.
    Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    const std::string& GetDescription() const { return description; }
    void SetDescription(std::string text) { description = std::move(text); }
    Units GetUnits() const { return units; }
    void SetUnits(const Units& newUnits);

    /// Never null.
    const std::shared_ptr<CameraLayout>& GetCameraLayout() const { return cameraLayout; }
    void SetCameraLayout(std::shared_ptr<CameraLayout> layout);

    PhotoCollection& GetPhotoCollection() { return photoCollection; }
    const PhotoCollection& GetPhotoCollection() const { return photoCollection; }
    FeatureCollection& GetFeatureCollection() { return featureCollection; }
    const FeatureCollection& GetFeatureCollection() const { return featureCollection; }
    ObjectPointCollection& GetObjectPointCollection() { return *objectPoints; }
    const ObjectPointCollection& GetObjectPointCollection() const { return *objectPoints; }

    /// Hands the agent, or null, on to everything in the project. It must outlive its use.
    void SetChangeAgent(ChangeAgent* agent);
    ChangeAgent* GetChangeAgent() const { return changeAgent; }

    // Object points. Ids count from 1 and are never given twice.

    /// Adds a point with the next id and no marks, undoably. `stdDev` is the deviation of each coordinate.
    std::shared_ptr<ObjectPoint> NewObjectPoint(double stdDev = 0.0);
    int NextPointId() { return ++lastPointId; }
    void SetLastPointId(int id) { lastPointId = id; }
    std::shared_ptr<ObjectPoint> FindObjectPointById(int id) const;

    // Cameras. Every change of the list, of the default camera and of a photograph's or station's camera is undoable.

    const std::vector<std::shared_ptr<Camera>>& GetCameras() const { return projCameras; }
    std::vector<std::string> GetCameraNames() const;
    /// False for null, or a camera that is there already.
    bool AddCamera(const std::shared_ptr<Camera>& camera);
    /// False for the default camera, one that a station uses, or one that is not there.
    bool RemoveCamera(const Camera& camera);
    /// The layout's camera; null in a new project.
    std::shared_ptr<Camera> GetDefaultCamera() const;
    /// Answers as AddCamera does.
    bool SetDefaultCamera(const std::shared_ptr<Camera>& camera);
    std::vector<std::shared_ptr<CameraStation>> GetStationsUsingCamera(const Camera& camera) const;
    /// Everywhere, with fiducial marks matched by number. The replacement takes the original's place in the list,
    /// unless it is a camera of the project already. False when the original is not a camera of the project.
    bool ReplaceProjectCamera(const Camera& original, std::shared_ptr<Camera> replacement);
    /// Gives it to every photograph and station and makes it the default and only camera.
    void UseSingleCamera(std::shared_ptr<Camera> camera);
    void MarkStationCameraChanged() { stationCameraChanged = true; }
    bool WasStationCameraChanged() const { return stationCameraChanged; }

    // Scale and rotation. Either transform may be null. The plain setters leave the use counts to the caller.

    /// Puts a definition that the user has confirmed in the place of the one of its class, as one step: the use counts
    /// move over, the other transform takes the same type, and only then do the dependents hear. It empties the undo
    /// list, whose records may name the old transform, and marks the project modified.
    void AdoptTransform(std::shared_ptr<Affine> transform);
    void AdoptTransform(std::shared_ptr<Affine3Point> transform);

    const std::shared_ptr<Affine>& GetAxesTransform() const { return affineAxesTransform; }
    void SetAxesTransform(std::shared_ptr<Affine> transform);
    const std::shared_ptr<Affine3Point>& GetThreePointTransform() const { return affine3PointTransform; }
    void SetThreePointTransform(std::shared_ptr<Affine3Point> transform);
    /// The one to apply to model coordinates, or null. The type of the axes transform decides, or without one, the type
    /// of the other.
    std::shared_ptr<BasicAffine> GetActiveTransform() const;

    // The result of processing.

    bool GetProcessed() const { return processed; }
    /// Also sets or clears the processed marks: of good points, and of the stations of good photographs.
    void SetProcessed(bool value);
    /// Whether the model was placed by its control points.
    bool IsControlBased() const { return controlBased; }
    void SetControlBased(bool value) { controlBased = value; }

    // The audit's classification. Those with a statistic show a progress stage, which the user may stop. The
    // photographs whose numbers, ascending, are `setAside` give no figure and no ray.

    void ResetWeakToGood();
    void ResetUnusedToGood();
    void MarkUnorientedPhotosUnused();
    /// Marks on each photograph. One at or below a threshold becomes unused or weak. All 0 without photographs.
    Classification ClassifyPhotosByPoints(int badThreshold, int weakThreshold, const std::vector<int>& setAside = {});
    /// The same for the percentage of each image that its marks cover, but -1 without photographs.
    Classification ClassifyPhotosByCoverage(int badThreshold, int weakThreshold, const std::vector<int>& setAside = {});
    /// With `mark`, a point on fewer than two photographs becomes unused and one on two weak.
    FewRayCounts CountFewRayPoints(bool mark, const std::vector<int>& setAside = {});
    /// After the points are classified, what the marks cannot place in a pass of the given members is left out of it
    /// (StatusLeftOutOf), and so is every point that is then left without an angle between rays, until nothing
    /// changes:
    /// - a photograph that shows at most `badThreshold` points of the pass;
    /// - every photograph outside the blocks that the pass can place. A block holds the photographs that the points of
    ///   the pass tie together, any point that two of them show tying those two. The blocks that see three control
    ///   points of the pass stay, since those place them; without such a block the one of the most photographs stays,
    ///   the first of equal ones, which holds the lowest photograph number. Any other would float on its stations'
    ///   priors.
    /// Returns the numbers of the photographs of the other blocks, ascending.
    std::vector<int> ClassifyPhotosByUsablePoints(int badThreshold, PassMembers members = PassMembers::GoodAndWeak);
    /// Degrees. A point without an angle becomes unused, a good one at or below the threshold weak.
    Classification GetAngleStats(int weakThreshold);
    /// Ray misses as percentages of the object size. A point without one becomes unused, a good one at or above the
    /// threshold weak.
    Classification GetTightnessStats(double weakThreshold);

    // Statistics and counts that only measure.

    /// Photographs of each point; the average is rounded, a half downwards. A point that only photographs set aside
    /// show does not count.
    Statistic GetRaysPerPointStats(const std::vector<int>& setAside = {}) const;
    /// The percentage of its camera's fiducials that each photograph has marked; rounded likewise.
    Statistic GetFiducialsPerPhotoStats(const std::vector<int>& setAside = {}) const;
    /// Marks of good points on each photograph that is not unused, which alone can have its camera calibrated. All 0
    /// without photographs, all -1 when every one is unused.
    Statistic GetProcessedPointsPerPhotoStats() const;
    ProjectStatusCounts CountByStatus() const;
    /// Points marked on a photograph with a station.
    int CountPointsOnOrientedPhotos() const;
    int CountControlPointsOnOrientedPhotos() const;
    bool HasControlPoints() const;
    LocatableCounts CountFixedAndLocatablePoints() const;
    /// Whether a point can be located and is marked on a photograph with a station.
    bool HasLocatablePoint() const;
    int CountUnorientedFiducialPhotos() const;
    int CountUsedPhotos() const;

    static int GetPointAngle(const ObjectPoint& point) { return point.RayAngle(); }
    /// The largest ray miss as a percentage of the object size; -1 without a miss or a size.
    double GetPointTightness(const ObjectPoint& point) const;
    /// The diagonal of the box of the layout's shape. Without a shape, with one of no size, or with one that disagrees
    /// by more than a factor of ten with the points that can be located, where they are or where their rays meet, that
    /// of those points; 0 when there are none.
    double GetObjectSize() const { return MeasureObject().size; }
    /// The size with what it was taken from. A few stray points cannot make the shape look too small: that is judged by
    /// the box of the middle 80 % of the points along each axis.
    ObjectSize MeasureObject() const;
    /// The box of the good points that have a position, through the transform if one is given.
    Extents ComputeModelExtents(const BasicAffine* transform = nullptr) const;
    /// The largest magnitude of any coordinate of a station.
    double GetMaxStationCoordinate() const;
    /// Gives every good point an approximation, or makes it unused.
    void ComputeApproximations() const;

    // Files.

    /// A text table of the stations in the user's coordinates and units. False, and nothing written, when the active
    /// transform cannot be applied. Throws FileException, and then leaves an earlier file as it was.
    bool WriteCameraStationsFile(const std::filesystem::path& path) const;

    /// An independent copy without a change agent. Clear the agent first: what Undo could bring back is still linked
    /// in.
    std::shared_ptr<Project> CopyThroughArchive() const;

    /// Drops fiducial marks of unknown fiducials, and warns of those and of broken links between marks and points.
    void CheckAndRepairProject();

    static constexpr double currentVersion = 1.7;
    static constexpr double firstVersionWithLeadingDescription = 1.1;

    std::string_view ClassName() const override { return "Project"; }
    void storeTo(ArchiveWriter& archive) const override;
    /// What could not be used safely is a FileException. CheckAndRepairProject is left to ReadProjectFile.
    void loadFrom(ArchiveReader& archive) override;

private:
    /// Undoable.
    void SetCameras(std::vector<std::shared_ptr<Camera>> cameras);
    void PrepareHandOver(const BasicAffine* leaving, const BasicAffine& arriving, BasicAffine* other);
    void FinishLoading(double version);
    void RequireSoundLinks() const;
    void BuildCamerasFromPhotos();
    void UpgradeSurfaceOrientation();

    std::string description;
    Units units;
    std::shared_ptr<CameraLayout> cameraLayout;
    std::vector<std::shared_ptr<Camera>> projCameras;
    PhotoCollection photoCollection;
    /// Shared only so that each point can hold a weak link to it.
    const std::shared_ptr<ObjectPointCollection> objectPoints = std::make_shared<ObjectPointCollection>();
    FeatureCollection featureCollection;
    std::shared_ptr<Affine> affineAxesTransform;
    std::shared_ptr<Affine3Point> affine3PointTransform;
    int lastPointId = 0;
    bool processed = false;
    bool controlBased = false;
    bool stationCameraChanged = false;
    ChangeAgent* changeAgent = nullptr;
};

} // namespace quintor
