// The text table of a project's camera stations.

#include "core/files.h"
#include "core/strings.h"
#include "model/cameras/camera.h"
#include "model/layout/camera_layout.h"
#include "model/project/project.h"
#include "model/transforms/affine_station.h"

#include <fmt/printf.h>

#include <cmath>

namespace quintor {

namespace {

void WriteHeader(AtomicFile& file, const Project& project)
{
    const std::string title = "Camera Stations for: " + project.GetDescription();
    // A description of several lines becomes several title lines. Where a line break includes a
    // carriage return, the split leaves it at the end of the piece, so it is cut off here.
    for (const std::string_view line : Split(title, '\n'))
        file.WriteLine(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    file.WriteLine(
        fmt::sprintf("Position and Target units: %s, Twist units: degrees, Focal Lengths and Imaging Area units: mm",
                     project.GetUnits().GetUnitNames().abbreviation));
    file.WriteLine();
    file.WriteLine(" # |---Position (X, Y, Z)---|   |---Target (X, Y, Z)-----|   |Twist-|  |35mm-f|  |Real-f|  "
                   "|---H--|  |---V--|");
}

std::string FormatStation(int number, const CameraStation& station, const Units& units)
{
    const double diagonalOf35mmFrame = std::hypot(36.0, 24.0);

    // The layout is in metres; both points are converted to the project's units, which the header
    // names.
    const Point3DDouble position = units.Point3DFromMetres(station.GetPosition().values());
    const Point3DDouble target = units.Point3DFromMetres(station.GetTarget());
    // Subtracted, not negated, so that no twist does not print as "-0.000".
    const double twist = 0.0 - station.GetTwist();
    const double focalLength = station.GetCamera()->GetFocalLength(CameraUnit::Millimetres).Value();
    const Point2DDouble format = station.GetCamera()->GetFormatSize(CameraUnit::Millimetres).values();
    // The fourth value from the end is the focal length that gives the same diagonal angle of view
    // on a 36 by 24 mm frame, whose diagonal is about 43.27 mm. A 25 mm lens on an 18 by 12 mm
    // format, diagonal 21.63 mm, prints as 50.0. The field widths follow the header's columns.
    return fmt::sprintf("%2d %8.3lf %8.3lf %8.3lf   %8.3lf %8.3lf %8.3lf   %8.3lf  %8.1lf  %8.1lf  %8.1lf  %8.1lf",
                        number, position.x(), position.y(), position.z(), target.x(), target.y(), target.z(), twist,
                        focalLength * diagonalOf35mmFrame / format.length(), focalLength, format.x(), format.y());
}

} // namespace

bool Project::WriteCameraStationsFile(const std::filesystem::path& path) const
{
    std::optional<AffineStation> placement;
    // An invalid transform ends the method before a file is opened. Without an active transform,
    // placement stays empty and the stations are written as they stand.
    if (const auto transform = GetActiveTransform()) {
        if (!transform->IsValid())
            return false;
        placement.emplace(*transform);
    }

    AtomicFile file(path);
    WriteHeader(file, *this);
    int number = 0;
    for (const auto& station : cameraLayout->GetStations()) {
        const auto placed = placement ? placement->TransformStation(*station) : station;
        // One station that cannot be transformed ends the export before Commit.
        if (!placed)
            return false;
        file.WriteLine(FormatStation(++number, *placed, units));
    }
    file.Commit();
    return true;
}

} // namespace quintor
