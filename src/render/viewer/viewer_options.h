#pragma once

namespace quintor {

/// The side from which an orthographic view looks at the model.
enum class ViewDirection { Top = 0, Bottom = 1, Front = 2, Back = 3, Left = 4, Right = 5, None = 6 };

/// What the 3D viewer shows, and how.
struct ViewerOptions {
    /// ViewDirection::None leaves the view's angles as they are.
    ViewDirection direction = ViewDirection::None;
    bool orthographic = false;
    bool showSurfaces = false;
    bool showLines = true;
    bool showPoints = true;
    /// The model is drawn through the project's scale and rotation.
    bool showScaleRotation = false;

    bool operator==(const ViewerOptions&) const = default;
};

} // namespace quintor
