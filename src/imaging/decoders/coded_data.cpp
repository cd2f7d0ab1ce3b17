#include "imaging/decoders/coded_data.h"

#include "imaging/byte_reader.h"

#include <QIODevice>

#include <array>
#include <cstdint>

namespace quintor {
namespace {

/// A file of more segments than this before its pixels is no photograph, and gets the loose bound of its length.
constexpr int maxJpegSegments = 4096;

std::uint16_t ReadLittleEndian16(ByteReader& reader)
{
    const std::uint8_t low = reader.ReadU8();
    return static_cast<std::uint16_t>(low | reader.ReadU8() << 8);
}

void SkipSubBlocks(ByteReader& reader)
{
    for (std::uint8_t size = reader.ReadU8(); size != 0; size = reader.ReadU8())
        reader.Skip(size);
}

/// Whether the LZW codes in the sub-blocks that follow stand for at least `pixels` pixels. Only the lengths of the
/// strings in the code table are kept, which is all that the count needs.
bool CodesFill(ByteReader& reader, int minCodeSize, std::int64_t pixels)
{
    constexpr int maxCodeSize = 12;
    constexpr int tableSize = 1 << maxCodeSize;
    if (minCodeSize < 1 || minCodeSize >= maxCodeSize)
        return false;
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::array<std::uint16_t, tableSize> lengths{};
    lengths.fill(1);
    int next = clear + 2;
    int codeSize = minCodeSize + 1;
    int previous = -1;
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::int64_t filled = 0;
    for (std::uint8_t blockSize = reader.ReadU8(); blockSize != 0; blockSize = reader.ReadU8()) {
        for (const std::uint8_t byte : reader.Take(blockSize)) {
            bits |= std::uint32_t{byte} << bitCount;
            bitCount += 8;
            while (bitCount >= codeSize) {
                const auto code = static_cast<int>(bits & ((1U << codeSize) - 1));
                bits >>= codeSize;
                bitCount -= codeSize;
                if (code == clear) {
                    next = clear + 2;
                    codeSize = minCodeSize + 1;
                    previous = -1;
                    continue;
                }
                // The end code, or one that no encoder writes there: the data end.
                if (code == end || (previous < 0 && code > clear) || code > next)
                    return false;
                const int length = code == next ? lengths[previous] + 1 : lengths[code];
                if (previous >= 0 && next < tableSize) {
                    lengths[next] = static_cast<std::uint16_t>(lengths[previous] + 1);
                    if (++next == 1 << codeSize && codeSize < maxCodeSize)
                        ++codeSize;
                }
                previous = code;
                filled += length;
                if (filled >= pixels)
                    return true;
            }
        }
    }
    return false;
}

} // namespace

std::optional<qint64> FindJpegScan(QIODevice& device)
{
    constexpr std::uint8_t markerStart = 0xff;
    constexpr std::uint8_t startOfScan = 0xda;
    constexpr std::uint8_t endOfImage = 0xd9;
    constexpr qint64 afterStartOfImage = 2;
    const qint64 start = device.pos();
    const qint64 size = device.size();
    std::optional<qint64> scan;
    try {
        if (!device.seek(afterStartOfImage))
            throw DamagedImage{};
        ByteReader reader(device, static_cast<std::uint64_t>(size - afterStartOfImage));
        for (int segment = 0; segment < maxJpegSegments; ++segment) {
            // As libjpeg finds the next marker: past the stray bytes that some cameras leave before it, its fill bytes
            // and any byte stuffed after them.
            std::uint8_t code = 0;
            while (code == 0) {
                while (reader.ReadU8() != markerStart) {
                }
                do
                    code = reader.ReadU8();
                while (code == markerStart);
            }
            if (code == startOfScan) {
                scan = size - static_cast<qint64>(reader.Remaining()) - 2;
                break;
            }
            if (code == endOfImage)
                break;
            // The markers that stand alone.
            if (code == 0x01 || (code >= 0xd0 && code <= 0xd8))
                continue;
            const std::uint16_t length = reader.ReadU16();
            if (length < 2)
                break;
            reader.Skip(length - 2U);
        }
    } catch (const DamagedImage&) {
        scan.reset();
    }
    device.seek(start);
    return scan;
}

namespace {

constexpr std::uint8_t gifTableFlag = 0x80;
constexpr std::uint8_t gifInterlaceFlag = 0x40;

/// Leaves the reader at the flags of the first picture.
GifPicture ReadFirstGifPicture(ByteReader& reader, std::uint64_t size)
{
    constexpr std::uint8_t extension = 0x21;
    constexpr std::uint8_t picture = 0x2c;
    constexpr qint64 signatureSize = 6;
    reader.Skip(signatureSize + 4);
    const std::uint8_t screenFlags = reader.ReadU8();
    reader.Skip(2);
    if ((screenFlags & gifTableFlag) != 0)
        reader.Skip(3U << ((screenFlags & 7) + 1));
    std::uint8_t introducer = reader.ReadU8();
    for (; introducer == extension; introducer = reader.ReadU8()) {
        reader.Skip(1);
        SkipSubBlocks(reader);
    }
    if (introducer != picture)
        throw DamagedImage{};
    GifPicture found;
    const int left = ReadLittleEndian16(reader);
    const int top = ReadLittleEndian16(reader);
    const int width = ReadLittleEndian16(reader);
    const int height = ReadLittleEndian16(reader);
    found.frame = QRect(left, top, width, height);
    found.flagsOffset = static_cast<qint64>(size - reader.Remaining());
    return found;
}

} // namespace

std::optional<GifPicture> FindFirstGifPicture(QIODevice& device)
{
    if (!device.seek(0))
        return std::nullopt;
    try {
        ByteReader reader(device, static_cast<std::uint64_t>(device.size()));
        GifPicture found = ReadFirstGifPicture(reader, static_cast<std::uint64_t>(device.size()));
        found.interlaced = (reader.ReadU8() & gifInterlaceFlag) != 0;
        return found;
    } catch (const DamagedImage&) {
        return std::nullopt;
    }
}

bool FillsFirstGifPicture(QIODevice& device, QSize screen)
{
    if (!device.seek(0))
        return false;
    try {
        ByteReader reader(device, static_cast<std::uint64_t>(device.size()));
        const QRect frame = ReadFirstGifPicture(reader, static_cast<std::uint64_t>(device.size())).frame;
        // Qt shows the screen, and only the part of the picture within it: a picture that gives the screen no pixel
        // would be shown as the screen's background. (A screen of no pixels Qt takes to reach to the picture's end.)
        if (frame.isEmpty() || frame.left() >= screen.width() || frame.top() >= screen.height())
            return false;
        const std::uint8_t flags = reader.ReadU8();
        if ((flags & gifTableFlag) != 0)
            reader.Skip(3U << ((flags & 7) + 1));
        return CodesFill(reader, reader.ReadU8(), std::int64_t{frame.width()} * frame.height());
    } catch (const DamagedImage&) {
        return false;
    }
}

} // namespace quintor
