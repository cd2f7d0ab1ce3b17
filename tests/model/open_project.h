#pragma once

#include "model/project/point_manager.h"
#include "model/project/project.h"
#include "support/scenes/synthetic_scene.h"

#include <memory>
#include <string>

namespace quintor {

/// A synthetic project as the application holds it: with a change agent and a point manager.
struct OpenProject {
    explicit OpenProject(const SceneOptions& options);

    Photograph& Photo(int index) const { return *project->GetPhotoCollection()[index]; }
    std::shared_ptr<ObjectPoint> Point(int id) const { return project->FindObjectPointById(id); }
    /// A mark anywhere, of a new point or of the given one.
    std::shared_ptr<MarkedPoint> Mark(int photo, std::shared_ptr<ObjectPoint> point = nullptr) const;
    /// As the photograph windows do it.
    void Delete(MarkedPoint& mark) const;

    ChangeAgent agent;
    std::shared_ptr<Project> project;
    QNPointManager manager;
};

/// The features by the ids of their points, sorted: "1-2 1-2-3".
std::string FeatureList(const Project& project);

/// All that Undo must restore and a file must keep, with the links in both directions, as text that does not depend on
/// the order of the collections. It leaves out the next id, approximations, statuses and processed marks.
std::string Describe(const Project& project);

/// What Describe leaves out of the points, and the measuring dialog, the viewers and the statistics read: each one's
/// position with its variances, processed mark and status, in the order of the collection. Like Describe, it leaves out
/// the points without marks.
std::string DescribePointStates(const Project& project);

} // namespace quintor
