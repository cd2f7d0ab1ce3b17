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
} // namespace wmf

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
inline std::string WmfZigzag(QSize frame, int corners)
{
    std::vector<int> parameters{corners};
    for (int corner = 0; corner < corners; ++corner) {
        parameters.push_back(corner * frame.width() / corners);
        parameters.push_back(corner % 2 == 0 ? 0 : frame.height());
    }
    return WmfRecord(wmf::polygon, parameters);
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
                                 LittleEndian(words, 4) + LittleEndian(0, 2) + LittleEndian(largestRecord, 4) +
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
