/*
 * Supplies the captions, messages and advice of the audit as constant pairs of id and pattern. Two
 * texts compare equal when their ids match, whatever their wording, so an id must not be given to
 * two texts. FormatText fills in the patterns that hold %s and, when called without arguments,
 * returns a pattern untouched. The suggestions at the end carry the ids 666 to 685 in sequence.
 */
#pragma once

#include "core/text.h"

/// The audit summary and the point audit.
namespace quintor::texts {

inline constexpr Text auditOk{349, "OK"};
inline constexpr Text auditProcess{350, "Process..."};
inline constexpr Text auditHelp{382, "Audit Dialog"};
inline constexpr Text pointAuditHelp{383, "Point Audit Dialog"};
inline constexpr Text auditTitle{401, "Audit"};
inline constexpr Text notAvailable{439, "n/a"};
// This title and the next tell apart the two scopes of the point audit, which share one help topic
// title above.
inline constexpr Text pointAuditAllTitle{440, "Point Audit All"};
inline constexpr Text pointAuditSelectedTitle{441, "Point Audit Selected"};
// Takes one argument, so several stations must be joined into a single text first. Without an
// argument FormatText would leave the %s visible to the user.
inline constexpr Text pointNotComputed{
    492, "This point is not being computed properly.\nCheck its references and the positions of Camera Stations: %s."};
inline constexpr Text sortingPoints{552, "Sorting Points"};
inline constexpr Text auditSummaryHelp{706, "Audit Summary Dialog"};
/// The width, depth and height of the layout's shape, and the diagonal of the box of the points.
inline constexpr Text shapeSetAside{
    716, "The object's shape measures %s by %s by %s, but the points that can be located span %s. The audit and the "
         "processing take the object's size from the points. Correct the size of the shape in the camera layout."};
/// The numbers of the photographs, as in "12, 13".
inline constexpr Text photosApart{
    718, "Photograph(s) %s share no usable point with the other photographs, so that nothing ties them to the rest. "
         "The processing leaves them out. Mark and reference on each of them several points that two or more of the "
         "others show too."};

// The summary's suggestions.
inline constexpr Text mustMarkMore{666, "You must mark and/or reference more points."};
// Milder than the text before it: the "must" texts name something the project lacks, the "try"
// texts an improvement.
inline constexpr Text tryMarkMore{667, "Try to mark and reference additional points."};
inline constexpr Text mustHaveTwoPhotos{668, "You must have at least two photographs with point marks and references."};
inline constexpr Text tryMorePhotos{669, "Try to add one or more photographs to the project."};
// The findings that begin "You have at least one photograph" hold no placeholder, so they do not
// tell which photograph is meant. The advice on the area to cover is a text of its own, the next
// one.
inline constexpr Text marksInSmallArea{670,
                                       "You have at least one photograph with points marked only in one small area."};
inline constexpr Text tryLargerArea{671, "Try to cover the photographs with a larger area of marked points."};
inline constexpr Text tooFewMarksOnPhoto{672, "You have at least one photograph with not enough points marked on it."};
inline constexpr Text tryMoreMarksOnAll{673, "Try to add more marked and referenced points to all photographs."};
// This and the next two texts voice a suspicion; the three "Verify" texts after them name the
// checks. The two sets are ordered differently: references are 674 and 677, stations 675 and 679,
// the camera 676 and 678. A check can therefore not be found by adding a fixed number to the id of
// the suspicion.
inline constexpr Text maybeWrongReferences{
    674, "You have at least one photograph that might have incorrectly referenced points."};
inline constexpr Text maybeWrongStation{
    675, "You have at least one photograph that might have an incorrectly positioned camera station."};
inline constexpr Text maybeWrongCamera{
    676, "You have at least one photograph that might have incorrectly assigned camera parameters."};
inline constexpr Text verifyReferences{677, "Verify all references using a Point Audit."};
inline constexpr Text verifyCamera{678, "Verify that the correct camera parameters have been used."};
inline constexpr Text verifyStations{679, "Verify that the camera station have been placed correctly."};
inline constexpr Text photosTooClose{680,
                                     "You have one or more photos that were taken too close to each other in angle."};
inline constexpr Text tryMoreReferences{
    681, "Try to add additional references to points that are referenced on two photos only."};
// The percent sign is not doubled, so this text must be formatted without arguments. With any,
// sprintf would read "% o" as a conversion.
inline constexpr Text mustMarkFiducials{
    682, "You must mark at least 2 fiducials with the Tarn Insert, 3 with frame fiducials and 50% otherwise."};
inline constexpr Text tryMoreFiducials{
    683, "Try to mark additional fiducials on as many photos as possible, it will increase accuracy."};
inline constexpr Text mustReference{684, "You must reference points between photographs before processing."};
// Unlike the earlier demand for two photographs, which concerns marks and references, this one
// points to camera stations that may lack a position.
inline constexpr Text mustHaveTwoGoodPhotos{
    685, "You must have two or more good photos. Perhaps Camera Stations have not been positioned."};

} // namespace quintor::texts
