#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders/decoder.h"

#include <QIODevice>

#include <vector>

namespace quintor {
namespace {

enum class ColourMode { Bitmap = 0, Grey = 1, Indexed = 2, Rgb = 3, Cmyk = 4, Duotone = 8 };

/// Reads the flattened picture at the end of a PSD file: one whole plane after the other. Layers are skipped.
class PsdDecoder final : public Decoder {
public:
    explicit PsdDecoder(QIODevice& device) : device(device) {}

    ImageInfo ReadInfo() override
    {
        constexpr int headerSize = 26;
        constexpr std::uint32_t maxSide = 30000;
        const QByteArray header = device.read(headerSize);
        ByteReader in(header);
        if (!in.TakeTag("8BPS") || in.ReadU16() != 1)
            throw DamagedImage{};
        in.Take(6);
        channels = in.ReadU16();
        const std::uint32_t height = in.ReadU32();
        const std::uint32_t width = in.ReadU32();
        depth = in.ReadU16();
        mode = static_cast<ColourMode>(in.ReadU16());
        if (width > maxSide || height > maxSide || channels < CountPlanes() || !IsDepthValid())
            throw DamagedImage{};
        size = QSize(static_cast<int>(width), static_cast<int>(height));
        return {size, IsGrey() ? 8 : 24};
    }

    QImage Decode(QSize) override
    {
        const QByteArray body = device.readAll();
        ByteReader in(body);
        const QByteArrayView palette = in.TakeCounted();
        in.TakeCounted(); // resources
        in.TakeCounted(); // layers and masks
        const int compression = in.ReadU16();
        if (compression > 1)
            throw DamagedImage{};
        const bool packed = compression == 1;
        const auto rows = static_cast<std::size_t>(size.height());
        if (packed)
            in.Take(2 * rows * channels); // the packed length of each row

        const std::size_t rowBytes = (static_cast<std::size_t>(size.width()) * depth + 7) / 8;
        in.RequireRows(rowBytes * rows * CountPlanes(), packed);
        std::vector<std::uint8_t> row(rowBytes);
        QImage picture = MakePicture(palette);
        for (int plane = 0; plane < CountPlanes(); ++plane) {
            for (int y = 0; y < size.height(); ++y) {
                in.ReadRow(row, packed);
                StoreRow(row, plane, picture.scanLine(y));
            }
        }
        return picture;
    }

private:
    bool IsGrey() const { return mode != ColourMode::Indexed && CountPlanes() == 1; }

    int CountPlanes() const
    {
        switch (mode) {
        case ColourMode::Bitmap:
        case ColourMode::Grey:
        case ColourMode::Indexed:
        case ColourMode::Duotone: return 1;
        case ColourMode::Rgb: return 3;
        case ColourMode::Cmyk: return 4;
        }
        throw DamagedImage{};
    }

    bool IsDepthValid() const
    {
        if (mode == ColourMode::Bitmap)
            return depth == 1;
        return depth == 8 || (depth == 16 && mode != ColourMode::Indexed);
    }

    QImage MakePicture(QByteArrayView palette) const
    {
        if (mode != ColourMode::Indexed)
            return Allocated(QImage(size, IsGrey() ? QImage::Format_Grayscale8 : QImage::Format_RGB888));
        constexpr int entries = 256;
        ByteReader in(palette);
        const auto reds = in.Take(entries);
        const auto greens = in.Take(entries);
        const auto blues = in.Take(entries);
        QImage picture = Allocated(QImage(size, QImage::Format_Indexed8));
        picture.setColorCount(entries);
        for (int i = 0; i < entries; ++i)
            picture.setColor(i, qRgb(reds[i], greens[i], blues[i]));
        return picture;
    }

    /// The eight most significant bits of a sample.
    std::uint8_t GetSample(const std::vector<std::uint8_t>& row, std::size_t x) const
    {
        if (depth == 1)
            return (row[x / 8] & (0x80 >> x % 8)) != 0 ? 0 : 255;
        return row[x * depth / 8];
    }

    void StoreRow(const std::vector<std::uint8_t>& row, int plane, std::uint8_t* line) const
    {
        constexpr int blackPlane = 3;
        const std::size_t pixelBytes = CountPlanes() == 1 ? 1 : 3;
        for (std::size_t x = 0; x < static_cast<std::size_t>(size.width()); ++x) {
            const std::span pixel(line + x * pixelBytes, pixelBytes);
            const std::uint8_t sample = GetSample(row, x);
            if (plane != blackPlane) {
                pixel[plane] = sample;
                continue;
            }
            // Inks are stored inverted, so cyan, magenta and yellow already are red, green and blue before the black.
            for (std::uint8_t& component : pixel)
                component = static_cast<std::uint8_t>(component * sample / 255);
        }
    }

    QIODevice& device;
    QSize size;
    int channels = 0;
    int depth = 0;
    ColourMode mode = ColourMode::Rgb;
};

} // namespace

std::unique_ptr<Decoder> MakePsdDecoder(QIODevice& device)
{
    return std::make_unique<PsdDecoder>(device);
}

} // namespace quintor
