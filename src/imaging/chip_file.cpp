/*
 * Converts chips to the bytes of a chip file and back. After an eight-byte tag come the records,
 * each with a 32-bit length before it and its MD5 sum after it. Writing uses `QDataStream`, which
 * is big-endian by default, and reading uses `ByteReader`, so the order and widths of the fields
 * in `EncodeRecord` and `DecodeRecord` must change together. One damaged record discards the chips
 * of the whole file.
 */
#include "imaging/chip_file.h"

#include "imaging/allocated.h"
#include "imaging/byte_reader.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>

namespace quintor {
namespace {

// The readers before the second version showed some damaged files, and some TIFF layouts wrongly, and kept chips of
// them: those files are made anew.
constexpr QByteArrayView fileTag = "QKCHIPS2";
constexpr std::uint32_t maxSide = 65535;

QByteArray Checksum(QByteArrayView record)
{
    return QCryptographicHash::hash(record, QCryptographicHash::Md5);
}

QByteArray EncodeRecord(const StoredChip& chip)
{
    const QImage& source = chip.image.GetPixels();
    // Colour is brought to three bytes a pixel, because `DecodeRecord` accepts only one or three.
    const QImage pixels = chip.image.IsGreyScale() ? source : Allocated(source.convertToFormat(QImage::Format_RGB888));
    const int pixelBytes = pixels.depth() / 8;

    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.writeBytes(chip.sourceName.data(), static_cast<uint>(chip.sourceName.size()));
    out << quint64{chip.sourceStamp.size} << qint64{chip.sourceStamp.time};
    out << pixels.width() << pixels.height() << static_cast<quint8>(pixelBytes);
    for (int y = 0; y < pixels.height(); ++y) {
        // `QImage` pads its scan lines to a multiple of four bytes. Only the pixels are stored: 5
        // RGB pixels take 15 bytes of a 16-byte line.
        const QByteArrayView row(pixels.constScanLine(y), qsizetype{pixels.width()} * pixelBytes);
        out.writeRawData(row.data(), static_cast<int>(row.size()));
    }
    return record;
}

StoredChip DecodeRecord(QByteArrayView record)
{
    ByteReader in(record);
    const QByteArrayView name = in.TakeCounted();
    // Braced initialisers run from left to right, so the size is read before the time, as it was
    // written.
    const FileStamp stamp{in.ReadU64(), static_cast<std::int64_t>(in.ReadU64())};
    const std::uint32_t width = in.ReadU32();
    const std::uint32_t height = in.ReadU32();
    const std::size_t pixelBytes = in.ReadU8();
    if (width == 0 || height == 0 || width > maxSide || height > maxSide || (pixelBytes != 1 && pixelBytes != 3))
        throw DamagedImage{};
    const std::size_t rowBytes = width * pixelBytes;
    // Has to precede the allocation: sides within the limit can still claim 65535 * 65535 * 3
    // bytes, about 13 GB, in a short record.
    in.RequireRows(rowBytes * height, false);

    const QSize size(static_cast<int>(width), static_cast<int>(height));
    QImage pixels = Allocated(QImage(size, pixelBytes == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888));
    for (int y = 0; y < size.height(); ++y)
        in.ReadRow({pixels.scanLine(y), rowBytes}, false);
    return {std::string(name.begin(), name.end()), stamp, Image(std::move(pixels))};
}

} // namespace

QByteArray EncodeChips(const std::vector<StoredChip>& chips)
{
    QByteArray bytes = fileTag.toByteArray();
    // Append mode puts the records after the tag; writing from the start would overwrite it.
    QDataStream out(&bytes, QIODevice::Append);
    for (const StoredChip& chip : chips) {
        const QByteArray record = EncodeRecord(chip);
        const QByteArray checksum = Checksum(record);
        out << record;
        // Written without a length, since an MD5 sum has a fixed 16 bytes and `TakeTag` takes as
        // many as it compares.
        out.writeRawData(checksum.constData(), static_cast<int>(checksum.size()));
    }
    return bytes;
}

std::vector<StoredChip> ReadChipFile(const std::filesystem::path& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(fileTag.size()) != fileTag)
        return {};
    std::vector<StoredChip> chips;
    try {
        // A record at a time: what it holds is valid only until the checksum is read after it.
        for (ByteReader in(file, file.size()); in.Remaining() > 0;) {
            const QByteArrayView record = in.TakeCounted();
            const QByteArray checksum = Checksum(record);
            // Runs before the checksum is compared, so `DecodeRecord` must cope with arbitrary
            // bytes; what it throws ends in the same empty result as a wrong sum.
            StoredChip chip = DecodeRecord(record);
            if (!in.TakeTag(checksum))
                return {};
            chips.push_back(std::move(chip));
        }
    } catch (const DamagedImage&) {
        return {};
    }
    return chips;
}

} // namespace quintor
