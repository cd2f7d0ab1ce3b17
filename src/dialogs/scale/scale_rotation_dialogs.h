#pragma once

#include "dialogs/scale/affine_dlg.h"
#include "dialogs/scale/three_point.h"

#include <memory>

namespace quintor {

/// The two faces of "3D Scale and Rotation". At most one is visible; the other keeps its edits while it waits.
/// Must be destroyed before its parent.
class ScaleRotationDialogs {
public:
    ScaleRotationDialogs(QWidget* parent, PhotoWindows& photoWindows);

    /// Reloads both. What was visible stays visible, as the face that fits the project's type.
    void SetProject(const std::shared_ptr<Project>& project);
    /// Reloads both and shows the face that fits the project's type.
    void ShowDialog(const std::shared_ptr<Project>& project);

private:
    DefinitionDialog& OtherThan(const DefinitionDialog& face);
    void Switch(DefinitionDialog& from, TransformType type);

    Affinedlg affineDialog;
    ThreePoint threePointDialog;
};

} // namespace quintor
