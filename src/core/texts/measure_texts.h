/*
 * Holds the wordings for picking the points that define scale and rotation, for the warnings when
 * such a definition cannot be used, and for naming the state reached. One sentence is a template
 * that is completed by short fragments kept beside it as texts of their own.
 */
#pragma once

#include "core/text.h"

/// Measuring, and defining the model's scale and rotation.
namespace quintor::texts {

// Takes a string first and an int second. With text 353 and the number 2 it reads "To define scale
// one needs to select 2 unique model point(s)."; swapping the arguments would break the
// formatting.
inline constexpr Text selectPointsToDefine{352, "To define %s one needs to select %d unique model point(s)."};
// The fragments fit after "To define" in text 352, so they start in lower case and carry their own
// article where one is needed.
inline constexpr Text definingScale{353, "scale"};
inline constexpr Text definingOrigin{354, "the origin"};
inline constexpr Text definingAxisPoint{355, "an axis point"};
inline constexpr Text tooManyToMeasure{359, "No more than three points should be selected during measurement."};
inline constexpr Text scaleHelp{384, "Scale Dialog"};
inline constexpr Text scaleRotateHelp{392, "Scale/Rotate Dialog"};
inline constexpr Text measureHelp{393, "Measure Dialog"};
inline constexpr Text cannotMeasure{406, "Unable to show measurements.\nThe scale/rotation might be defined by points "
                                         "\nthat are too close or are colinear."};
// This warning and the next ones announce that the exported model stays unmoved or unrotated; they
// do not say that the export is refused.
inline constexpr Text axesWithoutOrigin{
    499,
    "You have specified one or more axes point but no origin.\nThe exported DXF model will not be moved or rotated."};
inline constexpr Text onlyOneAxis{500, "You specified only one axis in the rotation. Two axes are\nrequired if you "
                                       "wish the exported DXF model to be rotated."};
// Unlike a deleted point in text 509, an unreferenced one can still be put right by referencing
// and processing it.
inline constexpr Text definingPointUnreferenced{
    507, "One or more of the scale or rotation points has not been referenced.\nThe exported DXF model will not be "
         "moved or rotated \nuntil this point is referenced and processed."};
inline constexpr Text rotationPointsCoincide{
    508,
    "Two or more of the rotation points are the same point.\nThe exported DXF model will not be moved or rotated."};
inline constexpr Text definingPointDeleted{509, "One or more of the scale and rotation points has been deleted.\nThis "
                                                "point(s) cannot be used to scale and rotate the exported DXF model."};
// Differs from text 519 in what has to be unique: here typed 3D control points, there points
// picked from the model.
inline constexpr Text needThreeUniqueTargets{
    518, "To define 3 point scale and rotation you need to\nenter three unique 3D control points."};
inline constexpr Text needThreeUniquePoints{
    519, "To define 3 point scale and rotation you need to\npick three unique model points."};
inline constexpr Text definingControlPoint{520, "a control point"};
inline constexpr Text threePointHelp{523, "Three Point Dialog"};
inline constexpr Text notScaled{639, "Not scaled"};
inline constexpr Text scaled{640, "Scaled"};
inline constexpr Text scaledAndRotated{641, "Scaled and rotated"};
inline constexpr Text controlBased{642, "Control based"};

} // namespace quintor::texts
