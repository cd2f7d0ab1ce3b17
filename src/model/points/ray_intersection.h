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

/// The mean of the meetings of all pairs, each weighted by the inverse of its miss; the miss is the largest of the
/// pairs'. Nothing when no pair meets.
///
/// Where the rays of a point stand closer together than their cameras are misplaced, some pairs are nearly parallel
/// and pass close by chance far along the rays, and their weight can carry the mean many times the object's size
/// away. So the mean is checked against the point nearest to all the rays that meet another, in the least-squares
/// sense: when the mean lies farther from that point than 1.25 times the point's distance from the nearest of their
/// cameras, it is plainly wrong and the nearest point is taken instead. The means of sound networks stay below that
/// bound (the farthest we have met at four fifths of it), so their approximations, and with them the datum of a free
/// network, are those of the weighted mean.
std::optional<RayMeeting> IntersectAllRays(std::span<const Ray> rays);

/// The mean angle in degrees, from 0 to 90, at which the lines from the point to each pair of stations cross.
/// Nothing without two stations away from the point.
std::optional<double> MeanIntersectionAngle(const Point3DDouble& point, std::span<const Point3DDouble> stations);

} // namespace quintor
