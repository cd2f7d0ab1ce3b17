/*
 * Gives the main window its titles and questions, and the saving and opening of projects their
 * file types and failure messages. The wordings with %s or %d are templates to be formatted before
 * display.
 */
#pragma once

#include "core/text.h"

/// The main window and the project's files.
namespace quintor::texts {

inline constexpr Text saveProjectAsTitle{307, "Save Project As"};
inline constexpr Text openProjectTitle{308, "Open an Existing Project"};
inline constexpr Text projectPattern{312, "*.qnp"};
inline constexpr Text untitled{317, "Untitled"};
inline constexpr Text shapePattern{318, "*.plg"};
// Filled with text 329, the application's title, this gives the full caption of an about box.
inline constexpr Text aboutTitle{322, "About %s"};
inline constexpr Text applicationTitle{329, "Quintor Kavo"};
inline constexpr Text saveChangesQuestion{330, "Save Changes to %s?"};
inline constexpr Text projectExtension{361, "QNP"};
inline constexpr Text projectFileMissing{376, "Project file %s is now missing."};
inline constexpr Text backupExtension{398, "BAK"};
inline constexpr Text stationNumber{399, "Station %d"};
// A string, not a number: compared as text, "1.10" would sort before "1.2".
inline constexpr Text applicationVersion{402, "1.1"};
inline constexpr Text noDiskSpace{
    405, "Unable to save file.\nNo space is available on this disk.\nMake some space available and try again."};
inline constexpr Text badDataPath{
    505, "Configuration file %s is missing or its path variable is incorrectly set.\nThis must be fixed!"};
inline constexpr Text cannotCreateProject{
    529, "Unable to create the project %s when saving.\nShutting down other  applications or closing other files\n"
         "may solve the problem."};
// Both halves around the bar repeat the pattern of text 312. A new project extension has to be
// entered in texts 312, 361 and 542 together.
inline constexpr Text projectFilter{542, "*.qnp|*.qnp"};
inline constexpr Text whereIsPhotograph{616, "Where is photograph: %s?"};
inline constexpr Text directoryMissing{619, "Unable to save file.\nThe directory specified does not exist."};

} // namespace quintor::texts
