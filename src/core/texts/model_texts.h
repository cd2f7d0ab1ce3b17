#pragma once

#include "core/text.h"

/// The stages of the statistics, the refusals of referencing and removal, and what the checks of a project find.
namespace quintor::texts {

inline constexpr Text pointsStage{18, "Points"};
inline constexpr Text coverageStage{19, "Coverage"};
inline constexpr Text rayCountStage{20, "Ray Count"};
inline constexpr Text anglesStage{21, "Angles"};
inline constexpr Text tightnessStage{22, "Tightness"};
inline constexpr Text sizeStage{33, "Size"};

inline constexpr Text pointsShareAPhotograph{
    332, "Points %ld and %ld cannot be referenced\nbecause they both appear on photograph %d."};
inline constexpr Text pointDefinesTransform{356,
                                            "This point is used to define scale or rotation.\nIt cannot be deleted."};
inline constexpr Text bothAreControlPoints{
    569, "Unable to reference these points.\nThey are both control points at different locations."};

// What the consistency check after reading a project warns of. Only the first is repaired.
inline constexpr Text illegalFiducialMarkRemoved{
    790, "Photograph %d has a fiducial mark with an illegal fiducial.\nIt has been corrected."};
inline constexpr Text markWithoutObjectPoint{791, "Marked Point #%d is missing its 3D point"};
inline constexpr Text markNotListedByPoint{792, "Bad Marked Point link %ld"};
inline constexpr Text markWithoutPhotograph{793, "mp no photo %d"};
inline constexpr Text pointNotImagedByMark{794, "op not imaged on %ld"};
inline constexpr Text pointWithoutMarks{795, "op no mp %d"};
inline constexpr Text pointsMarkNotBack{796, "op's mp not back %d"};

inline constexpr Text badFiducialOnPhotograph{797, "Bad fiducial point on photograph"};

} // namespace quintor::texts
