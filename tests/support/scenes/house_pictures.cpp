/*
 * Draws photographs of a synthetic house by casting rays. RenderHousePhotograph sends a grid of
 * rays through each pixel, and Shade colours each ray by the nearest face, the lawn or the sky.
 * Colours depend on the place in the world and not on the camera, so a spot on the house looks the
 * same in every photograph. The world's origin lies at half the height of the house, which puts
 * the ground at minus half the ridge height. IsCornerVisible uses the same intersection test to
 * tell whether the house hides one of its own corners.
 */
#include "support/scenes/house_pictures.h"

#include "model/cameras/orientation.h"
#include "numerics/extents.h"
#include "numerics/matrix3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace quintor {
namespace {

struct Triangle {
    std::array<Point3DDouble, 3> corners;
    // Of unit length. Its sign follows the order of the corners; Shade needs it to point outwards,
    // while FacesTowards copes with either sign.
    Point3DDouble normal;
};

struct Colour {
    double red, green, blue;
    Colour operator*(double factor) const { return {red * factor, green * factor, blue * factor}; }
};

/// A repeatable pseudo-random number from 0 to 1 for a lattice cell, so that the textures have grain.
double Grain(long long u, long long v)
{
    // Negative cells wrap around to large unsigned numbers, which is well defined, so lattices may
    // extend to both sides of the origin.
    unsigned long long h = static_cast<unsigned long long>(u) * 0x9E3779B97F4A7C15ULL ^
                           static_cast<unsigned long long>(v) * 0xC2B2AE3D27D4EB4FULL;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    // The remainder runs from 0 to 999, so both 0 and 1 can come out.
    return static_cast<double>(h % 1000) / 999.0;
}

/// Where the ray from `origin` along `direction` meets the triangle, as the distance along the ray.
std::optional<double> Hit(const Triangle& triangle, const Point3DDouble& origin, const Point3DDouble& direction)
{
    // Solves for the distance and for the weights u and v of the second and third corners in one
    // go. The sign of the determinant is not tested, so a triangle is hit from either side.
    const Point3DDouble edge1 = triangle.corners[1] - triangle.corners[0];
    const Point3DDouble edge2 = triangle.corners[2] - triangle.corners[0];
    const Point3DDouble p = direction.cross(edge2);
    const double determinant = edge1.dot(p);
    // The ray runs parallel to the triangle's plane, and the divisions below would blow up.
    if (std::abs(determinant) < 1e-12)
        return std::nullopt;
    const Point3DDouble t = origin - triangle.corners[0];
    const double u = t.dot(p) / determinant;
    const Point3DDouble q = t.cross(edge1);
    const double v = direction.dot(q) / determinant;
    const double distance = edge2.dot(q) / determinant;
    // Outside the triangle, or behind the origin. The distance counts in lengths of `direction`,
    // so callers that compare it with real lengths pass a unit vector.
    if (u < 0.0 || v < 0.0 || u + v > 1.0 || distance <= 0.0)
        return std::nullopt;
    return distance;
}

/// Plaster walls with dark trim at the corners, windows on the long sides and a door in the front gable.
Colour Wall(const Point3DDouble& at, const Point3DDouble& normal)
{
    const double half = house::width / 2.0;
    const double base = -house::ridgeHeight / 2.0;
    // A wall that faces along x stretches along y, and the other way round.
    const double along = std::abs(normal.x()) > 0.5 ? at.y() : at.x();
    const double height = at.z() - base;
    const double edge = std::abs(normal.x()) > 0.5 ? house::depth / 2.0 : half;
    if (edge - std::abs(along) < 0.15 || height < 0.2)
        return {70, 55, 45};
    const bool longSide = std::abs(normal.x()) > 0.5;
    // Two windows on each long side, centred 2.0 from its middle: they span 1.4 to 2.6 along the
    // wall, and bars 0.08 wide cross at their centres.
    const bool window = longSide && height > 1.0 && height < 2.2 && std::abs(std::abs(along) - 2.0) < 0.6;
    const bool door = normal.y() < -0.5 && std::abs(along) < 0.55 && height < 2.1;
    if (window)
        return std::abs(std::abs(along) - 2.0) < 0.04 || std::abs(height - 1.6) < 0.04 ? Colour{240, 240, 235}
                                                                                       : Colour{60, 80, 105};
    // The grain changes only along the wall, which gives the door upright streaks.
    if (door)
        return Colour{110, 60, 30} * (0.85 + 0.15 * Grain(static_cast<long long>(along * 40), 7));
    // A darker joint at every 0.25 of height: 0.51 leaves 0.01, below 0.02, and is darkened.
    const double course = std::fmod(height, 0.25) < 0.02 ? 0.88 : 1.0;
    return Colour{225, 208, 178} *
           (course * (0.93 + 0.07 * Grain(static_cast<long long>(along * 30), static_cast<long long>(height * 30))));
}

Colour Roof(const Point3DDouble& at)
{
    const long long row = static_cast<long long>(std::floor(at.z() / 0.3));
    // Odd rows shift by half a tile: y = 0.15 falls into column 0 in row 0 (0.6) but column 1 in
    // row 1 (1.1).
    const long long column = static_cast<long long>(std::floor(at.y() / 0.25 + (row % 2) * 0.5));
    // Adding 100 keeps the remainder from going negative, which would count as a dark line
    // wherever z is below zero.
    const double line = std::fmod(at.z() + 100.0, 0.3) < 0.03 ? 0.7 : 1.0;
    return Colour{165, 60, 42} * (line * (0.8 + 0.2 * Grain(row, column)));
}

Colour Ground(const Point3DDouble& at)
{
    const long long u = static_cast<long long>(std::floor(at.x()));
    const long long v = static_cast<long long>(std::floor(at.y()));
    // An odd negative sum leaves -1, which also differs from 0, so the chequers continue unbroken
    // across the origin.
    const double tile = (u + v) % 2 == 0 ? 1.0 : 0.9;
    return Colour{95, 135, 70} *
           (tile * (0.85 + 0.15 * Grain(static_cast<long long>(at.x() * 20), static_cast<long long>(at.y() * 20))));
}

// Leaves out the triangles that meet at the point `without`; the default of -1 matches no index
// and keeps them all.
std::vector<Triangle> HouseTriangles(const SyntheticScene& scene, int without = -1)
{
    std::vector<Triangle> triangles;
    for (const auto& [a, b, c] : scene.input.surfaces) {
        if (without == a || without == b || without == c)
            continue;
        Triangle triangle{{scene.truePoints[a], scene.truePoints[b], scene.truePoints[c]}, {}};
        const Point3DDouble normal =
            (triangle.corners[1] - triangle.corners[0]).cross(triangle.corners[2] - triangle.corners[0]);
        triangle.normal = normal / normal.length();
        triangles.push_back(triangle);
    }
    return triangles;
}

/// The faces that a camera can meet first, and the box around the house. The house is closed and convex, so a ray from
/// outside it enters through a face that the camera stands in front of, before any face that it could leave by: the
/// others are dropped once for the photograph rather than tried for every ray.
struct FacingHouse {
    std::vector<Triangle> faces;
    /// None when every ray is tried against the faces.
    std::optional<Extents> box;
};

FacingHouse FacesTowards(const std::vector<Triangle>& house, const Point3DDouble& origin)
{
    FacingHouse facing{{}, Extents()};
    Point3DDouble centre;
    for (const Triangle& triangle : house)
        for (const Point3DDouble& corner : triangle.corners) {
            centre = centre + corner;
            facing.box->AddPoint(corner);
        }
    // The mean of all corners lies inside a convex house, however many triangles share a corner.
    centre = centre / (3.0 * static_cast<double>(house.size()));
    for (const Triangle& triangle : house) {
        // Signed distances from the face's plane. A face stays when camera and centre lie on
        // opposite sides: 5 and -3 keep it, -2 and -3 drop it. Comparing the two makes the
        // direction of the normal irrelevant.
        const double camera = (origin - triangle.corners[0]).dot(triangle.normal);
        const double inside = (centre - triangle.corners[0]).dot(triangle.normal);
        if ((camera > 0.0 && inside < 0.0) || (camera < 0.0 && inside > 0.0))
            facing.faces.push_back(triangle);
    }
    // From inside the house every face can be the first one met.
    if (facing.faces.empty())
        facing.faces = house;
    return facing;
}

std::array<double, 3> Coordinates(const Point3DDouble& point)
{
    return {point.x(), point.y(), point.z()};
}

/// Whether the ray passes through the box around the house: most of a photograph shows only the lawn and the sky. The
/// walls lie in the sides of the box, so it is widened a little, lest rounding turn away a ray that meets one.
bool CrossesBox(const Extents& box, const Point3DDouble& from, const Point3DDouble& along)
{
    constexpr double margin = 1e-3;
    const auto low = Coordinates(box.GetMinCorner() - Point3DDouble(margin, margin, margin));
    const auto high = Coordinates(box.GetMaxCorner() + Point3DDouble(margin, margin, margin));
    const auto origin = Coordinates(from);
    const auto direction = Coordinates(along);
    // Starting at 0 rather than minus infinity rejects a box that lies wholly behind the camera.
    double enter = 0.0;
    double leave = std::numeric_limits<double>::infinity();
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of sides never crosses them, so it must already run between
        // them; dividing by zero could give NaN.
        if (direction[axis] == 0.0) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
                return false;
            continue;
        }
        const double first = (low[axis] - origin[axis]) / direction[axis];
        const double second = (high[axis] - origin[axis]) / direction[axis];
        // A ray in the negative direction meets the high side first: from 10 along -1 towards -3
        // to 3, the distances are 13 and 7, so it enters at 7 and leaves at 13.
        enter = std::max(enter, std::min(first, second));
        leave = std::min(leave, std::max(first, second));
        if (enter > leave)
            return false;
    }
    return true;
}

Colour Shade(const FacingHouse& house, const Point3DDouble& origin, const Point3DDouble& direction)
{
    const Point3DDouble sun = Point3DDouble(-0.5, -0.7, 0.8) / Point3DDouble(-0.5, -0.7, 0.8).length();
    double nearest = std::numeric_limits<double>::infinity();
    const Triangle* seen = nullptr;
    // Without a box every ray goes on to the faces.
    if (!house.box || CrossesBox(*house.box, origin, direction))
        for (const Triangle& triangle : house.faces)
            if (const auto distance = Hit(triangle, origin, direction); distance && *distance < nearest) {
                nearest = *distance;
                seen = &triangle;
            }
    if (seen) {
        const Point3DDouble at = origin + direction * nearest;
        // Only the roof slopes have a normal that points clearly upwards; gables and side walls
        // count as walls.
        const Colour surface = seen->normal.z() > 0.3 ? Roof(at) : Wall(at, seen->normal);
        // A face turned away from the sun keeps 0.55 of its colour and one square to it has all of
        // it. No ray is sent towards the sun, so nothing casts a shadow.
        return surface * (0.55 + 0.45 * std::max(0.0, seen->normal.dot(sun)));
    }
    const double groundLevel = -house::ridgeHeight / 2.0;
    // A ray that descends and misses the house meets the endless ground plane; this takes a camera
    // above the ground.
    if (direction.z() < 0.0) {
        const Point3DDouble at = origin + direction * ((groundLevel - origin.z()) / direction.z());
        return Ground(at);
    }
    // Full colour at the horizon, falling to 0.7 of it straight up.
    return Colour{150, 185, 225} * (1.0 - 0.3 * direction.z());
}

} // namespace

SceneOptions ExampleHouseScene(int imageWidth, int imageHeight)
{
    return {.object = SceneObject::House,
            .photos = 6,
            .noise = 0.5,
            .positionError = 0.05,
            .angleError = 3.0,
            .imageWidth = imageWidth,
            .imageHeight = imageHeight};
}

HousePicture RenderHousePhotograph(const SyntheticScene& scene, int photo, int samples, HouseFaces faces)
{
    const SceneCamera& camera = scene.input.camera;
    const ScenePose& station = scene.trueStations.at(photo);
    const FacingHouse house = faces == HouseFaces::Facing ? FacesTowards(HouseTriangles(scene), station.position)
                                                          : FacingHouse{HouseTriangles(scene), std::nullopt};
    // The transpose of a rotation is its inverse, so this one turns directions from the camera's
    // axes into the world's.
    const Matrix3 toWorld = RotationFromAngles(station.angles).transposed();
    HousePicture picture{scene.input.photos[photo].width, scene.input.photos[photo].height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at the centres of equal cells within the pixel: at 0.5 for one
                    // sample, at 0.25 and 0.75 for two. The result is in the units of the camera's
                    // format, not in pixels.
                    const double x = (column + (sx + 0.5) / samples) * camera.formatSize.x() / picture.width;
                    const double y = (row + (sy + 0.5) / samples) * camera.formatSize.y() / picture.height;
                    // Rows count downwards while the camera's y axis points up, hence the reversed
                    // difference; the camera looks along its negative z axis.
                    const Point3DDouble inCamera(x - camera.principalPoint.x(), camera.principalPoint.y() - y,
                                                 -camera.focalLength);
                    // Shade needs unit length for its sky gradient.
                    const Point3DDouble direction = toWorld * (inCamera / inCamera.length());
                    const Colour colour = Shade(house, station.position, direction);
                    sum = {sum.red + colour.red, sum.green + colour.green, sum.blue + colour.blue};
                }
            // `samples` must be at least 1, or there is nothing to average.
            const Colour mean = sum * (1.0 / (samples * samples));
            const auto channel = [](double value) {
                return static_cast<std::uint32_t>(std::clamp(static_cast<int>(std::lround(value)), 0, 255));
            };
            // Opaque, with red above green above blue: the trim's 70, 55, 45 at full light gives
            // 0xff46372d. Pixels follow row by row from the top left.
            picture.pixels.push_back(0xff000000U | channel(mean.red) << 16 | channel(mean.green) << 8 |
                                     channel(mean.blue));
        }
    return picture;
}

bool IsCornerVisible(const SyntheticScene& scene, int photo, int corner)
{
    constexpr double margin = 2.0;
    const ScenePhoto& shown = scene.input.photos.at(photo);
    const auto mark = std::ranges::find_if(scene.input.marks, [&](const SceneMark& candidate) {
        return candidate.photo == photo && candidate.point == corner;
    });
    // A corner without a mark in this photograph, or with one less than 2 pixels from the border,
    // counts as not visible. The test for a missing mark must come first, since the others read
    // through it.
    if (mark == scene.input.marks.end() || mark->position.x() < margin || mark->position.y() < margin ||
        mark->position.x() > shown.width - margin || mark->position.y() > shown.height - margin)
        return false;
    // The house is convex: only the triangles that do not meet at the corner can hide it.
    const Point3DDouble& origin = scene.trueStations.at(photo).position;
    const Point3DDouble toCorner = scene.truePoints.at(corner) - origin;
    const double distance = toCorner.length();
    // Left in, the triangles at the corner would be met at about the corner's own distance, and
    // rounding would decide the answer.
    return std::ranges::none_of(HouseTriangles(scene, corner), [&](const Triangle& triangle) {
        // The unit direction makes the hit comparable with `distance`; a triangle beyond the
        // corner hides nothing.
        const auto hit = Hit(triangle, origin, toCorner / distance);
        return hit && *hit < distance;
    });
}

} // namespace quintor
