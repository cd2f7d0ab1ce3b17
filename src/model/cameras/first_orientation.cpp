/*
 * Finds a starting pose for a camera station from a few marks with known object points. With four
 * points of a plane, the projective maps between plane and photograph give the position first, and
 * three rays from that position then give the angles. With three points, the station's present
 * position is used and only the angles are computed. Both ways share the ray step, work in metres
 * and write to the station only after the computations have succeeded.
 */
#include "model/cameras/first_orientation.h"

#include "core/check.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/cameras/orientation.h"
#include "model/photos/marked_point.h"
#include "model/points/object_point.h"
#include "numerics/extents.h"

#include <array>
#include <cmath>

namespace quintor {

namespace {

/// Below this sine an angle computed from rounded coordinates counts as zero.
constexpr double negligibleSine = 1e-8;

/// A mark and its point, in metres.
struct Sighting {
    // Photo positions are in millimetres, hence the division: a mark at 12 mm becomes 0.012 m, the
    // unit of the focal length and the object points.
    explicit Sighting(const MarkedPoint& mark) : photo(mark.GetPhotoPosition().values() / 1000.0)
    {
        const auto approximation = mark.GetObjectPoint()->GetApproximation();
        QUINTOR_CHECK(approximation);
        object = approximation->values();
    }

    Point2DDouble photo;
    Point3DDouble object;
};

/// Four points of a plane in homogeneous coordinates (x, y, 1).
using Quadrilateral = std::array<Point3DDouble, 4>;

double FocalLengthOf(const CameraStation& station)
{
    QUINTOR_CHECK(station.GetCamera());
    return station.GetCamera()->GetFocalLength(CameraUnit::Metres).Value();
}

Point3DDouble ToPlane(const Point3DDouble& point, ZeroPlane zeroPlane)
{
    if (zeroPlane == ZeroPlane::X)
        return {point.z(), point.y(), 1.0};
    return {point.x(), zeroPlane == ZeroPlane::Y ? point.z() : point.y(), 1.0};
}

// The height counts along the cross product of the plane's two axes as ToPlane orders them. For X
// these are z and y, and z cross y is -x; for Y they are x and z, and x cross z is -y. That is
// where the minus signs come from, and both functions must change together.
Point3DDouble FromPlane(const Point2DDouble& foot, double height, ZeroPlane zeroPlane)
{
    if (zeroPlane == ZeroPlane::X)
        return {-height, foot.y(), foot.x()};
    if (zeroPlane == ZeroPlane::Y)
        return {foot.x(), -height, foot.y()};
    return {foot.x(), foot.y(), height};
}

// Compares the sine of the angle between the edges to both neighbours at each corner. The four
// corners cover all four ways to choose three points. Coinciding points give 0 <= 0 and so count
// as in line, which is why the comparison is not strict.
bool HasThreeInLine(const Quadrilateral& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point3DDouble next = corners[(i + 1) % 4] - corners[i];
        const Point3DDouble previous = corners[(i + 3) % 4] - corners[i];
        if (std::abs(next.cross(previous).z()) <= negligibleSine * next.length() * previous.length())
            return true;
    }
    return false;
}

/// The projective map that takes the three unit vectors and their sum to the corners, each up to a factor.
std::optional<Matrix3> MapFromUnitBasis(const Quadrilateral& corners)
{
    const auto inverse = Matrix3(corners[0], corners[1], corners[2]).transposed().inverse();
    if (!inverse || HasThreeInLine(corners))
        return std::nullopt;
    // The factors with which the first three corners add up to the fourth. For the corners (0, 0),
    // (1, 0), (1, 1), (0, 1) they are 1, -1, 1. With no three corners in line none of them is
    // zero, so the scaled matrix can be inverted.
    const Point3DDouble weights = *inverse * corners[3];
    return Matrix3(corners[0] * weights.x(), corners[1] * weights.y(), corners[2] * weights.z()).transposed();
}

/// The projective map that takes one quadrilateral to the other.
std::optional<Matrix3> Homography(const Quadrilateral& from, const Quadrilateral& to)
{
    const auto source = MapFromUnitBasis(from);
    const auto destination = MapFromUnitBasis(to);
    const auto inverse = source ? source->inverse() : std::nullopt;
    if (!inverse || !destination)
        return std::nullopt;
    // Goes from the first quadrilateral back to the unit basis and on to the second. The overall
    // factor of the result is arbitrary, so its users may rely only on ratios.
    return *destination * *inverse;
}

/// The camera's tilt follows from where the plane's horizon lies in the photograph; its distance and azimuth from the
/// line of the plane that the photograph sends to infinity.
std::optional<Point3DDouble> PositionFromHomography(const Matrix3& planeToPhoto, const Matrix3& photoToPlane, double f,
                                                    ZeroPlane zeroPlane)
{
    // The third row holds the coefficients of the horizon, the line of the photograph that maps to
    // infinity. Its distance from the photo origin is |z| / hypot(x, y), and the tilt away from
    // square on has the tangent f over that distance. With f = 50 mm and the horizon 50 mm away,
    // the tilt is 45 degrees.
    const Point3DDouble& horizon = photoToPlane.row(3);
    const double tilt = std::atan2(f * std::hypot(horizon.x(), horizon.y()), std::abs(horizon.z()));
    // The horizon runs through the photo origin, so the camera axis is parallel to the plane and
    // never meets it.
    if (std::cos(tilt) < negligibleSine)
        return std::nullopt;

    // The image of the photo origin (0, 0, 1), which is where the camera axis meets the plane.
    // g.z() is the same element as horizon.z(), so the test above also keeps it from being zero in
    // the divisions.
    const Point3DDouble g = photoToPlane.column(3);
    const Point2DDouble aimedAt(g.x() / g.z(), g.y() / g.z());
    if (std::sin(tilt) < negligibleSine) {
        // Square on, both lines are at infinity and the photograph is the plane at one scale.
        const double scale = std::hypot(photoToPlane.element(1, 1), photoToPlane.element(2, 1)) / std::abs(g.z());
        // With f = 0.05 m and a scale of 200, the camera stands 10 m above the point it aims at.
        return FromPlane(aimedAt, f * scale, zeroPlane);
    }

    // This line of the plane lies in the plane through the camera parallel to the photograph. For
    // height H and tilt t, its distance from the aimed point is H / (sin t cos t), and the foot
    // below the camera is H tan t from that point. Solving for both gives the products below: a
    // reach of 20 at 45 degrees means height 10 and a foot 10 away.
    const Point3DDouble& h = planeToPhoto.row(3);
    const double gradient = std::hypot(h.x(), h.y());
    const double signedReach = h.dot(g) / (g.z() * gradient);
    const Point2DDouble azimuth = Point2DDouble(h.x(), h.y()) / gradient;
    const Point2DDouble foot = aimedAt - azimuth * (signedReach * std::sin(tilt) * std::sin(tilt));
    return FromPlane(foot, std::abs(signedReach) * std::sin(tilt) * std::cos(tilt), zeroPlane);
}

/// A rotation near `q`, built from three angles that it gives, and transposed.
Matrix3 OrthonormalTranspose(const Matrix3& q)
{
    // Looking straight up or down, the two azimuths are not defined one by one.
    if (std::hypot(q.element(3, 1), q.element(3, 2)) < negligibleSine)
        return q.transposed();

    // q comes from measured marks and need not be an exact rotation, so its element may lie
    // slightly outside the range of the arc cosine.
    const double beta = std::acos(std::clamp(q.element(3, 3), -1.0, 1.0));
    const double gamma1 = std::atan2(-q.element(3, 1), -q.element(3, 2));
    const double gamma2 = std::atan2(-q.element(1, 3), -q.element(2, 3));
    const double sb = std::sin(beta), cb = std::cos(beta);
    const double s1 = std::sin(gamma1), c1 = std::cos(gamma1);
    const double s2 = std::sin(gamma2), c2 = std::cos(gamma2);
    return {{-c1 * c2 - s1 * cb * s2, c1 * s2 - s1 * cb * c2, -s1 * sb},
            {s1 * c2 - c1 * cb * s2, -s1 * s2 - c1 * cb * c2, -c1 * sb},
            {-s2 * sb, -c2 * sb, cb}};
}

std::optional<Point3DDouble> AnglesFromRays(const Point3DDouble& position, double f,
                                            std::span<const Sighting, 3> sightings)
{
    std::array<Point3DDouble, 3> rays;
    std::array<Point3DDouble, 3> directions;
    for (std::size_t j = 0; j < 3; ++j) {
        // The camera looks along its negative z axis, hence -f. Rays and directions are both
        // scaled to length 1, because a rotation keeps lengths and the true distances play no
        // part.
        rays[j] = {sightings[j].photo.x(), sightings[j].photo.y(), -f};
        directions[j] = sightings[j].object - position;
        if (!rays[j].normalize() || !directions[j].normalize())
            return std::nullopt;
    }

    // Marks in line give three rays in one plane, and such a matrix has no inverse.
    const auto fromRays = Matrix3(rays[0], rays[1], rays[2]).transposed().inverse();
    if (!fromRays)
        return std::nullopt;
    // q takes the camera frame to object space. DecomposeRotation expects the opposite direction,
    // which is why the matrix is transposed on the way.
    const Matrix3 q = Matrix3(directions[0], directions[1], directions[2]).transposed() * *fromRays;
    return DecomposeRotation(OrthonormalTranspose(q));
}

double PointSpread(std::span<const Sighting> sightings)
{
    Extents box;
    for (const Sighting& sighting : sightings)
        box.AddPoint(sighting.object);
    return box.GetDiagonal();
}

Point3DRandom WithDeviation(const Point3DDouble& values, double deviation)
{
    Point3DRandom result(values);
    for (RandomVariable& coordinate : result)
        coordinate.SetStdDev(deviation);
    return result;
}

} // namespace

bool ResectionFromPoints(CameraStation& station, std::span<const std::shared_ptr<MarkedPoint>> markedPoints,
                         ZeroPlane zeroPlane)
{
    // In radians, a little under 10 degrees.
    constexpr double angleDeviation = 0.17;

    QUINTOR_CHECK(markedPoints.size() >= 4);
    // Marks after the fourth are ignored.
    const std::array sightings{Sighting(*markedPoints[0]), Sighting(*markedPoints[1]), Sighting(*markedPoints[2]),
                               Sighting(*markedPoints[3])};
    Quadrilateral inPhoto;
    Quadrilateral inPlane;
    for (std::size_t i = 0; i < sightings.size(); ++i) {
        inPhoto[i] = {sightings[i].photo.x(), sightings[i].photo.y(), 1.0};
        inPlane[i] = ToPlane(sightings[i].object, zeroPlane);
    }

    // Both directions are needed: the horizon is read from one map and the line under the camera
    // from the other.
    const auto planeToPhoto = Homography(inPlane, inPhoto);
    const auto photoToPlane = Homography(inPhoto, inPlane);
    if (!planeToPhoto || !photoToPlane)
        return false;
    const double f = FocalLengthOf(station);
    const auto position = PositionFromHomography(*planeToPhoto, *photoToPlane, f, zeroPlane);
    if (!position || !position->isFinite())
        return false;
    // The position already rests on all four points, and three rays are enough to fix a rotation.
    const auto angles = AnglesFromRays(*position, f, std::span(sightings).last<3>());
    if (!angles)
        return false;

    // Points whose bounding box has a diagonal of 20 m give each coordinate a deviation of 2 m.
    station.SetPosition(WithDeviation(*position, PointSpread(sightings) / 10.0), false);
    station.SetAngles(WithDeviation(*angles, angleDeviation));
    return true;
}

bool OrientFromThreePoints(CameraStation& station, const MarkedPoint& first, const MarkedPoint& second,
                           const MarkedPoint& third)
{
    const std::array sightings{Sighting(first), Sighting(second), Sighting(third)};
    const auto angles = AnglesFromRays(station.GetPosition().values(), FocalLengthOf(station), sightings);
    if (angles)
        station.SetAngles(Point3DRandom(*angles));
    return angles.has_value();
}

} // namespace quintor
