/*
 * Pairs text numbers with English wordings for the exports, from stage names and file patterns to
 * refusals. Being inline constexpr in a header, each constant is one object shared by the sources
 * that include it and needs no start-up code. A wording with a % placeholder fixes the type and
 * order of the arguments that must be formatted into it.
 */
#pragma once

#include "core/text.h"

/// The DXF, VRML and camera-station exports.
namespace quintor::texts {

inline constexpr Text exportDxfStage{24, "Export DXF"};
inline constexpr Text convertStage{25, "Convert"};
inline constexpr Text exportPointsStage{26, "Points"};
inline constexpr Text numbersStage{27, "Numbers"};
inline constexpr Text featuresStage{28, "Features"};
inline constexpr Text polymeshStage{29, "Polymesh"};
inline constexpr Text exportVrmlStage{649, "Export VRML"};

// The pattern carries the wildcard and the dot, while text 362 is the bare extension, so the two
// are not interchangeable.
inline constexpr Text dxfPattern{346, "*.dxf"};
inline constexpr Text createDxfFile{347, "Create a DXF File"};
inline constexpr Text dxfExtension{362, "DXF"};
inline constexpr Text createVrmlFile{646, "Export VRML Options"};
inline constexpr Text vrmlPattern{647, "*.wrl"};
inline constexpr Text vrmlExtension{648, "WRL"};
inline constexpr Text stationsExtension{486, "TXT"};
inline constexpr Text createStationsFile{487, "Create a Camera Position File"};
inline constexpr Text stationsPattern{488, "*.txt"};

inline constexpr Text cannotExportProject{
    358, "Unable to export project.\nProbably due to a weak definition of the project scale or rotation."};
inline constexpr Text cannotOpenForWriting{373, "Unable to open file %s for writing."};
inline constexpr Text cannotExportVrml{660, "Unable to export the VRML file.\nEither no faces or lines exist in the "
                                            "model or\nthere is a poor scale/rotation defined."};

inline constexpr Text dxfOptionsHelp{470, "Export DXF Options Dialog"};
inline constexpr Text spaceInLayerName{
    498, "DXF format does not allow spaces in Layer Names.\nRemove spaces from your names."};
// The compiler joins the two literals with nothing between them, so the space after "any" has to
// stay.
inline constexpr Text illegalLayerName{
    532, "A DXF layer name has one or more illegal characters. Legal DXF layer names can be made up of\nany "
         "alphanumeric character including dollar ($), underscore (_) and dash (-)."};
inline constexpr Text incorrectVrmlOptions{650, "Incorrect values.\nPhoto extractor order must have at least one "
                                                "number and\ntexture quality must be between %.1f and %.1f."};
inline constexpr Text vrmlOptionsHelp{659, "VRML Export Dialog"};

} // namespace quintor::texts
