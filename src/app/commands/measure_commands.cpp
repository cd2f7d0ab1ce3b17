/*
 * Ties the measuring and scaling dialogs to the view's mode, selection and project. Dismissing the
 * measure dialog makes the view select again, and leaving the Measure mode hides the dialog, so
 * the two stay in step from either side. Because a dialog may not have been made yet, the
 * notifications test for null first.
 */
#include "app/commands/measure_commands.h"

#include "app/commands/photo_window_access.h"
#include "app/ondo_view.h"
#include "dialogs/measure/measure.h"
#include "dialogs/scale/scale_rotation_dialogs.h"
#include "uikit/guard.h"

namespace quintor {

// The reference is taken once and passed on to both dialogs, so the photo window access must
// outlive this group.
MeasureCommands::MeasureCommands(OndoView& view) : CommandGroup(view), photoWindows(view.Commands<PhotoWindowAccess>())
{}

MeasureCommands::~MeasureCommands() = default;

void MeasureCommands::MeasureMode()
{
    if (!view.GetProject())
        return;
    if (!measureDialog) {
        measureDialog = std::make_unique<Measure>(&view, photoWindows);
        measureDialog->SetProject(view.GetProject());
        Connect(measureDialog.get(), &QDialog::rejected, &view, &OndoView::SelectItems);
    }
    // The mode comes first: when it is Measure already, leaving it hides the dialog.
    view.SetMode(InteractionMode::Measure);
    view.ClearOtherSelections();
    measureDialog->ShowDialog();
}

void MeasureCommands::ScaleRotate()
{
    if (!view.GetProject())
        return;
    // Leaving the current mode first also hides the measure dialog if Measure was active.
    view.SelectItems();
    if (!scaleDialogs)
        scaleDialogs = std::make_unique<ScaleRotationDialogs>(&view, photoWindows);
    scaleDialogs->ShowDialog(view.GetProject());
}

void MeasureCommands::OnProjectChanged(const std::shared_ptr<Project>& project)
{
    if (measureDialog)
        measureDialog->SetProject(project);
    if (scaleDialogs)
        scaleDialogs->SetProject(project);
}

void MeasureCommands::OnProjectClosing()
{
    measureDialog.reset();
    scaleDialogs.reset();
}

void MeasureCommands::OnLeavingMode(InteractionMode mode)
{
    if (mode == InteractionMode::Measure && measureDialog)
        measureDialog->hide();
}

void MeasureCommands::OnPhotoSelectionChanged()
{
    if (measureDialog)
        measureDialog->UpdateFromSelection();
}

} // namespace quintor
