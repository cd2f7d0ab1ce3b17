#pragma once

#include <optional>
#include <string>

namespace quintor {

class Camera;
class Project;

/// Chooses the section of the settings, and how freely the cameras' parameters may move by default.
enum class VarianceMode {
    CameraCalibration = 0,  ///< Section "Process"; loosely.
    ControlOrientation = 1, ///< Section "ControlOrient"; only the parameters named as free, loosely.
    SelfCalibration = 2,    ///< Section "Process"; tightly.
    Processing = 3,         ///< The same.
};

/// Bits for the parameters that VarianceMode::ControlOrientation leaves free.
enum FreeCameraParameter : unsigned {
    FreeFocalLength = 0x1,
    FreePrincipalX = 0x2,
    FreePrincipalY = 0x4,
    FreeFormatX = 0x8,
    FreeFormatY = 0x10,
    FreeK1 = 0x20,
    FreeK2 = 0x40,
    FreeP1 = 0x80,
    FreeP2 = 0x100,
};

/// Gives everything that the adjustment will use its a-priori standard deviation, from the settings and the size of the
/// object. A negative setting holds a camera's parameter or a point's coordinate fixed. No value changes, nothing is
/// recorded for undo, and photographs and points that are not good are left alone.
class ProjectVariances {
public:
    explicit ProjectVariances(VarianceMode mode = VarianceMode::Processing, unsigned freeParameters = 0)
        : mode(mode), freeParameters(freeParameters)
    {}

    /// The message that refuses the first deviation of the stations, marks or points in the settings that is not a
    /// positive number; nothing when all are usable. A deviation of zero would make a quantity exact, so that no mark
    /// could move it, and a negative one for the points would hold them all fixed, which leaves a free network nothing
    /// to solve. The cameras' deviations may be negative, to hold a parameter fixed.
    std::optional<std::string> FindUnusableSetting() const;

    void AssignVariances(Project& project) const;
    void AssignCameraDeviations(Camera& camera) const;

private:
    double Read(const std::string& key, double fallback) const;
    const char* Section() const;

    VarianceMode mode;
    unsigned freeParameters;
};

} // namespace quintor
