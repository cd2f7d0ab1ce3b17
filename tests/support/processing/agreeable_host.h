#pragma once

#include "compute/bundle_control.h"

#include <memory>
#include <optional>

namespace quintor {

/// Stands in for the application and a user who agrees to everything, and keeps what it is handed.
struct AgreeableHost : ProcessingHost {
    bool IsModified() const override { return false; }
    bool SaveProject() override { return true; }
    bool ConfirmAudit(const AuditReport& shown, AuditPurpose) override
    {
        report = shown;
        return true;
    }
    void SetProject(std::shared_ptr<Project> project) override { solved = std::move(project); }

    std::optional<AuditReport> report; ///< The last one shown.
    std::shared_ptr<Project> solved;
};

} // namespace quintor
