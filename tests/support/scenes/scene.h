#pragma once

// What a user would enter for a project, as plain data, and the project made from it.

#include "numerics/points.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace quintor {

class Project;

/// Millimetres.
struct SceneCamera {
    double focalLength = 35.0;
    Point2DDouble principalPoint{18.0, 12.0};
    Point2DDouble formatSize{36.0, 24.0};
    std::array<double, 4> distortion{}; ///< K1, K2, P1, P2.
    bool fiducials = false;             ///< 35 mm film with its four frame-edge fiducials; otherwise digital.
};

struct ScenePose {
    Point3DDouble position;
    Point3DDouble angles; ///< Omega, phi and kappa in radians.
};

struct ScenePhoto {
    std::filesystem::path file;
    int width = 0;
    int height = 0;
    ScenePose station;
    std::vector<Point2DDouble> fiducialMarks; ///< Pixels, in the order of the camera's fiducials.
};

struct SceneMark {
    int photo = 0;
    int point = 0;
    Point2DDouble position; ///< Pixels.
};

/// Photographs and points are counted from 0. Every point has a mark, and at most one on each photograph.
struct Scene {
    Point3DDouble size; ///< Of the box, centred on the origin, that is the object's shape.
    SceneCamera camera;
    std::vector<ScenePhoto> photos;
    int pointCount = 0;
    std::vector<SceneMark> marks;
    std::vector<std::array<int, 2>> lines;
    std::vector<std::array<int, 3>> surfaces;
    std::map<int, Point3DDouble> controlPoints;
};

/// Enters the scene through the model's ordinary operations. The photographs and points stand in the project in the
/// scene's order, numbered from 1; it has no change agent.
std::shared_ptr<Project> BuildProject(const Scene& scene);

/// The stored positions of the project's points, which are zero until approximated or solved, and those of its
/// photographs' stations, in order.
std::vector<Point3DDouble> PointPositions(const Project& project);
std::vector<Point3DDouble> StationPositions(const Project& project);
/// The positions of these poses, in order.
std::vector<Point3DDouble> StationPositions(const std::vector<ScenePose>& poses);
/// As PointPositions, but a point without a position first gets one from its rays. Throws when it cannot.
std::vector<Point3DDouble> PointApproximations(const Project& project);

} // namespace quintor
