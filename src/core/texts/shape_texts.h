/*
 * Supplies the messages for shape files that cannot be opened or are not supported.
 */
#pragma once

#include "core/text.h"

/// Shapes and their files.
namespace quintor::texts {

// The string fills the whole first line, above the fixed explanation.
inline constexpr Text tooManyOpenFiles{
    378, "%s\nToo many files already open.\n\nClose one or more applications or files, and try again."};
// Takes two strings, one for each sentence.
inline constexpr Text invalidFileFormat{404, "Cannot open %s file.\nIt does not have a valid format for a %s file."};
inline constexpr Text dxfShapeNotSupported{661,
                                           "Quintor Kavo cannot load Altus files that have DXF Measurement Shapes."};

} // namespace quintor::texts
