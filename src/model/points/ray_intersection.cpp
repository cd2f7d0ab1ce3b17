#include "model/points/ray_intersection.h"

#include "core/angles.h"

#include <algorithm>
#include <cmath>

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
    constexpr double smallestMiss = 1e-40;

    RayMeeting mean;
    double weightSum = 0.0;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        for (std::size_t k = i + 1; k < rays.size(); ++k) {
            const auto pair = IntersectRays(rays[i], rays[k]);
            if (!pair)
                continue;
            const double weight = 1.0 / std::max(pair->miss, smallestMiss);
            weightSum += weight;
            mean.position += weight * pair->position;
            mean.miss = std::max(mean.miss, pair->miss);
        }
    }
    if (weightSum == 0.0)
        return std::nullopt;
    mean.position = mean.position / weightSum;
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
