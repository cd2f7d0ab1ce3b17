/*
 * Applies scale, offsets and rotation to points, keeps the object points that define a transform,
 * and stores and loads the result. Each application goes through AppliedParts, which lets a
 * derived class overwrite a copy of the set parts from the current point positions. The type then
 * decides how much of them counts: None ignores even a scale that was set, and ScaleOnly leaves
 * out offsets and rotation. SetDefinitionPoint is where a change of point is recorded and the use
 * counts move.
 */
#include "model/transforms/basic_affine.h"

#include "core/undo/change_agent.h"
#include "model/points/object_point.h"

#include <algorithm>
#include <cmath>

namespace quintor {

namespace {

constexpr double currentVersion = 1.0;

/// The point that stood at one index of a definition.
class DefinitionPointChange : public ChangeOf<BasicAffine> {
public:
    // Reads the slot while being constructed, so the record must be made before the slot changes,
    // and the index must be valid.
    DefinitionPointChange(std::shared_ptr<BasicAffine> transform, int index)
        : ChangeOf(std::move(transform)), index(index), savedPoint(client->GetDefinitionPoints()[index])
    {}

    // Going through SetDefinitionPoint moves the use counts back as well and, while an agent is
    // set, records the point being displaced.
    void Undo() override { client->SetDefinitionPoint(index, savedPoint); }
    bool Covers(const ChangeRecord&) const override { return false; }

private:
    int index;
    std::shared_ptr<ObjectPoint> savedPoint;
};

} // namespace

bool BasicAffine::Parts::IsFinite() const
{
    const Translation offsets = translation.value_or(Translation());
    // An unset part passes. One determinant stands in for nine element checks, since an infinite
    // or NaN element makes it non-finite too.
    return std::isfinite(scale.value_or(1.0)) && offsets.preOffset.isFinite() && offsets.postOffset.isFinite() &&
           std::isfinite(rotation.value_or(Matrix3()).determinant());
}

void BasicAffine::SetTranslation(const Point3DDouble& preOffset, const Point3DDouble& postOffset)
{
    parts.translation = {preOffset, postOffset};
}

void BasicAffine::Clear()
{
    parts = {};
    type = TransformType::None;
}

std::optional<BasicAffine::Parts> BasicAffine::AppliedParts() const
{
    // Works on a copy, so the parts that were set survive and a later derivation starts from them
    // again.
    Parts derived = parts;
    if (!DeriveParts(derived) || !derived.IsFinite())
        return std::nullopt;
    return derived;
}

std::optional<BasicAffine> BasicAffine::Applied() const
{
    const auto applied = AppliedParts();
    if (!applied)
        return std::nullopt;
    // A plain BasicAffine derives nothing, so these numbers stay fixed from here on.
    BasicAffine fixed;
    fixed.parts = *applied;
    fixed.type = type;
    return fixed;
}

std::optional<Point3DDouble> BasicAffine::TransformPoint(const Point3DDouble& point) const
{
    const auto applied = AppliedParts();
    if (!applied)
        return std::nullopt;
    return Apply(*applied, point);
}

std::optional<Point3DRandom> BasicAffine::TransformRandomPoint(const Point3DRandom& point) const
{
    const auto applied = AppliedParts();
    if (!applied)
        return std::nullopt;

    // The offsets are constants and add no variance. Each new variance is the sum of the old ones
    // times the squared factors of its column: scale 2 without a turn takes 0.01 to 0.04.
    const Matrix3 linear = AppliedRotation(*applied) * AppliedScale(*applied);
    Point3DRandom result = point;
    result.setValues(Apply(*applied, point.values()));
    for (int j = 1; j <= 3; ++j) {
        double variance = 0.0;
        // The sum reads the original point, because the result's variances are being replaced one
        // by one.
        for (int i = 1; i <= 3; ++i)
            variance += linear.element(i, j) * linear.element(i, j) * point.element(i).Variance();
        result.element(j).Variance() = variance;
    }
    return result;
}

double BasicAffine::AppliedScale(const Parts& applied) const
{
    return type == TransformType::None ? 1.0 : applied.scale.value_or(1.0);
}

Matrix3 BasicAffine::AppliedRotation(const Parts& applied) const
{
    return MovesAndTurns() ? applied.rotation.value_or(Matrix3::identity()) : Matrix3::identity();
}

Point3DDouble BasicAffine::Apply(const Parts& applied, Point3DDouble point) const
{
    point *= AppliedScale(applied);
    if (!MovesAndTurns())
        return point;
    const Translation offsets = applied.translation.value_or(Translation());
    // The transposed matrix times a column equals the row vector times the matrix. With scale 2,
    // pre-offset (-2, 0, 0), no turn and post-offset (10, 0, 0), the point (3, 0, 0) goes to 6,
    // then 4, then 14 along X.
    return AppliedRotation(applied).transposed() * (point + offsets.preOffset) + offsets.postOffset;
}

bool BasicAffine::UsesPoint(const ObjectPoint& point) const
{
    return std::ranges::any_of(definitionPoints, [&](const auto& used) { return used.get() == &point; });
}

void BasicAffine::SetDefinitionPoint(int index, std::shared_ptr<ObjectPoint> point)
{
    if (index < 0 || index >= std::ssize(definitionPoints))
        return;
    if (changeAgent)
        RecordChange<DefinitionPointChange>(changeAgent, shared_from_this(), index);

    std::shared_ptr<ObjectPoint>& slot = definitionPoints[index];
    if (slot)
        slot->UpdateTransformUseCount(false);
    slot = std::move(point);
    if (slot)
        slot->UpdateTransformUseCount(true);
}

void BasicAffine::ReplacePoint(const ObjectPoint& oldPoint, const std::shared_ptr<ObjectPoint>& newPoint)
{
    // Runs through all slots, as one point may stand in several; each replacement gets its own
    // change record.
    for (int index = 0; index < std::ssize(definitionPoints); ++index)
        if (definitionPoints[index].get() == &oldPoint)
            SetDefinitionPoint(index, newPoint);
}

void BasicAffine::UpdateUseCounts(bool inUse) const
{
    for (const auto& point : definitionPoints)
        if (point)
            point->UpdateTransformUseCount(inUse);
}

std::optional<Point3DDouble> BasicAffine::PositionOfPoint(int index) const
{
    const auto& point = definitionPoints[index];
    const auto approximation = point ? point->GetApproximation() : std::nullopt;
    if (!approximation)
        return std::nullopt;
    return approximation->values();
}

// The record holds the parts that apply while the transform is valid, so that it reads back as the same transform
// even where a reader cannot derive them.
void BasicAffine::storeTo(ArchiveWriter& archive) const
{
    const Parts stored = AppliedParts().value_or(parts);
    const Translation offsets = stored.translation.value_or(Translation());
    archive.WriteVersion(currentVersion);
    archive.WriteBool(stored.scale.has_value());
    // Scale and offsets are written even when unset, with neutral values, so only the rotation
    // makes the record vary in length.
    archive.WriteDouble(stored.scale.value_or(1.0));
    archive.WriteBool(stored.translation.has_value());
    offsets.postOffset.storeTo(archive);
    offsets.preOffset.storeTo(archive);
    archive.WriteBool(stored.rotation.has_value());
    if (stored.rotation)
        stored.rotation->storeTo(archive);
    archive.WriteEnum(type);
}

void BasicAffine::loadFrom(ArchiveReader& archive)
{
    archive.ReadVersionChecked(ClassName(), 1.0, currentVersion);
    const bool scaleSet = archive.ReadBool();
    const double scale = archive.ReadDouble();
    // The value is read either way to keep the place in the archive. A cleared flag leaves the
    // part as it was, so it does not reset an earlier one.
    if (scaleSet)
        parts.scale = scale;

    const bool translationSet = archive.ReadBool();
    Translation offsets;
    offsets.postOffset.loadFrom(archive);
    offsets.preOffset.loadFrom(archive);
    if (translationSet)
        parts.translation = offsets;

    if (archive.ReadBool())
        parts.rotation.emplace().loadFrom(archive);
    type = archive.ReadEnum(TransformType::None, TransformType::ThreePoint);
    // The scale was read without a check of its own, so this is where an infinite or NaN part is
    // caught.
    RequireInFile(parts.IsFinite(), "a finite transform");
}

} // namespace quintor
