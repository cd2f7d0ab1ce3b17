/*
 * Turns the settings into a-priori standard deviations and puts them on the stations, marks,
 * points and cameras of a project. The sign carries a second meaning: a negative deviation holds a
 * quantity fixed, and its size then only records what it would have been. The mode picks both the
 * section of the settings and the camera defaults used where a setting is absent.
 * FindUnusableSetting and AssignVariances share the key tables below, and the check has to run
 * first, because AssignVariances takes the values as they come.
 */
#include "compute/project_variances.h"

#include "core/angles.h"
#include "core/preferences.h"
#include "core/texts/processing_texts.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/photos/photograph.h"
#include "model/points/object_point.h"
#include "model/project/project.h"

#include <array>
#include <cmath>
#include <span>

namespace quintor {
namespace {

/// Millimetre units, but the principal point as a fraction of the format.
struct CameraDefaults {
    double focalLength;
    // Serves x directly, and y only when neither coordinate has a setting.
    double principalPoint;
    double format; ///< Of the width. The height is held fixed: with the focal length it would set the scale twice.
    // Shared by K1 and K2.
    double radial;
    // Shared by P1 and P2.
    double decentring;
    double pixelAspect;
};

// A negative default keeps a parameter fixed until a setting with a positive value replaces it.
CameraDefaults DefaultsOf(VarianceMode mode)
{
    switch (mode) {
    case VarianceMode::CameraCalibration: return {0.8, 0.07, 0.8, 0.001, 0.001, 0.0001};
    // Naming K1 as free is not enough here: without a positive "K1Dev" it still receives -0.0001
    // and stays fixed.
    case VarianceMode::ControlOrientation: return {2.0, 0.02, 0.5, -0.0001, -0.0001, -0.0001};
    default: return {0.01, 0.00002, 0.005, 0.0001, 0.00001, -0.0001};
    }
}

// Works on either sign: 0.8 and -0.8 both give -0.8, so a value that is already held is not set
// free by a second call.
double HeldFixed(double deviation)
{
    return -std::abs(deviation);
}

struct Setting {
    const char* key;
    double fallback;
};

/// The deviations of stations, marks and points, each triple in the order x, y, z.
constexpr std::array<Setting, 3> ofStationKeys{{{"XcDev", 0.7}, {"YcDev", 0.7}, {"ZcDev", 0.7}}};
// In degrees; AssignVariances converts them to radians.
constexpr std::array<Setting, 3> ofAngleKeys{{{"OmegaDev", 8.0}, {"PhiDev", 8.0}, {"KappaDev", 8.0}}};
// Fractions of the object's size, like those of the stations: 0.3 on an object of size 10 gives 3.
constexpr std::array<Setting, 3> ofPointKeys{{{"XoDev", 0.3}, {"YoDev", 0.3}, {"ZoDev", 0.3}}};
// Also fractions of the size, but 300 times tighter than for other points: 0.01 on an object of
// size 10.
constexpr std::array<Setting, 3> ofControlPointKeys{{{"XcoDev", 0.001}, {"YcoDev", 0.001}, {"ZcoDev", 0.001}}};
// Used as they stand, without scaling by the object's size.
constexpr std::array<Setting, 2> ofMarkKeys{{{"MarkedXDev", 1.0}, {"MarkedYDev", 1.0}}};

// Sets only the deviations; elements are counted from 1.
template <int N>
Point<RandomVariable, N> WithDeviations(const Point<double, N>& deviations)
{
    Point<RandomVariable, N> point;
    for (int i = 1; i <= N; ++i)
        point.element(i).SetStdDev(deviations.element(i));
    return point;
}

} // namespace

std::optional<std::string> ProjectVariances::FindUnusableSetting() const
{
    // Spans give the arrays of three and of two settings one common type to loop over. The
    // condition is written as a negation so that NaN, which fails every comparison, is refused
    // along with zero, negative and infinite values.
    for (const auto& keys : {std::span<const Setting>(ofStationKeys), std::span<const Setting>(ofAngleKeys),
                             std::span<const Setting>(ofPointKeys), std::span<const Setting>(ofControlPointKeys),
                             std::span<const Setting>(ofMarkKeys)})
        for (const Setting& setting : keys)
            if (const double value = Read(setting.key, setting.fallback); !(value > 0.0 && std::isfinite(value)))
                return FormatText(texts::deviationNotPositive, setting.key, Section(), Preferences::fileName);
    return std::nullopt;
}

void ProjectVariances::AssignVariances(Project& project) const
{
    const auto read = [this](const Setting& setting) { return Read(setting.key, setting.fallback); };
    const auto readTriple = [&](const std::array<Setting, 3>& keys) {
        return Point3DDouble(read(keys[0]), read(keys[1]), read(keys[2]));
    };
    // Scaling by the size makes the same settings serve small and large objects.
    const double size = project.GetObjectSize();
    const Point3DRandom ofStation = WithDeviations(readTriple(ofStationKeys) * size);
    // The default of 8 degrees becomes about 0.14 radians.
    const Point3DRandom ofAngles = WithDeviations(readTriple(ofAngleKeys) * DegToRad);
    const Point3DDouble ofPoint = readTriple(ofPointKeys) * size;
    const Point3DDouble ofControlPoint = readTriple(ofControlPointKeys) * size;
    const Point2DRandom ofMark = WithDeviations(Point2DDouble(read(ofMarkKeys[0]), read(ofMarkKeys[1])));

    for (const auto& photo : project.GetPhotoCollection()) {
        // Stands before the status test, so the camera of a photograph that is not good receives
        // deviations too. A camera shared by several photographs is simply assigned again.
        const auto& station = photo->GetCameraStation();
        if (station && station->GetCamera())
            AssignCameraDeviations(*station->GetCamera());
        if (photo->GetStatus() != AuditStatus::Good)
            continue;
        if (station)
            station->SetVariances(ofStation, ofAngles);
        // A mark needs both a good photograph and a good point. Each mark must have an object
        // point, as the pointer is not tested.
        for (const auto& mark : photo->GetMarkedPoints())
            if (mark->GetObjectPoint()->GetStatus() == AuditStatus::Good)
                mark->SetImageVariances(ofMark);
    }
    // The default camera may belong to no photograph, in which case the loop has not met it.
    if (const auto camera = project.GetDefaultCamera())
        AssignCameraDeviations(*camera);

    for (const auto& point : project.GetObjectPointCollection())
        if (point->GetStatus() == AuditStatus::Good)
            point->SetDeviations(point->IsControlPoint() ? ofControlPoint : ofPoint);
}

void ProjectVariances::AssignCameraDeviations(Camera& camera) const
{
    // Outside ControlOrientation the bits are ignored and the setting's own sign decides. In that
    // mode, with only FreeFocalLength given, a "FocalDev" of 2.0 stays 2.0 while a "PrincipalXDev"
    // of 0.02 becomes -0.02.
    const auto read = [this](const char* key, double fallback, FreeCameraParameter parameter) {
        const bool held = mode == VarianceMode::ControlOrientation && (freeParameters & parameter) == 0;
        return held ? HeldFixed(Read(key, fallback)) : Read(key, fallback);
    };
    const CameraDefaults defaults = DefaultsOf(mode);
    // Without fiducials nothing tells where the frame lay in the scanner.
    const Point2DDouble principalScale =
        camera.GetFormatSize(CameraUnit::Millimetres).values() * (camera.IsNoFiducialFilm() ? 10.0 : 1.0);
    // The fallback for y, read without regard to the bits so that y does not inherit a hold on x.
    // With "PrincipalXDev" 0.05, no setting for y and only y free, x gets -0.05 and y gets 0.05,
    // each before scaling.
    const double principalX = Read("PrincipalXDev", defaults.principalPoint);

    // The principal point becomes millimetres here: 0.00002 of a 36 mm width is 0.00072 mm, or
    // 0.0072 mm on film without fiducials. The height stays fixed unless "FormatYDev" is positive.
    // The pixel aspect has no bit of its own, so it is read directly.
    CameraDeviations deviations{
        .focalLength = read("FocalDev", defaults.focalLength, FreeFocalLength),
        .principalPointX = read("PrincipalXDev", defaults.principalPoint, FreePrincipalX) * principalScale.x(),
        .principalPointY = read("PrincipalYDev", principalX, FreePrincipalY) * principalScale.y(),
        .formatWidth = read("FormatXDev", defaults.format, FreeFormatX),
        .formatHeight = read("FormatYDev", HeldFixed(defaults.format), FreeFormatY),
        .pixelAspect = Read("PixAspectDev", defaults.pixelAspect),
        .k1 = read("K1Dev", defaults.radial, FreeK1),
        .k2 = read("K2Dev", defaults.radial, FreeK2),
        .p1 = read("P1Dev", defaults.decentring, FreeP1),
        .p2 = read("P2Dev", defaults.decentring, FreeP2),
    };
    // Overrides even a positive setting: with fiducials the format is not adjusted.
    if (camera.HasFiducials()) {
        deviations.formatWidth = HeldFixed(deviations.formatWidth);
        deviations.formatHeight = HeldFixed(deviations.formatHeight);
    }
    // An aspect that the camera already holds fixed stays fixed whatever the setting says.
    if (camera.GetPixelAspect().Fixed())
        deviations.pixelAspect = HeldFixed(deviations.pixelAspect);
    camera.SetParameterDeviations(deviations);
}

double ProjectVariances::Read(const std::string& key, double fallback) const
{
    return gPreferences.ReadDouble(key, fallback, Section());
}

// Three modes share "Process", so a setting written there applies to all of them alike, and only
// the defaults tell them apart.
const char* ProjectVariances::Section() const
{
    return mode == VarianceMode::ControlOrientation ? "ControlOrient" : "Process";
}

} // namespace quintor
