#pragma once

#include "compute/audit/audit_report.h"

#include <string>

namespace quintor {

class Project;

/// A category of the audit with its default limits. Section "Audit" of the settings overrides them under the keys
/// <name>Marg, <name>OK, <name>AvgMarg and <name>AvgOK. Higher figures are better unless `marginal` is above `ok`.
struct AuditCategory {
    std::string name;
    int marginal; ///< For the worst figure.
    int ok;
    int averageMarginal;
    int averageOk;
};

/// Bad when there was nothing to measure, which a figure of -1 says.
Rating RateCategory(int minimum, int average, int maximum, const AuditCategory& category);

/// Measures and rates the project, and gives each photograph and point the status that decides whether and when the
/// adjustment uses it. The user's stop leaves the statuses half assigned.
AuditReport MeasureProject(Project& project);

/// Makes every photograph and point good.
void ResetStatuses(Project& project);

} // namespace quintor
