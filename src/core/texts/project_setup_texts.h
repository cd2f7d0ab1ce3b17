/*
 * Supplies the wordings for the dialogs in which the object's dimensions, the camera and the
 * photographs are set. They fall into three groups in that order, and the text numbers do not run
 * in sequence. Limits quoted in the messages are fixed parts of the wording, so they have to be
 * kept in step with the checks that show them.
 */
#pragma once

#include "core/text.h"

/// The dialogs that describe a project: its object, its camera and its photographs.
namespace quintor::texts {

// Zero itself is refused, not only negative values.
inline constexpr Text dimensionsNotPositive{366, "Height, width and depth must be greater than zero."};
inline constexpr Text projectInformationHelp{380, "Project Information Dialog"};
inline constexpr Text selectProjectCamera{453, "Select a Project Camera before proceeding."};
// Only a warning, by its wording, while text 490 demands smaller values. A width of 250,000 meters
// falls under this one, a width of 2e+15 meters under the other.
inline constexpr Text dimensionsVeryLarge{
    489, "Warning. If the height, width or depth is greater than 100,000 meters,\nCamera "
         "Stations may be placed too far apart for processing to succeed."};
inline constexpr Text dimensionsTooLarge{
    490, "Height, width or depth is larger than 1e+15 meters.\nYou must enter smaller Object Dimensions."};
inline constexpr Text sampleShapeHelp{525, "Sample Shape Dialog"};
inline constexpr Text shapeGivesControl{653,
                                        "The current shape is being used as a source of control.\nTo switch to a new "
                                        "shape you must uncontrol all points first."};

// Texts 313, 515 and 543 name the same file type as pattern, bare extension and filter, so they
// have to change together.
inline constexpr Text cameraFilePattern{313, "*.cam"};
inline constexpr Text chooseCamera{410, "Choose a Camera"};
// In lower case, so that it can stand as a value or inside a sentence.
inline constexpr Text no{450, "no"};
inline constexpr Text yes{451, "yes"};
inline constexpr Text incorrectCamera{469,
                                      "Choosen Camera contains incorrect parameters.\nYou must select another Camera."};
inline constexpr Text cameraInformationHelp{474, "Camera Information Dialog"};
inline constexpr Text sampleCamerasHelp{475, "Sample Cameras Dialog"};
inline constexpr Text saveCamera{514, "Save Camera"};
inline constexpr Text cameraExtension{515, "CAM"};
inline constexpr Text cameraFileFilter{543, "*.cam|*.cam"};
inline constexpr Text cameraNeedsName{557, "The Camera must have a non-blank name."};

inline constexpr Text choosePhotoDirectory{325, "Choose Photo Source Directory"};
inline constexpr Text loadingPhotoChips{357, "Loading Photo Chips"};
inline constexpr Text projectPhotographsHelp{381, "Project Photographs Dialog"};
inline constexpr Text cannotCreatePhotographsDialog{394, "Unable to create Project Photographs Dialog."};
inline constexpr Text enhancementHelp{521, "Brightness and Contrast Dialog"};
// These four are short states, not messages: "too few" means that some exist but not enough,
// whereas "none" means that there are none.
inline constexpr Text statusNotDone{601, "not done"};
inline constexpr Text statusTooFew{602, "too few"};
inline constexpr Text statusNone{603, "none"};
inline constexpr Text statusOkay{604, "okay"};
// Removing loses the markings for good as far as this question tells the user, while deassigning,
// asked about in text 643, keeps them. The two questions must not be exchanged.
inline constexpr Text askRemoveMarkedPhoto{
    605, "Removing photograph %d will also delete all its markings.\nNote: Project Photos "
         "Dialog Deassign does not delete markings.\n\nDo you wish to remove the photo?"};
inline constexpr Text photoNumber{612, "Photo: %d"};
inline constexpr Text photoImportHelp{622, "Photograph Import Dialog"};
inline constexpr Text imageResolutionHelp{623, "Image Resolution Dialog"};
// The wording sends the user to Manual Orientation and the existing station, because that is how
// the kept markings get their photograph back.
inline constexpr Text askDeassign{
    643,
    "Deassigning a photograph will remove it from the project\nbut its markings will NOT be lost.\nTo reassign use "
    "Manual Orientation and existing station.\n\nContinue with deassign?"};
inline constexpr Text tooFewFiducialsToOrient{
    645, "This photo has insufficient fiducials\nand cannot be manually oriented."};
inline constexpr Text cannotReadDirectory{798, "Cannot read the directory %s."};

} // namespace quintor::texts
