#pragma once

#include "render/viewer/zoom_mode.h"

namespace quintor {

/// What the mouse does in the child windows. The main view has one mode, and each window translates it into its own.
enum class InteractionMode {
    Select = 0,
    ZoomIn = 1,
    ZoomOut = 2,
    PointMark = 3,
    LineMark = 4,
    Pan = 5,
    Measure = 7,
    SurfaceMark = 8,
    PointReference = 9,
    FiducialMark = 10,
    ZoomArea = 11,
    ControlMark = 12, ///< Reserved: no command enters it.
};

enum class WindowKind { Photo, Planning, ManualOrientation, Viewer };

/// Whether a window that becomes active takes on the mode; otherwise the main view returns to Select.
constexpr bool CanFollow(WindowKind kind, InteractionMode mode)
{
    switch (mode) {
    case InteractionMode::Select:
    case InteractionMode::ZoomIn:
    case InteractionMode::ZoomOut: return true;
    case InteractionMode::Pan:
    case InteractionMode::ZoomArea: return kind == WindowKind::Photo || kind == WindowKind::ManualOrientation;
    default: return kind == WindowKind::Photo;
    }
}

/// The main view's mode as a 3D window's: the 3D viewer and the planning views only select and zoom.
constexpr ZoomMode ZoomModeFor(InteractionMode mode)
{
    switch (mode) {
    case InteractionMode::Select: return ZoomMode::Select;
    case InteractionMode::ZoomIn: return ZoomMode::ZoomIn;
    case InteractionMode::ZoomOut: return ZoomMode::ZoomOut;
    default: return ZoomMode::None;
    }
}

} // namespace quintor
