#pragma once

#include "core/text.h"

/// What is wrong with a typed number or length.
namespace quintor::texts {

inline constexpr Text invalidUnit{415,
                                  "One or more unit specifiers are incorrectly formated.\nValid unit specifiers are: "
                                  "km,m,cm,mm, mi,yd,ft,in.\nPlease correct before proceeding."};
inline constexpr Text invalidNumber{
    484, "One or more numbers are incorrectly formated.\nExamples of valid numbers are: 1.2, "
         "34 and 2.2E-03.\nPlease correct before proceeding."};

} // namespace quintor::texts
