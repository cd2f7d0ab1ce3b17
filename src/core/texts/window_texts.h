/*
 * Supplies the wordings shared by file selection, help and long-running operations: questions
 * before overwriting or quitting, reasons for a refusal, and the labels of a progress window.
 */
#pragma once

#include "core/text.h"

/// The file selectors, the help viewer and the progress windows.
namespace quintor::texts {

inline constexpr Text replaceFile{360, "This file already exists.\nReplace existing file (Y/N) ? "};
inline constexpr Text helpFileMissing{369, "Unable to find help file %s."};
inline constexpr Text progressHelp{370, "Progress Dialog"};
// Closing is refused only while the work runs; finishing or terminating it lifts the refusal.
inline constexpr Text graphStillRunning{
    379, "This bar graph cannot be closed until the processing is complete or terminated by the user."};
inline constexpr Text readOnlyFile{403, "Cannot save this file.\n%s is a Read Only file."};
inline constexpr Text quitOperationQuestion{457, "Do you want to quit this operation and lose its results?"};
inline constexpr Text quitOperationTitle{458, "Quit Operation"};
inline constexpr Text fileDescriptionHelp{472, "File Description Dialog"};
inline constexpr Text invalidDirectory{483, "Invalid directory selection."};
inline constexpr Text fileNameNotValid{526, "%s\nThis filename is not valid."};
inline constexpr Text pause{536, "Pause"};
inline constexpr Text resume{537, "Resume"};
// The leading space is part of the text, so it can be appended directly: "Audit" becomes "Audit -
// Paused".
inline constexpr Text pausedSuffix{538, " - Paused"};
inline constexpr Text graphTitle{539, "%s :log. scale"};

} // namespace quintor::texts
