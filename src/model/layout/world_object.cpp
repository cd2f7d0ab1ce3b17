/*
 * Builds a shape from a PLG file, fits it into a box, and archives it with its pose. Loading fills
 * the shape and its list of front orientations; turning, scaling and centring then work on the
 * shape itself, which other holders of the shared_ptr see too. The orientation is only a record of
 * the turn already made, so reading an archive does not turn the shape again.
 */
#include "model/layout/world_object.h"

#include "core/check.h"
#include "core/errors.h"
#include "core/texts/shape_texts.h"
#include "model/plg/plg_file.h"
#include "numerics/units.h"

namespace quintor {

Extents UnitCube()
{
    Extents cube(Point3DDouble(-0.5, -0.5, -0.5));
    cube.AddPoint(Point3DDouble(0.5, 0.5, 0.5));
    return cube;
}

WorldObject::WorldObject(const std::string& fileName)
{
    LoadPlgShape(fileName, ReadPlgFile(fileName));
}

WorldObject::WorldObject(const std::string& fileName, const Point3DDouble& angles, const Extents& extents)
    : WorldObject(fileName)
{
    TurnAndFit(angles, extents);
}

void WorldObject::LoadPlgShape(const std::string& fileName, const PlgFile& file)
{
    threeDShape = BuildShapeFromPlg(fileName, file.object);
    for (const PlgTriple& view : file.sections.points)
        plgPoints.push_back(ToPoint(view));
}

void WorldObject::TurnAndFit(const Point3DDouble& angles, const Extents& extents)
{
    orientation = angles;
    // The turn must come before the fit, since it changes the box: one of 2 by 1, turned by 90
    // degrees in its plane, measures 1 by 2.
    threeDShape->Rotate(angles.omega(), angles.phi(), angles.kappa());
    threeDShape->FitToExtents(extents);
}

std::string WorldObject::GetShapeName() const
{
    return threeDShape ? threeDShape->GetName() : std::string();
}

void WorldObject::ConvertUnits(const Units& units)
{
    QUINTOR_CHECK(threeDShape);
    // The length of one unit in metres, such as 0.001 for millimetres, which makes 250 into 0.25.
    const double factor = units.ToMetres(1.0);
    threeDShape->Scale({factor, factor, factor});
}

void WorldObject::CentreShape()
{
    QUINTOR_CHECK(threeDShape);
    threeDShape->Translate(-threeDShape->GetExtents().GetCentre());
}

void WorldObject::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(1.1);
    position.storeTo(archive);
    archive.WriteObject(threeDShape.get());
    orientation.storeTo(archive);
    archive.WriteBool(locked);
}

void WorldObject::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked("WorldObject", 1.0, 1.1);
    position.loadFrom(archive);
    threeDShape = archive.ReadRequiredObject<ThreeDShape>();
    if (!threeDShape->IsPlgFile())
        throw MessageException(texts::dxfShapeNotSupported);
    // Version 1.0 ends after the orientation, so locked then keeps the value it had.
    orientation.loadFrom(archive);
    RequireInFile(position.isFinite() && orientation.isFinite(), "a finite pose of the shape");
    if (version > 1.0)
        locked = archive.ReadBool();
}

} // namespace quintor
