#pragma once

#include "app/commands/command_group.h"
#include "compute/bundle_control.h"

namespace quintor {

/// Process and Audit/Statistics, with the frame as the host of the driver.
class ProcessingCommands : public CommandGroup, private ProcessingHost {
public:
    using CommandGroup::CommandGroup;

    void Process();
    void AuditStatistics();

private:
    bool IsModified() const override;
    bool SaveProject() override;
    bool ConfirmAudit(const AuditReport& report, AuditPurpose purpose) override;
    void SetProject(std::shared_ptr<Project> solved) override;
    void SuspendChildUpdates() override;
    void ResumeChildUpdates() override;
};

} // namespace quintor
