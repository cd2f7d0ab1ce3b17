/*
 * Runs a point audit in a dialog that stays open beside a restricted main view. Both commands hand
 * their points to one routine, which ends a previous audit, shows the new dialog and restricts the
 * view. Closing goes through the dialog's rejected signal, whether the user or a project change
 * causes it, so the restriction is lifted in one place.
 */
#include "app/commands/point_audit_commands.h"

#include "app/commands/photo_window_access.h"
#include "app/ondo_view.h"
#include "core/messages.h"
#include "core/texts/audit_dialog_texts.h"
#include "core/texts/processing_texts.h"
#include "dialogs/audit/point_audit.h"
#include "model/project/project.h"
#include "uikit/guard.h"

namespace quintor {

PointAuditCommands::PointAuditCommands(OndoView& view)
    : CommandGroup(view), photoWindows(view.Commands<PhotoWindowAccess>())
{}

// Defined here because the header only forward-declares PointAudit, which unique_ptr must see
// complete to delete.
PointAuditCommands::~PointAuditCommands() = default;

void PointAuditCommands::PointAuditAll()
{
    if (!view.GetProject())
        return;
    view.ClearOtherSelections();
    Audit(view.GetProject()->GetObjectPointCollection().Elements(), texts::pointAuditAllTitle);
}

void PointAuditCommands::PointAuditSelected()
{
    if (view.GetProject())
        Audit(photoWindows.GetPhotoSelection(), texts::pointAuditSelectedTitle);
}

void PointAuditCommands::OnProjectChanged(const std::shared_ptr<Project>& /*project*/)
{
    CloseAudit();
}

void PointAuditCommands::OnProjectClosing()
{
    CloseAudit();
}

void PointAuditCommands::Audit(ObjectPoints points, Text title)
{
    // Tested before CloseAudit, so an empty selection leaves an audit that is already open alone.
    if (points.empty())
        return;
    CloseAudit();
    if (const int unoriented = view.GetProject()->CountUnorientedFiducialPhotos(); unoriented > 0)
        MessageBoxFromId(texts::unorientedFiducialPhotos, unoriented);
    view.ClearChanges();
    if (view.GetMode() == InteractionMode::PointReference)
        view.SelectItems();

    // Held locally until it is shown: if ShowDialog fails, the dialog is destroyed here and the
    // main view stays unrestricted.
    auto dialog = std::make_unique<PointAudit>(&view, photoWindows, std::move(points), view.GetProject(), title);
    if (!dialog->ShowDialog())
        return;
    pointAuditDialog = std::move(dialog);
    Connect(pointAuditDialog.get(), &QDialog::rejected, this, &PointAuditCommands::PointAuditClosed);
    view.SetRestricted(true);
    view.SetMode(InteractionMode::Pan);
}

void PointAuditCommands::CloseAudit()
{
    if (pointAuditDialog)
        pointAuditDialog->reject();
}

void PointAuditCommands::PointAuditClosed()
{
    // The dialog is still in its own handler.
    PointAudit* closed = pointAuditDialog.release();
    // A second rejection before the deferred deletion would otherwise come back here with nothing
    // left to release.
    closed->disconnect(this);
    closed->deleteLater();
    view.SetRestricted(false);
}

} // namespace quintor
