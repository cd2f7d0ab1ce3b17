#include "model/points/ray_intersection.h"

#include "core/angles.h"
#include "numerics/matrix3.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace quintor {

bool IsBehindCamera(const Point3DDouble& point, const Ray& ray)
{
    return ray.cameraAxis.dot(point - ray.origin) < 0.0;
}

std::optional<RayMeeting> IntersectRays(const Ray& first, const Ray& second)
{
    const Point3DDouble base = second.origin - first.origin;
    const Point3DDouble normal = first.direction.cross(second.direction);
    const double normalSquared = normal.dot(normal);
    const double normalLength = std::sqrt(normalSquared);
    const bool parallel = normalLength <= negligibleMagnitude * first.direction.length() * second.direction.length();
    if (parallel || base.length() < negligibleMagnitude)
        return std::nullopt;

    const double alongFirst = base.cross(second.direction).dot(normal) / normalSquared;
    const double gap = base.dot(normal);
    const RayMeeting meeting{first.origin + alongFirst * first.direction + gap / (2.0 * normalSquared) * normal,
                             std::abs(gap / normalLength)};
    if (!meeting.position.isFinite() || IsBehindCamera(meeting.position, first) ||
        IsBehindCamera(meeting.position, second))
        return std::nullopt;
    return meeting;
}

namespace {

/// The point nearest to the rays that take part: the sum of its squared distances from them is least. Counted from
/// one of their cameras, so that coordinates far from the origin keep their precision. Nothing where the rays do not
/// fix it.
std::optional<Point3DDouble> NearestToAll(std::span<const Ray> rays, const std::vector<bool>& takesPart,
                                          const Point3DDouble& base)
{
    Matrix3 normals;
    Point3DDouble rightHandSide;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        Point3DDouble along = rays[i].direction;
        if (!takesPart[i] || !along.normalize())
            continue;
        const Matrix3 across = Matrix3::identity() - Matrix3(along * along.x(), along * along.y(), along * along.z());
        normals = normals + across;
        rightHandSide += across * (rays[i].origin - base);
    }
    // By the adjugate rather than an elimination with a threshold: the normals of two rays that are all but parallel
    // are all but singular, and those rays still meet as IntersectRays has them meet.
    const double determinant = normals.determinant();
    if (determinant == 0.0)
        return std::nullopt;
    const Matrix3 adjugate(normals.row(2).cross(normals.row(3)), normals.row(3).cross(normals.row(1)),
                           normals.row(1).cross(normals.row(2)));
    const Point3DDouble nearest = base + adjugate * rightHandSide / determinant;
    return nearest.isFinite() ? std::optional(nearest) : std::nullopt;
}

/// How far the point lies from the nearest of the cameras whose rays take part.
double NearestCamera(const Point3DDouble& point, std::span<const Ray> rays, const std::vector<bool>& takesPart)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < rays.size(); ++i) {
        if (takesPart[i])
            nearest = std::min(nearest, Distance(point, rays[i].origin));
    }
    return nearest;
}

} // namespace

std::optional<RayMeeting> IntersectAllRays(std::span<const Ray> rays)
{
    constexpr double smallestMiss = 1e-40;

    RayMeeting mean;
    double weightSum = 0.0;
    std::vector<bool> takesPart(rays.size(), false);
    for (std::size_t i = 0; i < rays.size(); ++i) {
        for (std::size_t k = i + 1; k < rays.size(); ++k) {
            const auto pair = IntersectRays(rays[i], rays[k]);
            if (!pair)
                continue;
            takesPart[i] = takesPart[k] = true;
            const double weight = 1.0 / std::max(pair->miss, smallestMiss);
            weightSum += weight;
            mean.position += weight * pair->position;
            mean.miss = std::max(mean.miss, pair->miss);
        }
    }
    if (weightSum == 0.0)
        return std::nullopt;
    mean.position = mean.position / weightSum;

    // Two nearly parallel rays that pass close by chance put their midpoint far along the rays, and their small miss
    // gives it the largest weight. A mean dragged from the point nearest to all the rays by more than 1.25 times that
    // point's distance from the cameras is plainly wrong, and the nearest point takes its place.
    constexpr double beyondTheCameras = 1.25;
    const auto first = std::ranges::find(takesPart, true);
    const auto nearest =
        NearestToAll(rays, takesPart, rays[static_cast<std::size_t>(first - takesPart.begin())].origin);
    if (nearest && Distance(mean.position, *nearest) > beyondTheCameras * NearestCamera(*nearest, rays, takesPart))
        mean.position = *nearest;
    return mean.position.isFinite() ? std::optional(mean) : std::nullopt;
}

std::optional<double> MeanIntersectionAngle(const Point3DDouble& point, std::span<const Point3DDouble> stations)
{
    double sum = 0.0;
    int pairs = 0;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        for (std::size_t k = i + 1; k < stations.size(); ++k) {
            Point3DDouble a = point - stations[i];
            Point3DDouble b = point - stations[k];
            if (!a.normalize() || !b.normalize())
                continue;
            // Unlike an arc cosine, this needs no clamping and keeps its precision for nearly parallel lines.
            sum += std::atan2(a.cross(b).length(), std::abs(a.dot(b))) / DegToRad;
            ++pairs;
        }
    }
    if (pairs == 0 || !std::isfinite(sum))
        return std::nullopt;
    return sum / pairs;
}

} // namespace quintor
