#include "app/commands/processing_commands.h"

#include "app/ondo_view.h"
#include "dialogs/audit/audit_summary.h"
#include "uikit/guard.h"

namespace quintor {

void ProcessingCommands::Process()
{
    if (!view.GetProject())
        return;
    view.ClearChanges();
    view.SelectItems();
    // Only a solution changes the project: SetProject below marks it unsaved.
    BundleControl(*this).ProcessProject(*view.GetProject());
    view.ClearChanges();
}

void ProcessingCommands::AuditStatistics()
{
    if (!view.GetProject())
        return;
    view.ClearChanges();
    BundleControl(*this).AuditProject(*view.GetProject(), AuditPurpose::Statistics);
}

bool ProcessingCommands::IsModified() const
{
    return view.IsModified();
}

bool ProcessingCommands::SaveProject()
{
    return view.SaveProject();
}

bool ProcessingCommands::ConfirmAudit(const AuditReport& report, AuditPurpose purpose)
{
    return AuditSummary(&view, report, purpose).Run();
}

void ProcessingCommands::SetProject(std::shared_ptr<Project> solved)
{
    // First, so that the solution counts as unsaved even if a window fails to follow it.
    view.GetChangeAgent().SetModified();
    view.SetProject(solved);
}

void ProcessingCommands::SuspendChildUpdates()
{
    view.SuspendChildUpdates();
}

void ProcessingCommands::ResumeChildUpdates()
{
    Guarded([this] { view.ResumeChildUpdates(); });
}

} // namespace quintor
