#pragma once

// The fields of binary files, for tests that put files together byte by byte or change their headers.

#include <cstddef>
#include <cstdint>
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

} // namespace quintor
