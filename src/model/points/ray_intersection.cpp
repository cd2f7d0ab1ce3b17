#include "model/points/ray_intersection.h"

#include "core/angles.h"
#include "numerics/matrix3.h"

#include <algorithm>
#include <cmath>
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

std::optional<RayMeeting> IntersectAllRays(std::span<const Ray> rays)
{
    // The pairs only decide which rays take part and how far apart they pass. Their midpoints make a poor estimate:
    // two nearly parallel rays that pass close by chance put theirs far along the rays, however little they miss.
    std::vector<bool> meets(rays.size(), false);
    RayMeeting meeting;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        for (std::size_t k = i + 1; k < rays.size(); ++k) {
            if (const auto pair = IntersectRays(rays[i], rays[k])) {
                meets[i] = meets[k] = true;
                meeting.miss = std::max(meeting.miss, pair->miss);
            }
        }
    }

    const auto first = std::ranges::find(meets, true);
    if (first == meets.end())
        return std::nullopt;

    // The point nearest to all the rays that meet another: the sum of its squared distances from them is least.
    // Counted from one of the cameras, so that coordinates far from the origin keep their precision.
    const Point3DDouble base = rays[static_cast<std::size_t>(first - meets.begin())].origin;
    Matrix3 normals;
    Point3DDouble rightHandSide;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        Point3DDouble along = rays[i].direction;
        if (!meets[i] || !along.normalize())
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
    meeting.position = base + adjugate * rightHandSide / determinant;
    return meeting.position.isFinite() ? std::optional(meeting) : std::nullopt;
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
