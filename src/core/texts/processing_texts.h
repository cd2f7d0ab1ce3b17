/*
 * Supplies the stage names of the audit and the 3D processing, the question asked before a run and
 * the messages on its outcome. The failure messages range from a general one to ones that name the
 * photographs or points at fault. Several of them promise that the project is unmodified, so they
 * may be shown only when the run has left the data alone or restored it.
 */
#pragma once

#include "core/text.h"

/// The audit and the 3D processing.
namespace quintor::texts {

// The stage texts are short names without placeholders, so a count such as that of an attempt has
// to be added separately.
inline constexpr Text stageAuditing{2, "Auditing"};
inline constexpr Text stageAttempt{3, "Attempt"};
inline constexpr Text stageSolutionStep{5, "Solution Step"};
inline constexpr Text stageBuildEquations{6, "Build Equations"};
inline constexpr Text stageCalcStats{8, "Calc Stats"};
inline constexpr Text stagePointStats{9, "Point Stats"};
inline constexpr Text stageProjectMarkedPoints{10, "Project Marked Points"};
inline constexpr Text stagePointCorrections{11, "Point Corrections"};
inline constexpr Text stageCalculateErrors{12, "Calculate Errors"};

inline constexpr Text saveBeforeProcessingTitle{340, "Process Save Project"};
inline constexpr Text saveBeforeProcessing{
    341, "Processing is time consuming.\nWe suggest you save your project.\n\nSave current project before processing?"};
inline constexpr Text processingSucceeded{
    343, "The 3D Processing was successful.\nYou may save the solved project or continue working."};
// The general failure message, for when no particular station or point can be named; texts 713 to
// 715 replace it when one can.
inline constexpr Text processingFailed{
    345, "The 3D Processing was not successful.\nPlease review your work. Refer to Audit for suggestions.\n\n"
         "The project data has not been modified in any way."};
inline constexpr Text auditFailed{
    454, "Audit was not successful.\nPlease review your work.\n\nThe project data has not been modified in any way."};
// The limit is written into the wording, not formatted in, so a changed limit needs a changed text
// as well. It applies to each direction by itself: a station at 900,000 meters in both x and y is
// within it.
inline constexpr Text stationTooFar{491, "Processing is not allowed.\nA Camera Station has a position greater than "
                                         "1,000,000 meters from the origin in any one direction."};
inline constexpr Text unorientedFiducialPhotos{
    527, "This project contains %d photographs which have\ninsufficient or incorrect fiducials or\n"
         "are missing a Camera or Camera Station.\nThis may cause audit information to be incorrect."};

/// Instead of text 345 when the marks tell too little of some stations or points: the numbers of their photographs,
/// and the points' ids, as in "3, 7, 12".
inline constexpr Text stationsHeldByPriors{
    713, "The 3D Processing was not successful.\nOnly the a-priori deviations, not the marks, place the camera "
         "station(s) of photograph(s) %s.\nPlease review your work. Refer to Audit for suggestions.\n\n"
         "The project data has not been modified in any way."};
// Takes the ids as one finished string. If ten ids are cut to three, text 717 turns "3, 7, 12" and
// 7 into "3, 7, 12 and 7 more", which then goes in here.
inline constexpr Text pointsHeldByPriors{
    714, "The 3D Processing was not successful.\nOnly the a-priori deviations, not the marks, place the 3D point(s) "
         "%s.\nPlease review your work. Refer to Audit for suggestions.\n\n"
         "The project data has not been modified in any way."};
// The photograph numbers come first and the point ids second. Both are strings, so a swap would
// format without complaint and blame the wrong items.
inline constexpr Text stationsAndPointsHeldByPriors{
    715, "The 3D Processing was not successful.\nOnly the a-priori deviations, not the marks, place the camera "
         "station(s) of photograph(s) %s and the 3D point(s) %s.\nPlease review your work. Refer to Audit for "
         "suggestions.\n\nThe project data has not been modified in any way."};

/// A list of numbers cut short, and how many it leaves out.
inline constexpr Text listAndMore{717, "%s and %d more"};

/// For a deviation of the processing settings: its key, its section and the settings file.
inline constexpr Text deviationNotPositive{
    712, "Processing is not allowed.\nThe setting %s in section [%s] of %s must be a positive number."};

} // namespace quintor::texts
