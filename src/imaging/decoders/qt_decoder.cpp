#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders/coded_data.h"
#include "imaging/decoders/decoder.h"

#include <QColorSpace>
#include <QImageReader>
#include <QtEndian>

#include <climits>
#include <optional>
#include <vector>

namespace quintor {
namespace {

/// How a reader of Qt takes its bytes, which tells a file that ends early from one that ends where it should.
enum class Intake {
    /// In pieces of a fixed size: the last piece of a whole file comes up short, and only a read after it wants more.
    Buffered,
    /// Just what each part needs, so that any read that comes up short wants more.
    Exact,
};

/// Passes the reads of a reader of Qt on to the file and notes whether it wanted bytes beyond the end: those readers
/// take a file that ends early for a whole one, with its missing part grey or black, and only warn.
class EndWatch final : public QIODevice {
public:
    /// Without an intake it notes nothing.
    EndWatch(QIODevice& file, std::optional<Intake> intake) : file(file), intake(intake)
    {
        open(ReadOnly | Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return file.size(); }
    bool seek(qint64 position) override { return QIODevice::seek(position) && file.seek(position); }

    /// Forgets the reads so far, such as those of a reader that looks through the whole file for its header.
    void Forget() { wantedMore = false; }
    bool WantedMore() const { return wantedMore; }

    /// From now on the reader sees the bits of `mask` clear in the byte at `offset`.
    void ClearBits(qint64 offset, char mask) { cleared = {offset, mask}; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 at = pos();
        const qint64 count = file.read(data, maxSize);
        if (intake && maxSize > 0 && (intake == Intake::Buffered ? count <= 0 : count < maxSize))
            wantedMore = true;
        if (cleared && cleared->first >= at && cleared->first < at + count)
            data[cleared->first - at] = static_cast<char>(data[cleared->first - at] & ~cleared->second);
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& file;
    std::optional<Intake> intake;
    bool wantedMore = false;
    std::optional<std::pair<qint64, char>> cleared;
};

bool IsBmp(QByteArrayView format)
{
    return format == "bmp" || format == "dib";
}

std::optional<Intake> GetIntake(QByteArrayView format)
{
    if (format == "gif")
        return Intake::Buffered;
    if (IsBmp(format))
        return Intake::Exact;
    return std::nullopt;
}

constexpr std::size_t bmpFileHeaderSize = 14;
/// Enough of the information header of a BMP file to find its bits per pixel and its compression.
constexpr std::size_t bmpInfoSize = 20;
/// Enough of it to find the colours of its table as well.
constexpr std::size_t bmpColoursEnd = 36;
constexpr std::uint32_t bmpRunLength8 = 1;
constexpr std::uint32_t bmpRunLength4 = 2;

/// The parts of a BMP header that say how its pixels are stored.
struct BmpStorage {
    /// Where the pixels start, from the beginning of the device.
    qint64 pixelsOffset = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
};

std::optional<BmpStorage> ReadBmpStorage(QByteArrayView format, const QByteArray& head)
{
    const std::size_t infoStart = format == "bmp" ? bmpFileHeaderSize : 0;
    if (static_cast<std::size_t>(head.size()) < infoStart + bmpInfoSize)
        return std::nullopt;
    const char* const info = head.constData() + infoStart;
    const std::uint32_t infoSize = qFromLittleEndian<std::uint32_t>(info);
    constexpr std::uint32_t oldInfoSize = 12;
    const bool old = infoSize == oldInfoSize;
    BmpStorage storage;
    storage.bitsPerPixel = qFromLittleEndian<std::uint16_t>(info + (old ? 10 : 14));
    storage.compression = old ? 0 : qFromLittleEndian<std::uint32_t>(info + 16);
    if (format == "bmp") {
        storage.pixelsOffset = qFromLittleEndian<std::uint32_t>(head.constData() + 10);
    } else if (!old && static_cast<std::size_t>(head.size()) >= infoStart + bmpColoursEnd) {
        // A DIB has no file header to say where its pixels are: they follow its colour table.
        const std::uint32_t used = qFromLittleEndian<std::uint32_t>(info + 32);
        const std::int64_t colours = used != 0 ? used : std::int64_t{1} << std::min(storage.bitsPerPixel, 8);
        storage.pixelsOffset = infoSize + 4 * colours;
    }
    return storage;
}

/// Pixels that run-length codes pass over, from one position to another in the order stored (row x width + column).
struct PassedOver {
    std::int64_t from;
    std::int64_t to;
};

/// Where the run-length codes of a BMP picture, read from `offset`, pass over pixels, which Qt leaves as the memory
/// held them; nothing when the codes end before they reach every pixel. Qt takes an end-of-picture code for the end of
/// the picture wherever it comes, and leaves the pixels after it as they were. The pixels of each row are counted as Qt
/// draws them: a run or a literal ends at the end of its row, an end of line passes over the rest of its row, and a
/// jump over the pixels between.
std::optional<std::vector<PassedOver>> FindPassedOverPixels(QIODevice& device, qint64 offset, QSize size,
                                                            int bitsPerPixel)
{
    if (!device.seek(offset))
        return std::nullopt;
    const std::int64_t width = size.width();
    const std::int64_t total = width * size.height();
    QByteArray piece;
    qsizetype at = 0;
    const auto next = [&]() -> int {
        if (at == piece.size()) {
            piece = device.read(qint64{64} << 10);
            at = 0;
            if (piece.isEmpty())
                return -1;
        }
        return static_cast<std::uint8_t>(piece[at++]);
    };
    // The row, counted from the first one stored, and the pixels of it given so far.
    std::int64_t row = 0;
    std::int64_t column = 0;
    std::vector<PassedOver> passed;
    const auto passTo = [&](std::int64_t nextRow, std::int64_t nextColumn) {
        const std::int64_t from = row * width + column;
        const std::int64_t to = std::min(total, nextRow * width + nextColumn);
        if (to > from && !passed.empty() && passed.back().to == from)
            passed.back().to = to;
        else if (to > from)
            passed.push_back({from, to});
        row = nextRow;
        column = nextColumn;
    };
    while (row * width + column < total) {
        const int count = next();
        const int code = next();
        if (code < 0)
            return std::nullopt;
        if (count > 0) {
            column = std::min(width, column + count);
            continue;
        }
        constexpr int endOfLine = 0;
        constexpr int endOfPicture = 1;
        constexpr int jump = 2;
        if (code == endOfLine) {
            passTo(row + 1, 0);
        } else if (code == endOfPicture) {
            return std::nullopt;
        } else if (code == jump) {
            const int right = next();
            const int up = next();
            if (up < 0)
                return std::nullopt;
            passTo(row + up, std::min(width, column + right));
        } else {
            // A literal of `code` pixels, in bytes padded to a whole 16-bit word.
            const int bytes = bitsPerPixel == 4 ? (code + 1) / 2 : code;
            for (int skipped = 0; skipped < (bytes + 1) / 2 * 2; ++skipped) {
                if (next() < 0)
                    return std::nullopt;
            }
            column = std::min(width, column + code);
        }
    }
    return passed;
}

/// Gives the pixels passed over colour 0, as the other readers of BMP files do. Rows are stored bottom first.
void ClearPassedOver(QImage& picture, const std::vector<PassedOver>& passed)
{
    const std::int64_t width = picture.width();
    for (const auto& [from, to] : passed) {
        for (std::int64_t at = from; at < to;) {
            const std::int64_t row = at / width;
            const std::int64_t rowEnd = std::min(to, (row + 1) * width);
            uchar* line = picture.scanLine(picture.height() - 1 - static_cast<int>(row));
            std::fill(line + (at - row * width), line + (rowEnd - row * width), uchar{0});
            at = rowEnd;
        }
    }
}

/// The fewest bytes in which a file could hold a picture of `size`, so that a header that claims a huge picture in a
/// small file is refused before anything is allocated.
std::int64_t CountLeastBytes(QByteArrayView format, const QByteArray& head, QSize size)
{
    const std::int64_t pixels = std::int64_t{size.width()} * size.height();
    // A code of 12 bits stands for at most 4096 pixels.
    if (format == "gif")
        return pixels / 4096;
    if (!IsBmp(format))
        return 0;

    const std::optional<BmpStorage> storage = ReadBmpStorage(format, head);
    if (!storage)
        return 0;
    // A jump of four bytes passes over at most 255 x 255 pixels.
    if (storage->compression == bmpRunLength8 || storage->compression == bmpRunLength4)
        return pixels / 16384;
    // Uncompressed rows, each of a whole number of 32-bit words.
    return (size.width() * std::int64_t{storage->bitsPerPixel} + 31) / 32 * 4 * size.height();
}

/// Puts the rows of an interlaced picture, which Qt has read in the order stored, where they belong. Qt's own order
/// is wrong for a picture of three or four rows.
void Deinterlace(QImage& picture, QRect frame)
{
    const int bytesPerPixel = picture.depth() / 8;
    const QImage stored = picture.copy(frame);
    int storedRow = 0;
    for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int row = first; row < frame.height(); row += step, ++storedRow) {
            std::copy_n(stored.constScanLine(storedRow), static_cast<std::size_t>(frame.width()) * bytesPerPixel,
                        picture.scanLine(frame.top() + row) +
                            static_cast<std::ptrdiff_t>(frame.left()) * bytesPerPixel);
        }
    }
}

class QtDecoder final : public Decoder {
public:
    QtDecoder(QIODevice& device, const char* format)
        : device(device), format(format), watch(device, GetIntake(format)), reader(&watch, format)
    {
        // Qt's own limit would refuse a 48-megapixel photograph. Ours is checked on the header.
        QImageReader::setAllocationLimit(0);
        reader.setAutoDetectImageFormat(false);
        reader.setAutoTransform(false);
    }

    ImageInfo ReadInfo() override
    {
        head = device.peek(bmpFileHeaderSize + bmpColoursEnd);
        info.size = reader.size();
        // Qt gives the negative height of a BMP file that is stored top row first, and reads it right.
        if (info.size.height() < 0 && info.size.height() > INT_MIN)
            info.size.setHeight(-info.size.height());
        const QImage::Format imageFormat = reader.imageFormat();
        if (imageFormat == QImage::Format_Grayscale8 || imageFormat == QImage::Format_Grayscale16)
            info.bitsPerPixel = 8;
        everyPixel = HasEveryBmpPixel();
        if (format == "gif")
            ReadRowsInStoredOrder();
        return info;
    }

    QImage Decode(QSize wantedSize) override
    {
        const bool scaled = wantedSize != info.size && reader.supportsOption(QImageIOHandler::ScaledSize);
        if (scaled)
            reader.setScaledSize(wantedSize);
        if (!everyPixel || device.size() < CountLeastBytes(format, head, info.size))
            throw DamagedImage{};
        watch.Forget();
        QImage picture = reader.read();
        if (picture.isNull() || watch.WantedMore() || (format == "gif" && !FillsFirstGifPicture(device, info.size)))
            throw DamagedImage{};
        if (interlacedFrame) {
            if (picture.size() != info.size || picture.depth() % 8 != 0)
                throw DamagedImage{};
            Deinterlace(picture, *interlacedFrame);
        }
        if (!passedOver.empty()) {
            // Qt reads the codes into a palette picture of the stored size.
            if (picture.format() != QImage::Format_Indexed8 || picture.size() != info.size)
                throw DamagedImage{};
            ClearPassedOver(picture, passedOver);
        }
        // Scaling turns grey into colour.
        if (scaled && info.bitsPerPixel == 8) {
            picture.setColorSpace({});
            return Allocated(std::move(picture).convertToFormat(QImage::Format_Grayscale8));
        }
        return picture;
    }

private:
    /// Walks the codes of a run-length picture before the stage starts, which would otherwise step through them as
    /// through the picture, and before Qt allocates its pixels. Qt's reader reads on where it stood.
    bool HasEveryBmpPixel()
    {
        const std::optional<BmpStorage> storage = IsBmp(format) ? ReadBmpStorage(format, head) : std::nullopt;
        if (!storage || (storage->compression != bmpRunLength8 && storage->compression != bmpRunLength4))
            return true;
        const qint64 position = device.pos();
        std::optional<std::vector<PassedOver>> passed =
            FindPassedOverPixels(device, storage->pixelsOffset, info.size, storage->bitsPerPixel);
        if (passed)
            passedOver = std::move(*passed);
        return device.seek(position) && passed;
    }

    /// Qt is told that an interlaced first picture, which lies wholly on the screen, is stored in order, and its rows
    /// are put in place afterwards.
    void ReadRowsInStoredOrder()
    {
        const qint64 position = device.pos();
        const std::optional<GifPicture> picture = FindFirstGifPicture(device);
        device.seek(position);
        if (picture && picture->interlaced && QRect(QPoint(), info.size).contains(picture->frame)) {
            constexpr char interlaceFlag = 0x40;
            watch.ClearBits(picture->flagsOffset, interlaceFlag);
            interlacedFrame = picture->frame;
        }
    }

    QIODevice& device;
    QByteArrayView format;
    QByteArray head;
    EndWatch watch;
    QImageReader reader;
    ImageInfo info;
    bool everyPixel = true;
    /// Of a run-length picture.
    std::vector<PassedOver> passedOver;
    std::optional<QRect> interlacedFrame;
};

} // namespace

std::unique_ptr<Decoder> MakeQtDecoder(QIODevice& device, const char* format)
{
    return std::make_unique<QtDecoder>(device, format);
}

} // namespace quintor
