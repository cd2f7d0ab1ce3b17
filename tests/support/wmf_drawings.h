#pragma once

// WMF drawings put together record by record, for the tests and the benchmarks of what the library costs to draw.

#include "support/bytes.h"

#include <QSize>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

namespace quintor {

/// A WMF record: its size in 16-bit words, its function and its parameters.
inline std::string WmfRecord(std::uint16_t function, const std::vector<int>& parameters)
{
    std::string record = LittleEndian(static_cast<std::uint32_t>(3 + parameters.size()), 4) + LittleEndian(function, 2);
    for (const int parameter : parameters)
        record += LittleEndian(static_cast<std::uint32_t>(parameter), 2);
    return record;
}

inline std::string WmfRecord(std::uint16_t function, std::initializer_list<int> parameters = {})
{
    return WmfRecord(function, std::vector<int>(parameters));
}

/// The functions that the drawings below use.
namespace wmf {
constexpr std::uint16_t saveState = 0x001e;
constexpr std::uint16_t restoreState = 0x0127;
constexpr std::uint16_t intersectClipping = 0x0416;
constexpr std::uint16_t ellipse = 0x0418;
constexpr std::uint16_t polygon = 0x0324;
constexpr std::uint16_t polyline = 0x0325;
constexpr std::uint16_t polyPolygon = 0x0538;
constexpr std::uint16_t selectClipping = 0x012c;
constexpr std::uint16_t rectangle = 0x041b;
constexpr std::uint16_t stretchBitmap = 0x0f43;
constexpr std::uint16_t patternBrush = 0x0142;
constexpr std::uint16_t selectObject = 0x012d;
} // namespace wmf

/// The words of a bitmap of 4 x 4 pixels of 24 bits, a colour a row, with its header.
inline std::vector<int> WmfBitmap()
{
    constexpr int side = 4;
    constexpr int rowBytes = 3 * side;
    std::vector<int> words{40, 0, side, 0, side, 0, 1, 24, 0, 0, rowBytes * side, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int row = 0; row < side; ++row) {
        for (int word = 0; word < rowBytes / 2; ++word)
            words.push_back(row * 0x3f + word * 0x1100);
    }
    return words;
}

/// The 4 x 4 bitmap stretched over the frame, which the library takes some 70 ms to draw at any size of frame.
inline std::string WmfStretchedBitmap(QSize frame)
{
    std::vector<int> parameters{0x0020, 0x00cc, 0, 4, 4, 0, 0, frame.height(), frame.width(), 0, 0};
    const std::vector<int> bitmap = WmfBitmap();
    parameters.insert(parameters.end(), bitmap.begin(), bitmap.end());
    return WmfRecord(wmf::stretchBitmap, parameters);
}

/// A brush of the 4 x 4 bitmap, selected, and `count` rectangles over the frame filled with it.
inline std::string WmfPatternFills(QSize frame, int count)
{
    std::vector<int> brush{5, 0};
    const std::vector<int> bitmap = WmfBitmap();
    brush.insert(brush.end(), bitmap.begin(), bitmap.end());
    std::string records = WmfRecord(wmf::patternBrush, brush) + WmfRecord(wmf::selectObject, {0});
    for (int index = 0; index < count; ++index)
        records += WmfRecord(wmf::rectangle, {frame.height(), frame.width(), 0, 0});
    return records;
}

/// One shape whose `corners` corners go across the frame and back in turn while they rise steadily, so that each row
/// crosses only two of its edges.
inline std::string WmfRisingZigzag(QSize frame, int corners, std::uint16_t function = wmf::polygon)
{
    std::vector<int> parameters{corners};
    for (int corner = 0; corner < corners; ++corner) {
        parameters.push_back(corner % 2 == 0 ? 0 : frame.width());
        parameters.push_back(static_cast<int>(std::int64_t{corner} * frame.height() / corners));
    }
    return WmfRecord(function, parameters);
}

/// A polygon of `corners` corners around (x, y).
inline std::string WmfPolygon(int corners, int x, int y, int radius)
{
    std::vector<int> parameters{corners};
    for (int corner = 0; corner < corners; ++corner) {
        const double angle = 2.0 * std::numbers::pi * corner / corners;
        parameters.push_back(x + static_cast<int>(std::lround(radius * std::cos(angle))));
        parameters.push_back(y + static_cast<int>(std::lround(radius * std::sin(angle))));
    }
    return WmfRecord(wmf::polygon, parameters);
}

/// One polygon across the frame whose `corners` corners go up and down in turn, so that every row crosses them all.
inline std::string WmfZigzag(QSize frame, int corners, std::uint16_t function = wmf::polygon)
{
    std::vector<int> parameters{corners};
    for (int corner = 0; corner < corners; ++corner) {
        parameters.push_back(corner * frame.width() / corners);
        parameters.push_back(corner % 2 == 0 ? 0 : frame.height());
    }
    return WmfRecord(function, parameters);
}

/// Narrows the clipping to the frame less `margin` on each side.
inline std::string WmfClipping(QSize frame, int margin)
{
    return WmfRecord(wmf::intersectClipping, {frame.height() - margin, frame.width() - margin, margin, margin});
}

/// A WMF picture of `frame` pixels at 72 dots an inch that draws an ellipse after `records`, with the placeable header
/// that gives its frame, or as a standard file, whose frame the library finds from what it draws.
inline std::string Wmf(const std::string& records, QSize frame = {64, 48}, bool placeable = true)
{
    const std::string body = WmfRecord(0x020b, {0, 0}) + WmfRecord(0x020c, {frame.height(), frame.width()}) + records +
                             WmfRecord(wmf::ellipse, {40, 60, 5, 5}) + WmfRecord(0x0000);
    std::uint32_t largestRecord = 0;
    for (std::size_t at = 0; at + 4 <= body.size();) {
        const std::uint32_t words = GetLittleEndian(body, at, 4);
        largestRecord = std::max(largestRecord, words);
        at += 2 * std::max<std::uint32_t>(words, 3);
    }
    const auto words = static_cast<std::uint32_t>((18 + body.size()) / 2);
    const std::string standard = LittleEndian(1, 2) + LittleEndian(9, 2) + LittleEndian(0x300, 2) +
                                 LittleEndian(words, 4) + LittleEndian(1, 2) + LittleEndian(largestRecord, 4) +
                                 LittleEndian(0, 2) + body;
    if (!placeable)
        return standard;
    std::string header = LittleEndian(0x9ac6cdd7, 4) + LittleEndian(0, 2) + LittleEndian(0, 4) +
                         LittleEndian(static_cast<std::uint32_t>(frame.width()), 2) +
                         LittleEndian(static_cast<std::uint32_t>(frame.height()), 2) + LittleEndian(72, 2) +
                         LittleEndian(0, 4);
    std::uint32_t checksum = 0;
    for (std::size_t at = 0; at < header.size(); at += 2)
        checksum ^= GetLittleEndian(header, at, 2);
    return header + LittleEndian(checksum, 2) + standard;
}

/// `count` times the record.
inline std::string Repeated(const std::string& record, int count)
{
    std::string records;
    for (int index = 0; index < count; ++index)
        records += record;
    return records;
}

/// The records of clip art: `polygons` polygons of 12 corners spread over the frame, each between a saved and a
/// restored state when `saving`, after `clips` narrowings of the clipping.
inline std::string WmfClipArt(QSize frame, int polygons, int clips, int radius, bool saving = true)
{
    std::string records;
    for (int clip = 0; clip < clips; ++clip)
        records += WmfClipping(frame, 10 * (clip + 1));
    for (int index = 0; index < polygons; ++index) {
        const int x = (index * 7919) % frame.width();
        const int y = (index * 104'729) % frame.height();
        const std::string polygon = WmfPolygon(12, x, y, radius);
        records += saving ? WmfRecord(wmf::saveState) + polygon + WmfRecord(wmf::restoreState, {-1}) : polygon;
    }
    return records;
}

} // namespace quintor
