#pragma once

#include "numerics/points.h"

#include <memory>
#include <span>

namespace quintor {

class Feature;
class MarkedPoint;
class ObjectPoint;
class Photograph;
class Project;

/// The rules of marking and referencing: it links marks to object points, merges and splits points, and keeps lines and
/// surfaces whole meanwhile, so that some photograph always shows all the points of each.
///
/// Its edits are undoable through the project's change agent. It does not own the project, and needs one to edit.
class PointManager {
public:
    explicit PointManager(const std::shared_ptr<Project>& project = nullptr) : project(project) {}
    virtual ~PointManager() = default;

    /// Also ends the chain of lines.
    virtual void SetProject(const std::shared_ptr<Project>& newProject);
    std::shared_ptr<Project> GetProject() const { return project.lock(); }

    /// The standard deviation of each coordinate of a new point, in metres.
    void SetNewPointStdDev(double stdDev) { newPointStdDev = stdDev; }

    /// Starts a new user action: Undo will take back what follows.
    void ClearChanges() const;
    /// Takes back the action begun by ClearChanges, as Undo would, and leaves nothing to undo or redo. `modified` is
    /// whether the project had unsaved changes when the action began; without, it has none again.
    void TakeBackChanges(bool modified) const;
    /// Whether the project has changes that are not saved.
    bool IsModified() const;
    int CountObjectPoints() const;

    std::shared_ptr<ObjectPoint> NewObjectPoint() const;
    /// Links the mark to the reference point, or without one to a new point.
    void ObjectPointForNewMark(MarkedPoint& mark, std::shared_ptr<ObjectPoint> referencePoint = nullptr) const;
    /// Makes a mark with the photograph's deviation, links it as above and adds it. The reference point must not be
    /// marked on that photograph yet.
    std::shared_ptr<MarkedPoint> AddMark(Photograph& photograph, const Point2DDouble& pixel,
                                         std::shared_ptr<ObjectPoint> referencePoint = nullptr) const;

    /// Merges `a` into `b`, which takes its marks and its place in features and transforms. When a photograph shows
    /// both, tells the user so, changes nothing and answers false.
    virtual bool ReferencePoints(ObjectPoint& a, ObjectPoint& b);
    /// Gives the mark a new point of its own, unless no other photograph shows its point.
    void UnreferenceMark(MarkedPoint& mark) const;

    /// The first feature of the mark's point that no photograph would show whole without this mark, or null.
    std::shared_ptr<Feature> FindFeatureBrokenByUnreference(const MarkedPoint& mark) const;
    /// Removes all of those: the step before a mark is deleted.
    void RemoveFeaturesBrokenBy(const MarkedPoint& mark) const;
    void RemoveFeatures(std::span<const std::shared_ptr<Feature>> features) const;
    /// False, and nothing added, when there is a feature of the same points.
    bool AddFeature(std::shared_ptr<Feature> feature) const;

    /// Continues the chain of lines: joins the mark's point to the last mark's, and makes this mark the last.
    void AddLineMark(MarkedPoint& mark);
    /// Null when there is none, or it was deleted meanwhile.
    std::shared_ptr<MarkedPoint> GetLastMarkedPoint() const;
    void SetLastMarkedPoint(const std::shared_ptr<MarkedPoint>& mark) { lastMarkedPoint = mark; }
    void ClearLastMarkedPoint() { lastMarkedPoint.reset(); }

    // A point that defines the scale or the rotation may not leave the project. A removal that would take it away tells
    // the user so, changes nothing and answers false.

    /// Removes it with the features that would no longer appear whole on any photograph, undoably.
    bool RemoveMark(MarkedPoint& mark) const;
    /// Removes it with its marks and the features and points that only it showed. Not undoable: it empties the undo
    /// list and marks the project modified.
    bool RemovePhotograph(Photograph& photograph) const;

private:
    Project& OpenProject() const;
    void LineFromLastMark(const MarkedPoint& mark) const;

    std::weak_ptr<Project> project;
    std::weak_ptr<MarkedPoint> lastMarkedPoint;
    double newPointStdDev = 0.0;
};

/// The rules that the application uses: those above, with regard for control points.
class QNPointManager : public PointManager {
public:
    using PointManager::PointManager;

    /// Refuses two control points, with a message. A control point that is merged away passes its definition on.
    bool ReferencePoints(ObjectPoint& a, ObjectPoint& b) override;
};

} // namespace quintor
