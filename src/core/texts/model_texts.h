#pragma once

#include "core/text.h"

/// The stages of the statistics, and the refusals of referencing and removal.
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

} // namespace quintor::texts
