#include "imaging/byte_reader.h"

#include <algorithm>

namespace quintor {

ByteReader::ByteReader(QByteArrayView bytes)
    : rest(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size()))
{}

std::span<const std::uint8_t> ByteReader::Take(std::size_t count)
{
    if (count > rest.size())
        throw DamagedImage{};
    const auto taken = rest.first(count);
    rest = rest.subspan(count);
    return taken;
}

QByteArrayView ByteReader::TakeCounted()
{
    return Take(ReadU32());
}

bool ByteReader::TakeTag(QByteArrayView tag)
{
    return QByteArrayView(Take(tag.size())) == tag;
}

std::uint64_t ByteReader::ReadUnsigned(std::size_t byteCount)
{
    std::uint64_t value = 0;
    for (const std::uint8_t byte : Take(byteCount))
        value = value << 8 | byte;
    return value;
}

void ByteReader::ReadRow(std::span<std::uint8_t> row, bool packed)
{
    if (!packed) {
        std::ranges::copy(Take(row.size()), row.begin());
        return;
    }
    constexpr std::size_t noOperation = 128;
    while (!row.empty()) {
        const std::size_t code = ReadU8();
        if (code == noOperation)
            continue;
        const bool literal = code < noOperation;
        const std::size_t count = literal ? code + 1 : 257 - code;
        if (count > row.size())
            throw DamagedImage{};
        if (literal)
            std::ranges::copy(Take(count), row.begin());
        else
            std::ranges::fill(row.first(count), ReadU8());
        row = row.subspan(count);
    }
}

void ByteReader::RequireRows(std::uint64_t byteCount, bool packed) const
{
    constexpr std::uint64_t bestPacking = 64;
    if (byteCount > rest.size() * (packed ? bestPacking : 1))
        throw DamagedImage{};
}

} // namespace quintor
