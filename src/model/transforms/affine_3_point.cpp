/*
 * Derives a complete transform from three object points and three target coordinates, and stores
 * and loads both. Each triangle gives a frame of directions, and the rotation carries the model's
 * frame onto that of the targets. The scale comes from the side between the first two points
 * alone, so the third point adds direction but no size.
 */
#include "model/transforms/affine_3_point.h"

#include "model/points/object_point.h"
#include "model/transforms/triangle_frame.h"

#include <cmath>

namespace quintor {

namespace {

constexpr double currentVersion = 1.0;

std::optional<Matrix3> FrameOf(const Affine3Point::Triangle& triangle)
{
    const auto& [a, b, c] = triangle;
    return Affine3Point::AreCollinear(a, b, c) ? std::nullopt : TriangleFrame(a, b, c);
}

} // namespace

Affine3Point::Points Affine3Point::GetPoints() const
{
    return {definitionPoints[0], definitionPoints[1], definitionPoints[2]};
}

void Affine3Point::SetPoints(const Points& points)
{
    definitionPoints.assign(points.begin(), points.end());
}

void Affine3Point::Reset()
{
    // An empty array is three null pointers, so the vector still gets its three entries. The
    // targets are left alone.
    SetPoints({});
}

bool Affine3Point::AreCollinear(const Point3DDouble& a, const Point3DDouble& b, const Point3DDouble& c)
{
    constexpr double largestCosine = 0.9999;
    Point3DDouble toB = b - a;
    Point3DDouble toC = c - a;
    // Normalizing fails for a zero length, which covers a point lying on the first. The absolute
    // value also catches directions that are opposite. From the origin, (1, 0, 0) and (100, 1, 0)
    // have a cosine of about 0.99995 and count as in line; with (50, 1, 0) it is about 0.9998 and
    // they do not.
    return !toB.normalize() || !toC.normalize() || std::abs(toB.dot(toC)) > largestCosine;
}

bool Affine3Point::DeriveParts(Parts& derived) const
{
    Triangle model;
    for (int index = 0; index < 3; ++index) {
        const auto position = PositionOfPoint(index);
        if (!position)
            return false;
        model[index] = *position;
    }
    const auto modelFrame = FrameOf(model);
    const auto targetFrame = FrameOf(targets);
    if (!modelFrame || !targetFrame)
        return false;

    // Must follow the frame checks, which have ruled out a zero first side. A model side of 2 and
    // a target side of 6 give a scale of 3.
    const double scale = Distance(targets[0], targets[1]) / Distance(model[0], model[1]);
    derived.scale = scale;
    derived.translation = {model[0] * -scale, targets[0]};
    // Direction onto direction and plane onto plane in one step. Two turns about cross products would give the same,
    // but have no axis when the directions or the planes are aligned already.
    derived.rotation = modelFrame->transposed() * *targetFrame;
    return true;
}

void Affine3Point::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(currentVersion);
    // No count is written, so the reader relies on its own vector having three entries.
    for (const auto& point : definitionPoints)
        archive.WriteObject(point.get());
    for (const Point3DDouble& target : targets)
        target.storeTo(archive);
    BasicAffine::storeTo(archive);
}

void Affine3Point::loadFrom(ArchiveReader& archive)
{
    archive.ReadVersionChecked(ClassName(), 1.0, currentVersion);
    for (auto& point : definitionPoints)
        point = archive.ReadObject<ObjectPoint>();
    for (Point3DDouble& target : targets) {
        target.loadFrom(archive);
        RequireInFile(target.isFinite(), "finite target coordinates");
    }
    BasicAffine::loadFrom(archive);
}

} // namespace quintor
