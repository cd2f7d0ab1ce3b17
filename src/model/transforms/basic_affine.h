#pragma once

#include "core/archive/archive.h"
#include "numerics/matrix3.h"
#include "numerics/points.h"

#include <memory>
#include <optional>
#include <vector>

namespace quintor {

class ChangeAgent;
class ObjectPoint;

/// How much of a transform applies. The codes are stored in files.
enum class TransformType { None = 0, ScaleOnly = 1, ScaleAndRotate = 2, ThreePoint = 3 };

/// Carries model coordinates into the user's coordinate system: p' = (s p + preOffset) R + postOffset, with p a row
/// vector and each part optional. Metres on both sides.
///
/// Derived classes define the parts by object points, and derive them from where those points lie at each application:
/// the parts that were set stay as they are, and those that apply follow the points. Deriving can fail, which makes the
/// transform invalid for the time being. A copy does not count as a use of the points.
class BasicAffine : public Archivable, public std::enable_shared_from_this<BasicAffine> {
public:
    struct Translation {
        Point3DDouble preOffset;
        Point3DDouble postOffset;
    };

    TransformType GetType() const { return type; }
    void SetType(TransformType newType) { type = newType; }
    /// Whether the type asks for more than the scale.
    bool MovesAndTurns() const { return type == TransformType::ScaleAndRotate || type == TransformType::ThreePoint; }

    /// The parts as they were set; those that apply may differ, see Applied.
    std::optional<double> GetScale() const { return parts.scale; }
    std::optional<Translation> GetTranslation() const { return parts.translation; }
    std::optional<Matrix3> GetRotation() const { return parts.rotation; }
    void SetScale(double scale) { parts.scale = scale; }
    void SetTranslation(const Point3DDouble& preOffset, const Point3DDouble& postOffset);
    void SetRotation(const std::optional<Matrix3>& rotation) { parts.rotation = rotation; }
    /// Back to the identity, of type None.
    void Clear();

    bool IsValid() const { return AppliedParts().has_value(); }
    /// A transform of the same type that holds the parts that apply now as its own and follows no points. Nothing when
    /// the transform is invalid.
    std::optional<BasicAffine> Applied() const;
    /// Nothing when the transform is invalid.
    std::optional<Point3DDouble> TransformPoint(const Point3DDouble& point) const;
    /// The same. The variances are propagated as those of independent coordinates; the fixed flags stay.
    std::optional<Point3DRandom> TransformRandomPoint(const Point3DRandom& point) const;

    /// The defining points by index; null where none is set.
    const std::vector<std::shared_ptr<ObjectPoint>>& GetDefinitionPoints() const { return definitionPoints; }
    bool UsesPoint(const ObjectPoint& point) const;
    /// Undoable, and moves the use count from the old point to the new. An index that the class lacks is ignored.
    void SetDefinitionPoint(int index, std::shared_ptr<ObjectPoint> point);
    /// SetDefinitionPoint wherever the old point stands.
    void ReplacePoint(const ObjectPoint& oldPoint, const std::shared_ptr<ObjectPoint>& newPoint);
    /// Counts or uncounts a use of every defining point, as the transform enters or leaves the project.
    void UpdateUseCounts(bool inUse) const;

    /// A transform with an agent must be held by shared_ptr.
    void SetChangeAgent(ChangeAgent* agent) { changeAgent = agent; }
    ChangeAgent* GetChangeAgent() const { return changeAgent; }

    std::string_view ClassName() const override { return "BasicAffine"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

protected:
    struct Parts {
        std::optional<double> scale;
        std::optional<Translation> translation;
        std::optional<Matrix3> rotation;

        bool IsFinite() const;
    };

    /// Brings the parts that were set up to date with the definition; false when that is impossible.
    virtual bool DeriveParts(Parts&) const { return true; }

    /// Nothing when the point is not set or cannot be located.
    std::optional<Point3DDouble> PositionOfPoint(int index) const;

    std::vector<std::shared_ptr<ObjectPoint>> definitionPoints;

private:
    /// The set parts brought up to date with the definition, as every application derives them afresh; nothing when
    /// that fails or gives a part that is not finite.
    std::optional<Parts> AppliedParts() const;
    double AppliedScale(const Parts& applied) const;
    Matrix3 AppliedRotation(const Parts& applied) const;
    Point3DDouble Apply(const Parts& applied, Point3DDouble point) const;

    Parts parts;
    TransformType type = TransformType::None;
    ChangeAgent* changeAgent = nullptr;
};

} // namespace quintor
