// The operations of CameraLayout that carry an arrangement of stations from one object to another.

#include "model/layout/camera_layout.h"

#include "core/check.h"
#include "model/cameras/camera.h"
#include "model/layout/world_object.h"

namespace quintor {
namespace {

/// Stands in for the layout in an archive and reads no further than the description.
struct TemplateHeader : Archivable {
    std::string description;

    // Answers to the layout's name, so that a registry holding this type builds it where the
    // archive has a CameraLayout.
    std::string_view ClassName() const override { return "CameraLayout"; }
    void storeTo(ArchiveWriter&) const override {}
    void loadFrom(ArchiveReader& archive) override
    {
        // Archives before 1.1 carry no description, so it stays empty for them.
        if (archive.ReadDouble() >= 1.1)
            description = archive.ReadString();
    }
};

} // namespace

void CameraLayout::NormalizeForTemplate()
{
    QUINTOR_CHECK(worldObject);
    // Measured before the fit, because stations and restrictions convert from the old size;
    // afterwards the shape already fills the cube.
    const Extents before = GetShapeExtents();
    worldObject->GetShape()->FitToExtents(UnitCube());
    ScaleStations(before, TemplateScaling::Normalize);
    ScaleRestrictions(ScaleFactors(before.GetSize(), UnitCube().GetSize()));
}

void CameraLayout::RestoreFromTemplate(const Point3DDouble& scale)
{
    QUINTOR_CHECK(worldObject);
    worldObject->GetShape()->Scale(scale);
    ScaleRestrictions(scale);
    // Comes after the shape has been scaled, since the viewing distance and centre must be those
    // of the restored size.
    ScaleStations(GetShapeExtents(), TemplateScaling::Restore);
}

// Stations are kept in units of viewing distance from the shape's centre. With centre (10, 0, 0)
// and distance 20, a station at (50, 0, 0) normalizes to (2, 0, 0); restored at centre (5, 0, 0)
// and distance 8 it stands at (21, 0, 0). Target and position convert alike, which keeps the
// viewing direction.
void CameraLayout::ScaleStations(const Extents& shapeExtents, TemplateScaling scaling)
{
    const Point3DDouble centre = shapeExtents.GetCentre();
    for (const auto& station : stations) {
        // A station without a camera of its own uses the layout's.
        const auto itsCamera = station->GetCamera() ? station->GetCamera() : camera;
        QUINTOR_CHECK(itsCamera);
        const double distance = GetViewingDistance(*itsCamera, shapeExtents.GetSize());
        const auto convert = [&](const Point3DDouble& point) {
            // A distance of 0 would make this factor infinite.
            return scaling == TemplateScaling::Normalize ? (point - centre) * RequireFinite(1.0 / distance)
                                                         : point * distance + centre;
        };
        Point3DRandom position = station->GetPosition();
        position.setValues(convert(position.values()));
        station->SetPositionAndTarget(position, convert(station->GetTarget()));
    }
}

void CameraLayout::ScaleRestrictions(const Point3DDouble& scale)
{
    for (const auto& plane : restrictions)
        plane->SetPoint(plane->GetPoint().scaledBy(scale));
}

std::string CameraLayout::ReadTemplateHeader(std::string_view bytes)
{
    ClassRegistry classes;
    classes.Register<TemplateHeader>();
    try {
        return ArchiveReader(bytes, classes).ReadRequiredObject<TemplateHeader>()->description;
    } catch (const FileException&) {
        // An unreadable archive thus gives the same answer as one without a description.
        return {};
    }
}

} // namespace quintor
