#include "imaging/decoders/tiff_layout.h"

#include "imaging/byte_reader.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace quintor {
namespace {

constexpr qint64 entrySize = 12;
constexpr std::uint64_t maxValues = 16;

} // namespace

TiffLayout::TiffLayout(QFile& file) : file(file)
{
    const QByteArray header = ReadAt(0, 8);
    bigEndian = header.startsWith("MM");
    const QByteArray count = ReadAt(Unsigned(header, 4, 4), 2);
    const std::uint64_t entries = Unsigned(count, 0, 2);
    const QByteArray directory = ReadAt(Unsigned(header, 4, 4) + 2, static_cast<qint64>(entries) * entrySize);
    for (std::uint64_t entry = 0; entry < entries; ++entry)
        ReadField(directory.mid(static_cast<qsizetype>(entry * entrySize), entrySize));
}

bool TiffLayout::IsBaseline() const
{
    constexpr auto compressions = std::to_array<std::uint64_t>({1, 2, 3, 4, 5, 7, 8, 32773, 32946});
    const bool samples = std::ranges::all_of(bits, [](std::uint64_t each) { return each >= 1 && each <= 16; }) &&
                         std::ranges::all_of(formats, [](std::uint64_t each) { return each == 1; });
    // The library garbles luma and chroma that a JPEG stores in planes of their own.
    const bool colours = photometric <= 3 || (photometric == 6 && compression == 7 && planarConfiguration == 1);
    return samples && !bits.empty() && colours && std::ranges::find(compressions, compression) != compressions.end();
}

bool TiffLayout::IsCommon() const
{
    constexpr auto compressions = std::to_array<std::uint64_t>({1, 5, 8, 32773, 32946});
    const bool depth = std::ranges::all_of(bits, [&](std::uint64_t each) { return each == bits.front(); }) &&
                       (bits.front() == 8 || bits.front() == 16) && bits.size() == samplesPerPixel;
    const bool colours = (photometric <= 1 && samplesPerPixel == 1) || (photometric == 2 && samplesPerPixel == 3);
    return IsBaseline() && depth && colours && extraSamples.empty() && !unusual &&
           std::ranges::find(compressions, compression) != compressions.end() && predictor <= 2 &&
           planarConfiguration <= 2;
}

QByteArray TiffLayout::ReadAt(std::uint64_t offset, qint64 size) const
{
    if (offset > static_cast<std::uint64_t>(file.size()) || !file.seek(static_cast<qint64>(offset)))
        throw DamagedImage{};
    QByteArray bytes = file.read(size);
    if (bytes.size() != size)
        throw DamagedImage{};
    return bytes;
}

std::uint64_t TiffLayout::Unsigned(const QByteArray& bytes, qsizetype at, int size) const
{
    std::uint64_t value = 0;
    for (int index = 0; index < size; ++index) {
        const auto byte = static_cast<std::uint8_t>(bytes[at + (bigEndian ? index : size - 1 - index)]);
        value = value << 8 | byte;
    }
    return value;
}

/// The values of a field of shorts or longs.
std::vector<std::uint64_t> TiffLayout::Values(const QByteArray& entry) const
{
    const std::uint64_t type = Unsigned(entry, 2, 2);
    const std::uint64_t count = Unsigned(entry, 4, 4);
    const int size = type == 3 ? 2 : type == 4 ? 4 : 0;
    if (size == 0 || count == 0 || count > maxValues)
        throw DamagedImage{};
    const qint64 length = static_cast<qint64>(count) * size;
    const QByteArray data = length <= 4 ? entry.mid(8) : ReadAt(Unsigned(entry, 8, 4), length);
    std::vector<std::uint64_t> values;
    for (std::uint64_t index = 0; index < count; ++index)
        values.push_back(Unsigned(data, static_cast<qsizetype>(index) * size, size));
    return values;
}

void TiffLayout::ReadField(const QByteArray& entry)
{
    switch (Unsigned(entry, 0, 2)) {
    case 258: bits = Values(entry); break;
    case 259: compression = Values(entry).front(); break;
    case 262: photometric = Values(entry).front(); break;
    case 339: formats = Values(entry); break;
    default: ReadLayoutField(entry); break;
    }
}

/// A field that only the common layouts need: one that cannot be read makes the layout uncommon, not the file damaged.
void TiffLayout::ReadLayoutField(const QByteArray& entry)
{
    try {
        switch (Unsigned(entry, 0, 2)) {
        case 277: samplesPerPixel = Values(entry).front(); break;
        case 284: planarConfiguration = Values(entry).front(); break;
        case 317: predictor = Values(entry).front(); break;
        case 338: extraSamples = Values(entry); break;
        default: break;
        }
    } catch (const DamagedImage&) {
        unusual = true;
    }
}

} // namespace quintor
