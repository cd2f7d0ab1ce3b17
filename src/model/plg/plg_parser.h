#pragma once

#include "model/layout/face_pair.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quintor {

/// Three whole numbers as the file has them. For a vertex these are renderer axes: x to the right,
/// y up, z away from the viewer.
using PlgTriple = std::array<std::int32_t, 3>;

struct PlgPolygon {
    std::uint16_t colour = 0;
    /// Never empty, each a valid index, counter-clockwise as seen from the visible side.
    std::vector<int> vertices;
};

/// The geometry of one object, or of one representation of it. It has at least one polygon.
struct PlgObject {
    std::string name;
    /// Projected size from which this representation is used; 0 unless marked "#MULTI".
    int minimumSize = 0;
    std::vector<PlgTriple> vertices;
    std::vector<PlgPolygon> polygons;
};

/// What may follow the geometry. Each list holds what was really read, whatever its header says.
struct PlgSections {
    /// Faces that may not cross each other.
    std::vector<FacePair> firstPairs;
    /// The views that a sample shape offers as its front: omega, phi, kappa in degrees.
    std::vector<PlgTriple> points;
    /// Faces that move together.
    std::vector<FacePair> secondPairs;
};

enum class PlgStatus {
    Ok = 0,
    BadHeader = -1, ///< Also a negative count, or no polygons.
    MissingVertices = -4,
    BadVertex = -5, ///< Also a coordinate that is not finite or does not fit 32 bits.
    MissingPolygons = -6,
    BadPointCount = -8,
    BadIndices = -9, ///< Too few of them, or one that names no vertex.
};

struct PlgLoadSettings {
    /// Replacements for colour words that have bit 15 set, indexed by the other bits.
    std::vector<std::uint16_t> colourMap;
    /// A coordinate is scaled, truncated towards zero and then offset.
    std::array<double, 3> scale{1.0, 1.0, 1.0};
    PlgTriple offset{0, 0, 0};
};

/// Turns the text of a PLG shape file into plain data.
///
///     name vertexCount polygonCount
///     x y z                            one line for each vertex
///     colour pointCount index...       one line for each polygon
///     word count, then "a b" lines     optional: face pairs
///     word count, then "a b c" lines   optional: views
///     word count, then "a b" lines     optional: attached faces
///
/// In the geometry, '#' and '*' start a comment and empty lines are skipped. The sections are found
/// by position alone, so nothing may stand between them. Memory use is bounded by the length of the
/// text, never by the counts that it announces.
class PlgParser {
public:
    /// The text must outlive the parser.
    explicit PlgParser(std::string_view text, PlgLoadSettings settings = {});

    /// The next object. Nothing when it is malformed, or when the text has ended before it begins;
    /// in that case Status() is Ok.
    std::optional<PlgObject> ReadObject();

    /// The sections behind the object just read. A missing or malformed one is empty or short.
    PlgSections ReadSections();

    /// How the last ReadObject() ended.
    PlgStatus Status() const { return status; }

private:
    std::optional<std::string_view> NextLine();
    std::optional<std::string_view> NextContentLine();
    PlgStatus ReadVertices(int count, PlgObject& object);
    PlgStatus ReadPolygons(int count, PlgObject& object);
    std::uint16_t MapColour(std::uint16_t colour) const;
    template <std::size_t Columns>
    std::vector<std::array<std::int32_t, Columns>> ReadSection();
    std::vector<FacePair> ReadPairSection();

    std::string_view rest;
    PlgLoadSettings settings;
    PlgStatus status = PlgStatus::Ok;
    bool multiRepresentation = false;
};

} // namespace quintor
