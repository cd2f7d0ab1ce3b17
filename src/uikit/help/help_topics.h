#pragma once

#include "core/texts/audit_dialog_texts.h"
#include "core/texts/export_texts.h"
#include "core/texts/layout_dialog_texts.h"
#include "core/texts/manual_orientation_texts.h"
#include "core/texts/measure_texts.h"
#include "core/texts/photo_window_texts.h"
#include "core/texts/planning_window_texts.h"
#include "core/texts/project_setup_texts.h"
#include "core/texts/viewer_texts.h"
#include "core/texts/window_texts.h"

#include <algorithm>
#include <array>

namespace quintor {

/// Every keyword by which a window opens the manual, each the heading of a topic in docs/manual.md. A test sees to
/// it that the manual that ships has them all, and `HelpKeyword` that no window asks for any other.
inline constexpr std::array helpTopics{
    texts::progressHelp,        texts::fileDescriptionHelp,   texts::projectInformationHelp,
    texts::sampleShapeHelp,     texts::cameraInformationHelp, texts::sampleCamerasHelp,
    texts::photoImportHelp,     texts::imageResolutionHelp,   texts::projectPhotographsHelp,
    texts::fiducialMarkingHelp, texts::enhancementHelp,       texts::auditSummaryHelp,
    texts::auditHelp,           texts::pointAuditHelp,        texts::measureHelp,
    texts::scaleHelp,           texts::scaleRotateHelp,       texts::threePointHelp,
    texts::viewerOptionsHelp,   texts::dxfOptionsHelp,        texts::vrmlOptionsHelp,
    texts::planningWindowHelp,  texts::manualOrientationHelp, texts::cameraTiltHelp,
    texts::addRestrictionHelp,  texts::stationInfoHelp,       texts::layoutDescriptionHelp,
};

/// Never defined: a keyword that `helpTopics` lacks stops the compiler at this call.
void KeywordMissingFromHelpTopics();

/// A keyword of `helpTopics`, checked while the program is compiled. A window whose keyword is missing there does not
/// compile: add the keyword to the table, and its topic to the manual.
struct HelpKeyword {
    // Implicit, so that a window names its text: HelpButton(texts::auditHelp).
    consteval HelpKeyword(Text keyword) : text(keyword)
    {
        if (std::ranges::find(helpTopics, keyword) == helpTopics.end())
            KeywordMissingFromHelpTopics();
    }

    Text text;
};

} // namespace quintor
