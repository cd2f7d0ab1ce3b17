/*
 * Parses PLG text in a single forward pass, in which each line taken is cut from the front of the
 * remaining view. ReadObject() reads a header, then as many vertices and polygons as it announces,
 * and stops at the first error with a status. ReadSections() goes on from wherever the geometry
 * ended, so it must follow a successful ReadObject(). Geometry lines are filtered for comments and
 * blanks, while section lines are taken raw.
 */
#include "model/plg/plg_parser.h"

#include "core/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace quintor {
namespace {

constexpr std::uint16_t colourMapBit = 0x8000;

/// The next field of a line: decimal, hexadecimal after "0x", octal after "0".
std::optional<std::uint16_t> ScanColourWord(std::string_view& line)
{
    // The base follows from the prefix: "10" gives 10, "010" gives 8 and "0x10" gives 16.
    std::string_view digits = ScanWord(line);
    int base = digits.starts_with('0') ? 8 : 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        // std::from_chars does not accept a "0x" prefix, even in base 16.
        digits.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    // A missing field leaves no digits and fails here, as does a minus sign, which is not accepted
    // for an unsigned value.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value, base).ec != std::errc{})
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::optional<std::int32_t> PlaceCoordinate(double value, double scale, std::int32_t offset)
{
    // Truncation comes before the offset: -1.75 with scale 10 and offset 5 gives -17 + 5 = -12.
    const double placed = std::trunc(value * scale) + offset;
    // The range is checked while the value is still a double, because converting one that does not
    // fit is undefined behaviour.
    if (!std::isfinite(placed) || std::abs(placed) > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(placed);
}

/// "house_200" names the representation of "house" that is used from size 200 on.
void SplitOffMinimumSize(PlgObject& object)
{
    const std::size_t separator = object.name.find('_');
    if (separator != std::string::npos) {
        std::string_view size = std::string_view(object.name).substr(separator + 1);
        // The size is a view into the name, so it has to be read before the name is cut. A size
        // that is not a number counts as 0.
        object.minimumSize = ScanInt(size).value_or(0);
        object.name.resize(separator);
    }
}

} // namespace

PlgParser::PlgParser(std::string_view text, PlgLoadSettings settings) : rest(text), settings(std::move(settings)) {}

std::optional<PlgObject> PlgParser::ReadObject()
{
    // Both are reset for each object, so that neither an earlier error nor an earlier "#MULTI"
    // carries over. If only comments and blank lines remain, the status stays Ok.
    status = PlgStatus::Ok;
    multiRepresentation = false;
    const auto line = NextContentLine();
    if (!line)
        return std::nullopt;

    std::string_view header = *line;
    PlgObject object;
    object.name = ScanWord(header);
    const int vertexCount = ScanInt(header).value_or(0);
    const int polygonCount = ScanInt(header).value_or(0);
    if (vertexCount <= 0 || polygonCount <= 0) {
        status = PlgStatus::BadHeader;
        return std::nullopt;
    }
    // The search for the header has set this flag if "#MULTI" stood on the header line or on a
    // line skipped before it. Without the mark an underscore is simply part of the name.
    if (multiRepresentation)
        SplitOffMinimumSize(object);

    status = ReadVertices(vertexCount, object);
    if (status == PlgStatus::Ok)
        status = ReadPolygons(polygonCount, object);
    return status == PlgStatus::Ok ? std::optional(std::move(object)) : std::nullopt;
}

PlgSections PlgParser::ReadSections()
{
    PlgSections sections;
    // The three calls must keep the order of the file, since each one starts at the line where the
    // one before it stopped.
    sections.firstPairs = ReadPairSection();
    sections.points = ReadSection<3>();
    sections.secondPairs = ReadPairSection();
    return sections;
}

std::optional<std::string_view> PlgParser::NextLine()
{
    if (rest.empty())
        return std::nullopt;
    const std::string_view line = rest.substr(0, rest.find('\n'));
    // The extra one is the line break. A last line without one would overshoot the end, hence the
    // minimum.
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    return line;
}

std::optional<std::string_view> PlgParser::NextContentLine()
{
    while (const auto line = NextLine()) {
        // The mark begins with '#', so it has to be looked for before the comment is cut off.
        multiRepresentation |= line->find("#MULTI") != std::string_view::npos;
        const std::string_view content = line->substr(0, line->find_first_of("#*"));
        if (!Trim(content).empty())
            return content;
    }
    return std::nullopt;
}

PlgStatus PlgParser::ReadVertices(int count, PlgObject& object)
{
    for (int i = 0; i < count; ++i) {
        const auto line = NextContentLine();
        if (!line)
            return PlgStatus::MissingVertices;
        std::string_view fields = *line;
        // Vertices are added as their lines arrive, not reserved from the count, so a huge count
        // in a short text ends in MissingVertices without a large allocation. A half-filled vertex
        // does no harm, because ReadObject() drops the object on an error.
        PlgTriple& vertex = object.vertices.emplace_back();
        for (std::size_t axis = 0; axis < vertex.size(); ++axis) {
            const auto value = ScanDouble(fields);
            const auto placed =
                value ? PlaceCoordinate(*value, settings.scale[axis], settings.offset[axis]) : std::nullopt;
            if (!placed)
                return PlgStatus::BadVertex;
            vertex[axis] = *placed;
        }
    }
    return PlgStatus::Ok;
}

PlgStatus PlgParser::ReadPolygons(int count, PlgObject& object)
{
    for (int i = 0; i < count; ++i) {
        const auto line = NextContentLine();
        if (!line)
            return PlgStatus::MissingPolygons;
        std::string_view fields = *line;
        const auto colour = ScanColourWord(fields);
        const int pointCount = ScanInt(fields).value_or(0);
        if (!colour || pointCount <= 0)
            return PlgStatus::BadPointCount;
        PlgPolygon& polygon = object.polygons.emplace_back();
        polygon.colour = MapColour(*colour);
        for (int point = 0; point < pointCount; ++point) {
            // A missing index becomes -1 and fails the same test as one out of range. With 8
            // vertices the valid indices are 0 to 7.
            const int index = ScanInt(fields).value_or(-1);
            if (index < 0 || index >= std::ssize(object.vertices))
                return PlgStatus::BadIndices;
            polygon.vertices.push_back(index);
        }
    }
    return PlgStatus::Ok;
}

std::uint16_t PlgParser::MapColour(std::uint16_t colour) const
{
    // With bit 15 set, 0x8003 gives entry 3 of the map, or plain 3 if the map is shorter. A word
    // without the bit, such as 0x0003, is never looked up.
    const auto index = static_cast<std::uint16_t>(colour & ~colourMapBit);
    const bool mapped = (colour & colourMapBit) != 0 && index < settings.colourMap.size();
    return mapped ? settings.colourMap[index] : index;
}

template <std::size_t Columns>
std::vector<std::array<std::int32_t, Columns>> PlgParser::ReadSection()
{
    // At the end of the text an empty line stands in for the header, which gives a count of 0 and
    // no rows.
    std::string_view header = NextLine().value_or("");
    ScanWord(header);
    const int count = ScanInt(header).value_or(0);

    std::vector<std::array<std::int32_t, Columns>> rows;
    while (std::ssize(rows) < count) {
        std::string_view fields = NextLine().value_or("");
        std::array<std::int32_t, Columns> row{};
        for (std::int32_t& cell : row) {
            const auto value = ScanInt(fields);
            // The bad line has been consumed and its row is dropped, but the rows before it are
            // kept. This also ends the loop when the text runs out before the announced count is
            // reached.
            if (!value)
                return rows;
            cell = *value;
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<FacePair> PlgParser::ReadPairSection()
{
    std::vector<FacePair> pairs;
    for (const auto& [first, second] : ReadSection<2>())
        pairs.push_back({first, second});
    return pairs;
}

} // namespace quintor
