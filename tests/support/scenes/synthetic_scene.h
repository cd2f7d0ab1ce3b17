#pragma once

// The one generator of projects whose truth is known. The same options give the same project.
//
//     const SyntheticScene scene = MakeScene({.photos = 5, .points = 40, .noise = 0.5});
//     ... RmsDistanceAfterFit(PointPositions(*scene.project), scene.truePoints)

#include "support/scenes/scene.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace quintor {

enum class SceneObject {
    Cloud,  ///< Points anywhere in a box of the proportions 1 : 0.8 : 0.6.
    Facade, ///< The same in the plane y = 0, photographed from the front only.
    House,  ///< See below; it brings its own size, points, lines and surfaces.
};

/// A gabled house centred on the origin, its front gable towards -y. Points 0-4 are the front gable, counter-clockwise
/// from the lower left corner as seen from the front (3 is the ridge); 5-9 lie behind them. Its 15 edges are lines, and
/// 16 triangles, counter-clockwise from outside, close it.
namespace house {
inline constexpr double width = 6.0;
inline constexpr double depth = 8.0;
inline constexpr double eavesHeight = 3.0;
inline constexpr double ridgeHeight = 5.0;
} // namespace house

struct SceneOptions {
    SceneObject object = SceneObject::Cloud;
    double size = 10.0; ///< The diagonal of the object's box, in metres.

    int photos = 6;               ///< In a ring around the object, from the front on, at most 45 degrees apart.
    double stationDistance = 1.7; ///< From the object's centre, in multiples of `size`.
    int points = 40;
    int marksPerPoint = 0; ///< On neighbouring photographs; 0 marks every point on all. Nothing is ever hidden.
    int lines = 0;         ///< Each between points that follow each other closely in the list; all different.
    int surfaces = 0;      ///< The same.
    int controlPoints = 0; ///< The first points.

    double noise = 0.0;         ///< The standard deviation of the marks, in pixels.
    double positionError = 0.0; ///< How far each station is misplaced, as a fraction of `size`.
    double angleError = 0.0;    ///< How far each station is turned, in degrees.

    SceneCamera camera; ///< The true one, which the project gets too.
    int imageWidth = 3000;
    int imageHeight = 2000;
    std::filesystem::path imageFolder; ///< Where "photo1.png" and so on are said to lie. No file is made.
    /// In place of the ring: the direction from the object's centre to each station.
    std::vector<Point3DDouble> viewpoints;

    bool processed = false; ///< Gives the points their true positions and marks the project as processed.

    unsigned seed = 1;      ///< Of the truth.
    unsigned errorSeed = 1; ///< Of the noise and of the stations' errors.
};

struct SyntheticScene {
    std::shared_ptr<Project> project;
    Scene input; ///< What the project was built from.
    std::vector<Point3DDouble> truePoints;
    std::vector<ScenePose> trueStations;
};

SyntheticScene MakeScene(const SceneOptions& options = {});

/// Viewpoints for SceneOptions: the ring of `photos`, which goes round `laps` times, so that neighbouring photographs
/// stand `laps` times as far apart as in one round, and the rays of a point on several of them meet at as large an
/// angle as in a ring of photos / laps. `laps` and `photos` must have no common divisor.
std::vector<Point3DDouble> LappedRingOfViewpoints(int photos, int laps);

/// 200 photographs round the object, each point on 30 neighbouring ones, the stations a tenth of the size and six
/// degrees off: neighbours stand closer together than their stations are misplaced, so that many pairs of a point's
/// rays are nearly parallel, and some of them pass close far off.
SceneOptions WideRingOfRoughStations();

} // namespace quintor
