#pragma once

#include "compute/bundle_control.h"

#include <memory>

namespace quintor {

/// Stands in for the application and a user who agrees to everything, and keeps what it is handed.
struct AgreeableHost : ProcessingHost {
    bool IsModified() const override { return false; }
    bool SaveProject() override { return true; }
    bool ConfirmAudit(const AuditReport&, AuditPurpose) override { return true; }
    void SetProject(std::shared_ptr<Project> project) override { solved = std::move(project); }

    std::shared_ptr<Project> solved;
};

} // namespace quintor
