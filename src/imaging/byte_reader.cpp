/*
 * Bytes are handed out from the front of `rest`, a window over either the caller's bytes or
 * `buffer`, which is refilled from the device when the window is too short. `unread` counts what
 * the device may still give. Over plain bytes it stays 0, so a request beyond the window fails the
 * length check before the null device is touched. The device is read ahead, so its position does
 * not tell where the reader stands.
 */
#include "imaging/byte_reader.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace quintor {
namespace {

/// Large enough that a read costs little beside the decoding, small enough to keep a stop prompt.
constexpr std::size_t pieceSize = std::size_t{64} << 10;

} // namespace

ByteReader::ByteReader(QByteArrayView bytes)
    : rest(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size()))
{}

ByteReader::ByteReader(QIODevice& device, std::uint64_t limit)
    : device(&device), unread(std::min<std::uint64_t>(limit, std::max<qint64>(device.size() - device.pos(), 0)))
{}

std::span<const std::uint8_t> ByteReader::Take(std::size_t count)
{
    if (count > rest.size())
        Fill(count);
    const auto taken = rest.first(count);
    rest = rest.subspan(count);
    return taken;
}

void ByteReader::Fill(std::size_t count)
{
    if (count > Remaining())
        throw DamagedImage{};
    const std::size_t kept = rest.size();
    // Includes the kept bytes: with 10 kept, 100 asked for and 1000 remaining, up to 990 are read.
    const std::size_t wanted = std::min<std::uint64_t>(std::max(count, pieceSize), Remaining());
    // What is kept lies in the buffer, so it moves to the front before the buffer grows.
    if (kept > 0)
        std::memmove(buffer.data(), rest.data(), kept);
    if (buffer.size() < wanted)
        buffer.resize(wanted);
    std::size_t filled = kept;
    // A device may deliver less than asked. The loop ends once `count` is reached, without waiting
    // for the whole piece.
    while (filled < count) {
        const qint64 read =
            device->read(reinterpret_cast<char*>(buffer.data() + filled), static_cast<qint64>(wanted - filled));
        if (read <= 0)
            throw DamagedImage{};
        filled += static_cast<std::size_t>(read);
        unread -= static_cast<std::size_t>(read);
    }
    rest = std::span(buffer).first(filled);
}

QByteArrayView ByteReader::TakeCounted()
{
    return Take(ReadU32());
}

bool ByteReader::TakeTag(QByteArrayView tag)
{
    return QByteArrayView(Take(tag.size())) == tag;
}

void ByteReader::Skip(std::uint64_t count)
{
    if (count > Remaining())
        throw DamagedImage{};
    if (count <= rest.size()) {
        rest = rest.subspan(count);
        return;
    }
    const auto skipped = static_cast<qint64>(count - rest.size());
    rest = {};
    if (device->skip(skipped) != skipped)
        throw DamagedImage{};
    unread -= static_cast<std::uint64_t>(skipped);
}

void ByteReader::Limit(std::uint64_t count)
{
    if (count > Remaining())
        throw DamagedImage{};
    if (count <= rest.size()) {
        rest = rest.first(count);
        // Bytes past the limit that were already buffered are cut off above; this bars the ones
        // still in the device.
        unread = 0;
    } else {
        unread = count - rest.size();
    }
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
        // Code 2 copies the next 3 bytes; code 254 repeats the next byte 257 - 254 = 3 times.
        const std::size_t count = literal ? code + 1 : 257 - code;
        // A run has to end within its row; one that would spill into the next counts as damage.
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
    // Two packed bytes yield at most 128, so 64 for each: 100 remaining bytes can fill 6400.
    constexpr std::uint64_t bestPacking = 64;
    if (byteCount > Remaining() * (packed ? bestPacking : 1))
        throw DamagedImage{};
}

} // namespace quintor
