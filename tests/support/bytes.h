#pragma once

// The fields of binary files, for tests that put files together byte by byte or change their headers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace quintor {

/// The lowest `byteCount` bytes of `value`, least significant first.
inline std::string LittleEndian(std::uint32_t value, int byteCount)
{
    std::string bytes;
    for (int index = 0; index < byteCount; ++index)
        bytes += static_cast<char>(value >> 8 * index);
    return bytes;
}

/// The lowest `byteCount` bytes of `value`, most significant first.
inline std::string BigEndian(std::uint32_t value, int byteCount)
{
    std::string bytes;
    while (byteCount-- > 0)
        bytes += static_cast<char>(value >> 8 * byteCount);
    return bytes;
}

inline void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int byteCount)
{
    bytes.replace(at, static_cast<std::size_t>(byteCount), LittleEndian(value, byteCount));
}

inline void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int byteCount)
{
    bytes.replace(at, static_cast<std::size_t>(byteCount), BigEndian(value, byteCount));
}

inline std::uint32_t GetLittleEndian(const std::string& bytes, std::size_t at, int byteCount)
{
    std::uint32_t value = 0;
    while (byteCount-- > 0)
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + static_cast<std::size_t>(byteCount)));
    return value;
}

inline std::uint32_t GetBigEndian(const std::string& bytes, std::size_t at, int byteCount)
{
    std::uint32_t value = 0;
    for (int index = 0; index < byteCount; ++index)
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + static_cast<std::size_t>(index)));
    return value;
}

/// The TIFF file, little-endian as most programs write it, with the byte count of each strip of its first directory
/// changed by `count`. Throws `std::invalid_argument` for a file without them.
inline std::string WithStripByteCounts(std::string tiff, const std::function<std::uint32_t(std::uint32_t)>& count)
{
    constexpr std::uint32_t stripByteCounts = 279;
    constexpr std::uint32_t shortType = 3;
    const std::size_t directory = GetLittleEndian(tiff, 4, 4);
    const std::size_t entries = GetLittleEndian(tiff, directory, 2);
    for (std::size_t entry = directory + 2; entry < directory + 2 + 12 * entries; entry += 12) {
        if (GetLittleEndian(tiff, entry, 2) != stripByteCounts)
            continue;
        const int size = GetLittleEndian(tiff, entry + 2, 2) == shortType ? 2 : 4;
        const std::size_t strips = GetLittleEndian(tiff, entry + 4, 4);
        const std::size_t first = strips * size <= 4 ? entry + 8 : GetLittleEndian(tiff, entry + 8, 4);
        for (std::size_t at = first; at < first + strips * size; at += size)
            PutLittleEndian(tiff, at, count(GetLittleEndian(tiff, at, size)), size);
        return tiff;
    }
    throw std::invalid_argument("the TIFF file has no strip byte counts");
}

} // namespace quintor
