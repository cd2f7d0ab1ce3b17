#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders/coded_data.h"
#include "imaging/decoders/decoder.h"

#include <QColorSpace>
#include <QImageReader>
#include <QtEndian>

#include <climits>
#include <optional>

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

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = file.read(data, maxSize);
        if (intake && maxSize > 0 && (intake == Intake::Buffered ? count <= 0 : count < maxSize))
            wantedMore = true;
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& file;
    std::optional<Intake> intake;
    bool wantedMore = false;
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

    const std::size_t infoStart = format == "bmp" ? bmpFileHeaderSize : 0;
    if (static_cast<std::size_t>(head.size()) < infoStart + bmpInfoSize)
        return 0;
    const char* const info = head.constData() + infoStart;
    constexpr std::uint32_t oldInfoSize = 12;
    const bool old = qFromLittleEndian<std::uint32_t>(info) == oldInfoSize;
    const std::int64_t bitsPerPixel = qFromLittleEndian<std::uint16_t>(info + (old ? 10 : 14));
    const std::uint32_t compression = old ? 0 : qFromLittleEndian<std::uint32_t>(info + 16);
    constexpr std::uint32_t runLength8 = 1;
    constexpr std::uint32_t runLength4 = 2;
    // A jump of four bytes passes over at most 255 x 255 pixels.
    if (compression == runLength8 || compression == runLength4)
        return pixels / 16384;
    // Uncompressed rows, each of a whole number of 32-bit words.
    return (size.width() * bitsPerPixel + 31) / 32 * 4 * size.height();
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
        head = device.peek(bmpFileHeaderSize + bmpInfoSize);
        info.size = reader.size();
        // Qt gives the negative height of a BMP file that is stored top row first, and reads it right.
        if (info.size.height() < 0 && info.size.height() > INT_MIN)
            info.size.setHeight(-info.size.height());
        const QImage::Format imageFormat = reader.imageFormat();
        if (imageFormat == QImage::Format_Grayscale8 || imageFormat == QImage::Format_Grayscale16)
            info.bitsPerPixel = 8;
        return info;
    }

    QImage Decode(QSize wantedSize) override
    {
        const bool scaled = wantedSize != info.size && reader.supportsOption(QImageIOHandler::ScaledSize);
        if (scaled)
            reader.setScaledSize(wantedSize);
        if (device.size() < CountLeastBytes(format, head, info.size))
            throw DamagedImage{};
        watch.Forget();
        QImage picture = reader.read();
        if (picture.isNull() || watch.WantedMore() || (format == "gif" && !FillsFirstGifPicture(device)))
            throw DamagedImage{};
        // Scaling turns grey into colour.
        if (scaled && info.bitsPerPixel == 8) {
            picture.setColorSpace({});
            return Allocated(std::move(picture).convertToFormat(QImage::Format_Grayscale8));
        }
        return picture;
    }

private:
    QIODevice& device;
    QByteArrayView format;
    QByteArray head;
    EndWatch watch;
    QImageReader reader;
    ImageInfo info;
};

} // namespace

std::unique_ptr<Decoder> MakeQtDecoder(QIODevice& device, const char* format)
{
    return std::make_unique<QtDecoder>(device, format);
}

} // namespace quintor
