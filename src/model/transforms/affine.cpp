/*
 * Derives a scale, a translation and a rotation from six object points, and stores and loads that
 * definition. The points sit in the vector of the base class, indexed by one set of slot numbers,
 * and the setters, the derivation and the file record all count on the size that Reset gives it. A
 * derivation starts from the parts that were set and overwrites those that the points define. The
 * first part that fails ends it.
 */
#include "model/transforms/affine.h"

#include "model/points/object_point.h"
#include "model/transforms/triangle_frame.h"

namespace quintor {

namespace {

constexpr double currentVersion = 1.1;

enum Slot { Scale1, Scale2, Origin, XAxis, YAxis, ZAxis, SlotCount };

} // namespace

Affine::ScaleDefinition Affine::GetScaleDefinition() const
{
    return {scaleDistance, definitionPoints[Scale1], definitionPoints[Scale2]};
}

Affine::OriginDefinition Affine::GetOriginDefinition() const
{
    return {originTarget, definitionPoints[Origin]};
}

Affine::RotationDefinition Affine::GetRotationDefinition() const
{
    return {axisPair, definitionPoints[XAxis], definitionPoints[YAxis], definitionPoints[ZAxis]};
}

void Affine::SetScaleDefinition(const ScaleDefinition& definition)
{
    scaleDistance = definition.distance;
    definitionPoints[Scale1] = definition.scalePoint1;
    definitionPoints[Scale2] = definition.scalePoint2;
}

void Affine::SetOriginDefinition(const OriginDefinition& definition)
{
    originTarget = definition.target;
    definitionPoints[Origin] = definition.originPoint;
}

void Affine::SetRotationDefinition(const RotationDefinition& definition)
{
    axisPair = definition.axisPair;
    definitionPoints[XAxis] = definition.xAxisPoint;
    definitionPoints[YAxis] = definition.yAxisPoint;
    definitionPoints[ZAxis] = definition.zAxisPoint;
}

void Affine::Reset()
{
    // The setters and loadFrom index the vector without growing it, so the constructor has to come
    // through here first. Parts and type held by the base class stay as they are.
    definitionPoints.assign(SlotCount, nullptr);
    scaleDistance = 1.0;
    originTarget = {};
    axisPair = AxisPair::XY;
}

bool Affine::DeriveParts(Parts& derived) const
{
    // The scale must come first, because the translation is worked out in scaled coordinates.
    return ComputeScale(derived) && ComputeTranslation(derived) && ComputeRotation(derived);
}

bool Affine::ComputeScale(Parts& derived) const
{
    if (!definitionPoints[Scale1] || !definitionPoints[Scale2])
        return true;
    const auto from = PositionOfPoint(Scale1);
    const auto to = PositionOfPoint(Scale2);
    // A point without a position gives distance 0, so it fails the same test as two coinciding
    // points, ahead of the division.
    const double distance = from && to ? Distance(*from, *to) : 0.0;
    if (distance < negligibleMagnitude)
        return false;
    // Points 2 apart in the model whose true distance is 10 give a scale of 5.
    derived.scale = scaleDistance / distance;
    return true;
}

bool Affine::ComputeTranslation(Parts& derived) const
{
    if (!definitionPoints[Origin])
        return true;
    const auto origin = PositionOfPoint(Origin);
    if (!origin)
        return false;
    // The pre-offset is added after scaling, so it is the scaled origin negated. With scale 5 an
    // origin at (1, 0, 0) becomes (5, 0, 0), the pre-offset brings it to zero, no rotation moves
    // it from there, and the post-offset puts it on the target.
    derived.translation = {*origin * -derived.scale.value_or(1.0), originTarget};
    return true;
}

bool Affine::ComputeRotation(Parts& derived) const
{
    // Each pair is the one before it with the axes shifted cyclically by one.
    const int shift = static_cast<int>(axisPair);
    // For ZX the shift is 2: the first slot is ZAxis, and the second wraps round to XAxis.
    const int firstSlot = XAxis + shift;
    const int secondSlot = XAxis + (shift + 1) % 3;
    if (!definitionPoints[Origin] || !definitionPoints[firstSlot] || !definitionPoints[secondSlot]) {
        // Unlike scale and translation, a rotation that was set earlier does not survive an
        // incomplete definition.
        derived.rotation = Matrix3::identity();
        return true;
    }

    const auto origin = PositionOfPoint(Origin);
    const auto first = PositionOfPoint(firstSlot);
    const auto second = PositionOfPoint(secondSlot);
    const auto frame = origin && first && second ? TriangleFrame(*origin, *first, *second) : std::nullopt;
    if (!frame)
        return false;
    // Undoes the shift, as the rows of the frame follow the pair and count from 1. For ZX the new
    // X axis is row 2, Y is row 3 and Z is row 1.
    const auto newAxis = [&](int axis) { return frame->row((axis + 3 - shift) % 3 + 1); };
    // Points are multiplied as row vectors, so the new axes have to stand in the columns.
    derived.rotation = Matrix3(newAxis(0), newAxis(1), newAxis(2)).transposed();
    return true;
}

void Affine::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(currentVersion);
    archive.WriteDouble(scaleDistance);
    for (const Slot slot : {Scale1, Scale2})
        archive.WriteObject(definitionPoints[slot].get());
    originTarget.storeTo(archive);
    archive.WriteObject(definitionPoints[Origin].get());
    archive.WriteEnum(axisPair);
    for (const Slot slot : {XAxis, YAxis, ZAxis})
        archive.WriteObject(definitionPoints[slot].get());
    BasicAffine::storeTo(archive);
}

void Affine::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked(ClassName(), 1.0, currentVersion);
    scaleDistance = archive.ReadFiniteDouble();
    for (const Slot slot : {Scale1, Scale2})
        definitionPoints[slot] = archive.ReadObject<ObjectPoint>();
    originTarget.loadFrom(archive);
    RequireInFile(originTarget.isFinite(), "finite origin coordinates");
    definitionPoints[Origin] = archive.ReadObject<ObjectPoint>();
    // ComputeRotation uses this value as a slot offset, hence the bounds.
    axisPair = archive.ReadEnum(AxisPair::XY, AxisPair::ZX);
    for (const Slot slot : {XAxis, YAxis, ZAxis})
        definitionPoints[slot] = archive.ReadObject<ObjectPoint>();
    // Records of version 1.0 have no base part. The parts and the type then keep what the object
    // already held.
    if (version > 1.0)
        BasicAffine::loadFrom(archive);
}

} // namespace quintor
