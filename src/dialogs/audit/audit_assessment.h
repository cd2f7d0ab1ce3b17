#pragma once

#include "core/text.h"

#include <vector>

namespace quintor {

struct AuditReport;

/// What the audit's figures amount to for the user. This is independent of the report's own ratings.
struct AuditAssessment {
    /// From 1 (bad) to 5 (excellent): the lowest mark that any figure earns.
    int mark = 5;
    /// What the low marks call for, each once. A fault that rules out processing stands alone.
    std::vector<Text> suggestions;
};

AuditAssessment AssessAudit(const AuditReport& report);

} // namespace quintor
