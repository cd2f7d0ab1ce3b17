#pragma once

// Where the rays of a point's marks meet. Object space, metres.

#include "numerics/points.h"

#include <optional>
#include <span>

namespace quintor {

struct Ray {
    Point3DDouble origin;     ///< The camera's projection centre.
    Point3DDouble direction;  ///< Of any length.
    Point3DDouble cameraAxis; ///< Where the camera looks.
};

struct RayMeeting {
    Point3DDouble position;
    double miss = 0.0; ///< The shortest distance between two rays; of several pairs, the largest.
};

/// A point in the plane of the camera counts as in front.
bool IsBehindCamera(const Point3DDouble& point, const Ray& ray);

/// Midway between the rays where they pass closest. Nothing when they are parallel, start at one place, or meet behind
/// either camera.
std::optional<RayMeeting> IntersectRays(const Ray& first, const Ray& second);

/// The point nearest to the rays, in the least-squares sense, of all that meet at least one other as IntersectRays
/// has them meet; the miss is the largest of those pairs'. Nothing when no pair meets.
std::optional<RayMeeting> IntersectAllRays(std::span<const Ray> rays);

/// The mean angle in degrees, from 0 to 90, at which the lines from the point to each pair of stations cross.
/// Nothing without two stations away from the point.
std::optional<double> MeanIntersectionAngle(const Point3DDouble& point, std::span<const Point3DDouble> stations);

} // namespace quintor
