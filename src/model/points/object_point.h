#pragma once

#include "core/archive/archive.h"
#include "core/notification.h"
#include "core/undo/changable_collection.h"
#include "model/audit_status.h"
#include "model/points/ray_intersection.h"
#include "model/weak_list.h"
#include "numerics/points.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quintor {

class GeomPoint;
class MarkedPoint;
class ObjectPoint;
class Photograph;

using ObjectPointCollection = ChangableCollection<ObjectPoint>;

/// Which of the photographs that show a point are meant.
enum class PhotoKind { Any = 0, WithStation = 1, Good = 2, Used = 3 };

/// The notice of an ObjectPoint.
struct ObjectPointRegChng : RegisteredChange {
    enum class Kind { ApproximationCleared = 0, ControlSet = 1 };

    explicit ObjectPointRegChng(Kind kind = Kind::ApproximationCleared) : kind(kind) {}

    Kind kind;
};

/// One 3D point of the model, in metres: the physical point that its marks show, at most one on each photograph.
///
/// Its position comes from the last processing, from its control definition or, on demand, from the rays of its marks.
/// An edit that changes one of those rays clears the approximation, and with it the processed mark.
class ObjectPoint : public Archivable, public Observable {
public:
    ObjectPoint() = default;
    ObjectPoint(std::weak_ptr<ObjectPointCollection> ownerCollection, int id, ChangeAgent* changeAgent);
    ObjectPoint(const ObjectPoint&) = delete;
    ObjectPoint& operator=(const ObjectPoint&) = delete;

    int GetId() const { return id; }
    void SetId(int newId) { id = newId; }
    AuditStatus GetStatus() const { return status; }
    void SetStatus(AuditStatus newStatus) { status = newStatus; }
    /// Whether the position belongs to the adjusted solution.
    bool IsProcessed() const { return processedMark; }
    /// Setting it also makes the position count as an approximation.
    void SetProcessed(bool value);
    /// Asks the photograph windows to set the point's label apart. Not archived.
    bool GetLabelFlag() const { return labelFlag; }
    void SetLabelFlag(bool value) { labelFlag = value; }

    // Marks. A deleted mark stays listed, without a photograph, for as long as Undo can bring it back.

    std::vector<std::shared_ptr<MarkedPoint>> GetMarkedPoints() const { return markedPoints.Lock(); }
    std::shared_ptr<MarkedPoint> GetMarkedPointOnPhoto(const Photograph& photograph) const;
    bool HasMarkedPoint(const MarkedPoint& mark) const;
    /// The point's half of MarkedPoint::SetObjectPoint. Ignores a mark that is listed already.
    void AddMarkedPoint(const std::shared_ptr<MarkedPoint>& mark);
    /// With its last mark the point leaves its owner collection, undoably.
    void RemoveMarkedPoint(const MarkedPoint& mark);

    /// In the order of the marks.
    std::vector<std::shared_ptr<Photograph>> GetPhotos(PhotoKind kind = PhotoKind::Any) const;
    int CountPhotos(PhotoKind kind = PhotoKind::Any) const;
    /// Their numbers, as in "3,7,12".
    static std::string FormatPhotoList(std::span<const std::shared_ptr<Photograph>> photographs);

    // Position.

    /// Whether it is processed, a control point, or marked on two oriented photographs.
    bool IsLocatable(bool processedStationsOnly = false) const;
    /// The stored position, even where that is no longer an approximation.
    Point3DRandom GetPosition() const { return position; }
    /// The position, intersected from the rays first when there is none. When that fails the point becomes Unused.
    std::optional<Point3DRandom> GetApproximation() const;
    /// Does not notify.
    void SetApproximation(const Point3DRandom& newPosition);
    /// Leaves the coordinates, and whether they count as an approximation, as they are. A negative one fixes its axis.
    void SetDeviations(const Point3DDouble& deviations)
    {
        for (int axis = 1; axis <= 3; ++axis)
            position.element(axis).SetStdDev(deviations.element(axis));
    }
    /// Also clears the processed mark, and notifies. A control point is left alone.
    ///
    /// With a change agent it first saves, once in each action, what an edit of the marks, their photographs, stations
    /// or cameras may take from the point: the position with its deviations, whether that is an approximation, the
    /// processed mark and the status. Undo puts that back after it has taken back the edits themselves, whose undoing
    /// drops the approximation again; so no edit needs to save the points that it touches.
    void ClearApproximation();
    /// Intersects the rays anew, keeping the variances, unless the point is processed or a control point. When that
    /// fails the point becomes Unused and keeps its position.
    void ComputeApproximation(bool processedStationsOnly = false) const;
    /// Where the rays of the marks on good, oriented photographs meet. Changes nothing in the point.
    std::optional<RayMeeting> ComputeRayIntersection(bool processedStationsOnly = false) const;
    /// The same over all stations, kept with the measures of quality below.
    std::optional<RayMeeting> GetRayMeeting() const;
    /// The pixel at which the photograph should show the approximation.
    std::optional<Point2DDouble> ProjectOntoPhoto(const Photograph& photograph) const;

    // Quality of the intersection; both measures are cached, and so is the meeting that they come from.

    /// The largest miss between two rays: 0 for a control point, -1 when no rays meet.
    double GetIntersectionError() const;
    /// The mean angle between the rays in whole degrees, from 0 to 90; -1 when there is none.
    int RayAngle() const;
    /// Drops the two caches and nothing else.
    void ForgetQuality();

    // Orders for lists: -1 when the first point's key is the greater, 1 when it is the smaller, else 0.
    static int CompareById(const ObjectPoint& first, const ObjectPoint& second);
    /// Counts the photographs with a station.
    static int CompareByPhotoCount(const ObjectPoint& first, const ObjectPoint& second);
    static int CompareByIntersectionError(const ObjectPoint& first, const ObjectPoint& second);
    static int CompareByRayAngle(const ObjectPoint& first, const ObjectPoint& second);

    /// Undoable. A control point with a definition takes its coordinates; ceasing to be one keeps the position.
    void SetControl(bool control, std::shared_ptr<GeomPoint> definition);
    bool IsControlPoint() const { return isControl; }
    /// The known coordinates and name, or null.
    const std::shared_ptr<GeomPoint>& GetControlPoint() const { return controlPoint; }

    /// Counts one more or one fewer use in a definition of scale or rotation.
    void UpdateTransformUseCount(bool inUse) { transformUseCount += inUse ? 1 : -1; }
    bool IsUsedByTransform() const { return transformUseCount > 0; }

    void SetOwnerCollection(std::weak_ptr<ObjectPointCollection> owner) { ownerCollection = std::move(owner); }
    /// A point with an agent must be held by shared_ptr.
    void SetChangeAgent(ChangeAgent* agent) { changeAgent = agent; }

    std::string_view ClassName() const override { return "ObjectPoint"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    friend class ObjectPointStateChange;

    /// What an action may take from the point and Undo gives back.
    struct State {
        Point3DRandom position;
        bool hasApproximation = false;
        bool processedMark = false;
        AuditStatus status = AuditStatus::Unused;
    };

    void RecordState();
    /// Undoable; the dependents hear of it as of a cleared approximation.
    void RestoreState(const State& saved);
    std::optional<double> ComputeMeanAngle() const;

    int id = 0;
    WeakList<MarkedPoint> markedPoints;
    std::shared_ptr<GeomPoint> controlPoint;
    bool isControl = false;
    bool processedMark = false;
    bool labelFlag = false;
    int transformUseCount = 0;

    // Reading the approximation may have to compute it.
    mutable Point3DRandom position;
    mutable bool hasApproximation = false;
    mutable AuditStatus status = AuditStatus::Unused;
    mutable std::optional<double> meanAngle;
    mutable std::optional<RayMeeting> rayMeeting; ///< Once found.

    std::weak_ptr<ObjectPointCollection> ownerCollection;
    ChangeAgent* changeAgent = nullptr;
};

} // namespace quintor
