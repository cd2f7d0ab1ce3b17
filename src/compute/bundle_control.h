#pragma once

#include "compute/audit/audit_report.h"
#include "compute/bundle/pass_summary.h"

#include <memory>
#include <optional>
#include <vector>

namespace quintor {

class Project;

/// Whether the audit stands alone or precedes processing.
enum class AuditPurpose { Statistics, Processing };

/// What BundleControl needs from the owner of the open project. Its questions and messages go to the message sink.
class ProcessingHost {
public:
    virtual ~ProcessingHost() = default;

    virtual bool IsModified() const = 0;
    /// False when the project was not saved after all.
    virtual bool SaveProject() = 0;

    /// Shows the report. False when the user cancels.
    virtual bool ConfirmAudit(const AuditReport& report, AuditPurpose purpose) = 0;

    /// Makes the solved project the open one. It has no change agent yet, and has not been saved.
    virtual void SetProject(std::shared_ptr<Project> solved) = 0;

    /// Bracket the moments in which no window may draw from the model. Resuming must not throw.
    virtual void SuspendChildUpdates() {}
    virtual void ResumeChildUpdates() {}
};

enum class ProcessingOutcome {
    Cancelled, ///< At the question about saving or at the audit, or the save or the audit failed.
    Refused,   ///< A station lies too far from the origin, or a deviation in the settings cannot be used.
    Failed,
    Solved,
};

/// Carries out the commands "Audit/Statistics" and "Process...". Made on the stack for one command.
class BundleControl {
public:
    explicit BundleControl(ProcessingHost& host) : host(host) {}

    /// Offers to save, audits, adjusts and tells the user the outcome. On success the host receives a solved copy, and
    /// may let go of `openProject`, which is not touched after that. The open project itself only ever receives the
    /// audit's statuses and the a-priori deviations, and loses its undo list.
    ProcessingOutcome ProcessProject(Project& openProject);

    /// Audits the project and has the host show the report. The statuses stay on the project when the user agrees;
    /// after a cancel or a failure there is no report and every status is good again.
    std::optional<AuditReport> AuditProject(Project& openProject, AuditPurpose purpose);

    /// The adjustment of an audited project, whose points have these statuses. Refused, with nothing changed, when a
    /// deviation in the settings cannot be used.
    ProcessingOutcome RunBundle(Project& openProject, const StatusCounts& points);

    /// The passes that were run.
    const std::vector<PassSummary>& GetPasses() const { return passes; }

private:
    bool OfferToSave();
    /// Null when the pass fails.
    std::shared_ptr<Project> RunPass(const Project& project, int passCount, bool selfCalibration);
    std::shared_ptr<Project> RunSecondPass(Project& firstResult);

    ProcessingHost& host;
    std::vector<PassSummary> passes;
};

} // namespace quintor
