/*
 * Makes a scene with known truth and the imperfect input a project is built from. MakeScene first
 * makes the points, whose box sets the scale, then places the stations around them, and then
 * projects each point through the true stations to get its marks. The input receives misplaced
 * stations and noisy marks, while the truth stays beside it for comparison. Two random streams
 * keep truth and errors apart, so the order and number of draws are part of what a seed means.
 */
#include "support/scenes/synthetic_scene.h"

#include "core/angles.h"
#include "core/check.h"
#include "model/cameras/orientation.h"
#include "model/points/object_point.h"
#include "model/project/project.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace quintor {
namespace {

/// In diagonals of the object's box: with the default camera the whole object is in every picture.

class Dice {
public:
    // The engine takes its seed sequence as an lvalue, which the named parameter is.
    explicit Dice(std::seed_seq&& seeds) : engine(seeds) {}

    /// From -1 to 1.
    double Signed() { return std::uniform_real_distribution(-1.0, 1.0)(engine); }
    double Normal() { return normal(engine); }
    int Below(int limit) { return std::uniform_int_distribution(0, limit - 1)(engine); }

    Point3DDouble Direction()
    {
        // Normal components favour no direction, whereas uniform ones would crowd towards the
        // corners of a cube. Braces evaluate from left to right, which fixes the draw each
        // coordinate gets.
        const Point3DDouble any{Normal(), Normal(), Normal()};
        return any / any.length();
    }

private:
    std::mt19937 engine;
    std::normal_distribution<double> normal;
};

void BuildHouse(SyntheticScene& scene)
{
    const double side = house::width / 2.0;
    const double ridge = house::ridgeHeight / 2.0;
    // Heights count from the middle of the house: the floor is at -2.5, the ridge at 2.5 and the
    // eaves at 3 - 2.5 = 0.5.
    const double eaves = house::eavesHeight - ridge;
    for (const double y : {-house::depth / 2.0, house::depth / 2.0})
        scene.truePoints.insert(
            scene.truePoints.end(),
            {{-side, y, -ridge}, {side, y, -ridge}, {side, y, eaves}, {0.0, y, ridge}, {-side, y, eaves}});

    Scene& input = scene.input;
    input.size = {house::width, house::depth, house::ridgeHeight};
    // Three triangles for each gable. The rear ones run the other way round, because they are seen
    // from the opposite side.
    input.surfaces = {{0, 1, 2}, {0, 2, 4}, {4, 2, 3}, {5, 7, 6}, {5, 9, 7}, {9, 8, 7}};
    // Each side of the gable outline adds three lines and the two triangles of the floor, wall or
    // roof behind it: 15 lines, and 6 + 10 = 16 triangles. Corner 4 closes back to 0.
    for (int corner = 0; corner < 5; ++corner) {
        const int next = (corner + 1) % 5;
        input.lines.insert(input.lines.end(), {{corner, next}, {corner + 5, next + 5}, {corner, corner + 5}});
        input.surfaces.insert(input.surfaces.end(), {{corner, corner + 5, next + 5}, {corner, next + 5, next}});
    }
}

void ScatterPoints(SyntheticScene& scene, const SceneOptions& options, Dice& dice)
{
    const Point3DDouble proportions(1.0, 0.8, 0.6);
    // The proportions have the diagonal √2, so a size of 10 gives a box of about 7.07 by 5.66 by
    // 4.24.
    scene.input.size = proportions * (options.size / proportions.length());
    for (int i = 0; i < options.points; ++i) {
        Point3DDouble point =
            Point3DDouble{dice.Signed(), dice.Signed(), dice.Signed()}.scaledBy(scene.input.size) / 2.0;
        // The depth is drawn and then dropped, so a facade has the same x and z as a cloud with
        // the same seed.
        if (options.object == SceneObject::Facade)
            point.y() = 0.0;
        scene.truePoints.push_back(point);
    }

    // Each further round through the points reaches one point further.
    const int count = options.points;
    QUINTOR_CHECK(std::max(options.lines, options.surfaces) <= count * ((count - 1) / 2));
    for (int i = 0; i < options.lines; ++i)
        scene.input.lines.push_back({i % count, (i + 1 + i / count) % count});
    for (int i = 0; i < options.surfaces; ++i)
        scene.input.surfaces.push_back({i % count, (i + 1) % count, (i + 2 + i / count) % count});
}

std::vector<Point3DDouble> RingOfViewpoints(const SceneOptions& options)
{
    const bool frontOnly = options.object == SceneObject::Facade;
    // Six photographs of a cloud stand 45 degrees apart, not 60, and leave a gap in the ring; six
    // of a facade stand 20 apart, from -50 to 50.
    const double step = std::min((frontOnly ? 120.0 : 360.0) / options.photos, 45.0);
    const double start = frontOnly ? -step * (options.photos - 1) / 2.0 : -20.0;

    std::vector<Point3DDouble> viewpoints;
    for (int i = 0; i < options.photos; ++i) {
        // Azimuth 0 lies towards -y, the front, and grows towards +x. The vectors have no unit
        // length; PlaceStations scales them.
        const double azimuth = (start + i * step) * DegToRad;
        viewpoints.emplace_back(std::sin(azimuth), -std::cos(azimuth), i % 2 == 0 ? 0.2 : 0.55);
    }
    return viewpoints;
}

ScenePose Misplaced(const ScenePose& truth, double distance, double angle, Dice& dice)
{
    ScenePose rough = truth;
    rough.position += dice.Direction() * distance;
    // Without an angle error the true angles stay as they are, and no direction is drawn.
    // Switching that error on therefore shifts all later draws of the error stream, while a change
    // of its size does not.
    if (angle != 0.0)
        rough.angles =
            DecomposeRotation(RotationFromAngles(dice.Direction() * angle) * RotationFromAngles(truth.angles));
    return rough;
}

/// Where the lens puts a point: millimetres right of and below the upper left corner of the frame.
Point2DDouble OnFilm(const SceneCamera& camera, const ScenePose& station, const Point3DDouble& point)
{
    const Point3DDouble inCamera = RotationFromAngles(station.angles) * (point - station.position);
    // The camera looks along its negative z axis, so the factor is positive for points in front.
    // With a focal length of 35, the point (1, 2, -10) comes to (3.5, 7).
    const Point2DDouble ideal = Point2DDouble(inCamera.x(), inCamera.y()) * (-camera.focalLength / inCamera.z());

    // The distortion is a function of the distorted position, which therefore has to be iterated.
    const auto [k1, k2, p1, p2] = camera.distortion;
    Point2DDouble at = ideal;
    for (int round = 0; round < 30 && camera.distortion != std::array<double, 4>{}; ++round) {
        const double r2 = at.dot(at);
        // Each round puts the last estimate into the distortion terms and subtracts them from the
        // ideal position, not from the estimate, so the corrections do not add up.
        at = ideal - at * (k1 * r2 + k2 * r2 * r2 + 2.0 * (p1 * at.x() + p2 * at.y())) - Point2DDouble(p1, p2) * r2;
    }
    // y points up in the camera but down on the film.
    return camera.principalPoint + Point2DDouble(at.x(), -at.y());
}

/// Film lies in the scanner a little shifted and turned, each frame differently.
Point2DDouble InImage(const SceneOptions& options, int photo, Point2DDouble onFilm)
{
    if (options.camera.fiducials) {
        // The turns are -0.45, -0.15, 0.15, 0.45 and 0.75 degrees and then repeat. At 0.75 the
        // corner (36, 24) ends at about (34.2, 23.6).
        const double turn = (photo % 5 - 1.5) * 0.3 * DegToRad;
        onFilm = {0.7 + onFilm.x() * std::cos(turn) - onFilm.y() * std::sin(turn),
                  0.6 + onFilm.x() * std::sin(turn) + onFilm.y() * std::cos(turn)};
        onFilm *= 0.94; // Leaves room for the margin.
    }
    const Point2DDouble& format = options.camera.formatSize;
    return onFilm.scaledBy({options.imageWidth / format.x(), options.imageHeight / format.y()});
}

void PlaceStations(SyntheticScene& scene, const SceneOptions& options, Dice& dice, Dice& errors)
{
    const double size = scene.input.size.length();
    // Given viewpoints replace the ring, and options.photos then has no effect.
    for (const Point3DDouble& viewpoint : options.viewpoints.empty() ? RingOfViewpoints(options) : options.viewpoints) {
        const int index = static_cast<int>(scene.trueStations.size());
        // Only the direction of a viewpoint counts. With the defaults each station stands 1.7 * 10
        // = 17 m from the centre; a house uses the diagonal of its own box.
        const ScenePose truth{viewpoint * (options.stationDistance * size / viewpoint.length()),
                              AnglesFromDirection(-viewpoint, dice.Signed() * 3.0 * DegToRad)};
        scene.trueStations.push_back(truth);

        ScenePhoto photo{options.imageFolder / ("photo" + std::to_string(index + 1) + ".png"), options.imageWidth,
                         options.imageHeight,
                         Misplaced(truth, options.positionError * size, options.angleError * DegToRad, errors)};
        // Fiducial marks pass through the same shift and turn as the points of their photograph,
        // but get no noise.
        if (options.camera.fiducials)
            for (const Point2DDouble& corner : {Point2DDouble(0, 0), {0, 24}, {36, 0}, {36, 24}})
                photo.fiducialMarks.push_back(InImage(options, index, corner));
        scene.input.photos.push_back(std::move(photo));
    }
}

void MarkPoints(SyntheticScene& scene, const SceneOptions& options, Dice& dice, Dice& errors)
{
    const int photos = static_cast<int>(scene.trueStations.size());
    const int marks = options.marksPerPoint > 0 ? std::min(options.marksPerPoint, photos) : photos;
    scene.input.pointCount = static_cast<int>(scene.truePoints.size());
    for (int point = 0; point < scene.input.pointCount; ++point) {
        // A start is drawn only if some photographs are left out, so the truth stream depends on
        // this choice.
        const int first = marks < photos ? dice.Below(photos) : 0;
        for (int i = 0; i < marks; ++i) {
            // The run wraps round: 7 marks from photograph 8 of 11 fall on 8, 9, 10, 0, 1, 2 and
            // 3.
            const int photo = (first + i) % photos;
            const Point2DDouble onFilm = OnFilm(options.camera, scene.trueStations[photo], scene.truePoints[point]);
            // Noise is drawn even at size 0, so another size scales the same pattern of errors.
            const Point2DDouble noise = Point2DDouble{errors.Normal(), errors.Normal()} * options.noise;
            scene.input.marks.push_back({photo, point, InImage(options, photo, onFilm) + noise});
        }
    }
}

void MarkAsProcessed(Project& project, const std::vector<Point3DDouble>& truePoints)
{
    project.ResetUnusedToGood();
    int index = 0;
    // Relies on the project holding its points in the order of truePoints.
    for (const auto& point : project.GetObjectPointCollection())
        point->SetApproximation(Point3DRandom(truePoints[index++]));
    project.SetProcessed(true);
}

} // namespace

SyntheticScene MakeScene(const SceneOptions& options)
{
    // The second number separates the streams even if both seeds are equal, as they are by
    // default.
    Dice dice({options.seed, 0u});
    Dice errors({options.errorSeed, 1u});

    SyntheticScene scene;
    scene.input.camera = options.camera;
    if (options.object == SceneObject::House)
        BuildHouse(scene);
    else
        ScatterPoints(scene, options, dice);
    PlaceStations(scene, options, dice, errors);
    MarkPoints(scene, options, dice, errors);
    for (int point = 0; point < options.controlPoints; ++point)
        scene.input.controlPoints[point] = scene.truePoints.at(point);

    scene.project = BuildProject(scene.input);
    if (options.processed)
        MarkAsProcessed(*scene.project, scene.truePoints);
    return scene;
}

std::vector<Point3DDouble> LappedRingOfViewpoints(int photos, int laps)
{
    std::vector<Point3DDouble> viewpoints;
    for (int i = 0; i < photos; ++i) {
        // With 9 photographs and 2 laps the step is 80 degrees, and photograph 5, at 400, falls
        // half-way between 0 and 1. A common divisor would bring azimuths back.
        const double azimuth = (-20.0 + i * laps * 360.0 / photos) * DegToRad;
        viewpoints.emplace_back(std::sin(azimuth), -std::cos(azimuth), i % 2 == 0 ? 0.2 : 0.55);
    }
    return viewpoints;
}

SceneOptions WideRingOfRoughStations()
{
    // Neighbours are 360 / 200 = 1.8 degrees of azimuth apart, so the 30 marks of a point span 29
    // * 1.8 = 52.2 degrees.
    return {.photos = 200,
            .points = 600,
            .marksPerPoint = 30,
            .noise = 0.5,
            .positionError = 0.1,
            .angleError = 6.0,
            .imageWidth = 6000,
            .imageHeight = 4000};
}

} // namespace quintor
