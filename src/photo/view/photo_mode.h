#pragma once

namespace quintor {

/// What the mouse does in a photo window.
enum class PhotoMode {
    Select = 0,
    ZoomIn = 1,
    ZoomOut = 2,
    PointMark = 3,
    LineMark = 4,
    PointReference = 5,
    LineReference = 6,
    Pan = 7,
    None = 8,
    Measure = 9,
    SurfaceSelect = 10,
    FiducialMark = 11,
    ZoomArea = 12,
    ControlMark = 13,
};

constexpr bool IsReferencing(PhotoMode mode)
{
    return mode == PhotoMode::PointReference || mode == PhotoMode::LineReference;
}

/// In these modes the user learns what is to be marked only once the window is active, so the click that activates it
/// must not mark.
constexpr bool IgnoresActivatingClick(PhotoMode mode)
{
    return IsReferencing(mode) || mode == PhotoMode::FiducialMark || mode == PhotoMode::ControlMark;
}

} // namespace quintor
