/*
 * Supplies the numbered wordings for reading an image file, for refusing a picture that is too
 * costly to draw and for failing to write a small image to disk.
 */
#pragma once

#include "core/text.h"

/// Reading photographs and keeping their chips.
namespace quintor::texts {

inline constexpr Text readFile{1, "Read File"};
inline constexpr Text drawingTooCostly{799, "Cannot open %s.\nThe picture is too costly to draw."};
inline constexpr Text chipNotWritable{
    534, "Unable to write a small version of an image to disk. To stop these messages from\nappearing you may wish to "
         "remove any write-protection from the image disk or move the\nimages to another disk."};

} // namespace quintor::texts
