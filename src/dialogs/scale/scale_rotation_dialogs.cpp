/*
 * Owns both faces of the dialog and decides which one is on screen. Both always load the same
 * project, so either can be asked for its type, and a face that cannot handle a chosen type
 * signals for the switch to the other.
 */
#include "dialogs/scale/scale_rotation_dialogs.h"

#include "uikit/guard.h"

namespace quintor {

ScaleRotationDialogs::ScaleRotationDialogs(QWidget* parent, PhotoWindows& photoWindows)
    : affineDialog(parent, photoWindows), threePointDialog(parent, photoWindows)
{
    for (DefinitionDialog* face : std::array<DefinitionDialog*, 2>{&affineDialog, &threePointDialog})
        Connect(face, &DefinitionDialog::SwitchRequested, face,
                [this, face](TransformType type) { Switch(*face, type); });
}

void ScaleRotationDialogs::SetProject(const std::shared_ptr<Project>& project)
{
    affineDialog.SetProject(project);
    threePointDialog.SetProject(project);

    // OtherThan() yields the base type; naming affineDialog here would give the conditional two
    // unrelated classes.
    DefinitionDialog& face = threePointDialog.isVisible() ? threePointDialog : OtherThan(threePointDialog);
    if (face.isHidden())
        return;
    if (face.Handles(face.GetTransformType()))
        face.ShowDialog();
    else
        Switch(face, face.GetTransformType());
}

void ScaleRotationDialogs::ShowDialog(const std::shared_ptr<Project>& project)
{
    // With both hidden, SetProject() only loads. The affine face is asked first, so it is the one
    // shown for None.
    affineDialog.HideDialog();
    threePointDialog.HideDialog();
    SetProject(project);
    if (affineDialog.Handles(affineDialog.GetTransformType()))
        affineDialog.ShowDialog();
    else
        threePointDialog.ShowDialog();
}

DefinitionDialog& ScaleRotationDialogs::OtherThan(const DefinitionDialog& face)
{
    if (&face == &affineDialog)
        return threePointDialog;
    return affineDialog;
}

void ScaleRotationDialogs::Switch(DefinitionDialog& from, TransformType type)
{
    DefinitionDialog& to = OtherThan(from);
    to.move(from.pos());
    to.SetTransformType(type);
    // Hiding clears the shared highlight, so it has to come before the other face shows its own
    // points.
    from.HideDialog();
    to.ShowDialog();
}

} // namespace quintor
