/*
 * Names the stage in which equations are solved.
 */
#pragma once

#include "core/text.h"

namespace quintor::texts {

inline constexpr Text solveEquations{17, "Solve Eqns"};

} // namespace quintor::texts
