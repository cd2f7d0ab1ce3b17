#pragma once

#include "model/transforms/basic_affine.h"

namespace quintor {

/// The two axes that the axis points define. The first point lies on its axis; the second fixes the plane of the two,
/// on the positive side of the second axis. The codes are stored in files.
enum class AxisPair { XY = 0, YZ = 1, ZX = 2 };

/// The transform that the user defines by a known distance, an origin and two axis directions.
///
/// Any point may be missing. Without both scale points the scale stays as it is, without an origin so does the
/// translation, and without the origin and both points of the pair there is no turn. It is invalid when a point that it
/// needs has no position, the scale points coincide, or the origin and the pair's points are in line.
///
/// The definition points are: 0 and 1 the scale points, 2 the origin, 3 to 5 the points on the X, Y and Z axes.
class Affine : public BasicAffine {
public:
    struct ScaleDefinition {
        double distance = 1.0; ///< The true distance between the two points, in metres.
        std::shared_ptr<ObjectPoint> scalePoint1;
        std::shared_ptr<ObjectPoint> scalePoint2;
    };
    struct OriginDefinition {
        Point3DDouble target; ///< The coordinates that the point is to take.
        std::shared_ptr<ObjectPoint> originPoint;
    };
    struct RotationDefinition {
        AxisPair axisPair = AxisPair::XY;
        std::shared_ptr<ObjectPoint> xAxisPoint;
        std::shared_ptr<ObjectPoint> yAxisPoint;
        std::shared_ptr<ObjectPoint> zAxisPoint;
    };

    Affine() { Reset(); }

    ScaleDefinition GetScaleDefinition() const;
    OriginDefinition GetOriginDefinition() const;
    RotationDefinition GetRotationDefinition() const;

    // For working copies: these record nothing and move no use counts.
    void SetScaleDefinition(const ScaleDefinition& definition);
    void SetOriginDefinition(const OriginDefinition& definition);
    void SetRotationDefinition(const RotationDefinition& definition);
    void Reset();

    std::string_view ClassName() const override { return "Affine"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    bool DeriveParts(Parts& derived) const override;
    bool ComputeScale(Parts& derived) const;
    bool ComputeTranslation(Parts& derived) const;
    bool ComputeRotation(Parts& derived) const;

    double scaleDistance = 1.0;
    Point3DDouble originTarget;
    AxisPair axisPair = AxisPair::XY;
};

} // namespace quintor
