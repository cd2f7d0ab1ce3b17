#pragma once

#include "model/transforms/basic_affine.h"

#include <array>

namespace quintor {

/// The transform that the user defines by three points and the coordinates they are to take. The first two land on
/// their targets; the third lands in the plane of the targets, on the side of its own.
///
/// It is invalid when a point is missing or has no position, or when the points or the targets are in line.
class Affine3Point : public BasicAffine {
public:
    using Points = std::array<std::shared_ptr<ObjectPoint>, 3>;
    using Triangle = std::array<Point3DDouble, 3>;

    Affine3Point() { Reset(); }

    Points GetPoints() const;
    const Triangle& GetCoordinates() const { return targets; }

    // For working copies: these record nothing and move no use counts.
    void SetPoints(const Points& points);
    void SetCoordinates(const Triangle& newTargets) { targets = newTargets; }
    void Reset();

    /// Whether, seen from `a`, the other two lie within about 0.8 degrees of one line, or one of them lies on `a`.
    static bool AreCollinear(const Point3DDouble& a, const Point3DDouble& b, const Point3DDouble& c);

    std::string_view ClassName() const override { return "Affine3Point"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    bool DeriveParts(Parts& derived) const override;

    Triangle targets;
};

} // namespace quintor
