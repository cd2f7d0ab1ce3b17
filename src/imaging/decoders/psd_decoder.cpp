#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/colour_rows.h"
#include "imaging/decoders/decoder.h"

#include <QIODevice>

#include <algorithm>
#include <optional>
#include <vector>

namespace quintor {
namespace {

enum class ColourMode { Bitmap = 0, Grey = 1, Indexed = 2, Rgb = 3, Cmyk = 4, Duotone = 8 };

/// Reads the flattened picture at the end of a PSD file: one whole plane after the other, read from the device a row at
/// a time into the picture. Layers are skipped.
class PsdDecoder final : public Decoder {
public:
    explicit PsdDecoder(QIODevice& device) : device(device) {}

    ImageInfo ReadInfo() override
    {
        constexpr int headerSize = 26;
        constexpr std::uint32_t maxSide = 30000;
        const QByteArray header = device.read(headerSize);
        ByteReader head(header);
        if (!head.TakeTag("8BPS") || head.ReadU16() != 1)
            throw DamagedImage{};
        head.Take(6);
        channels = head.ReadU16();
        const std::uint32_t height = head.ReadU32();
        const std::uint32_t width = head.ReadU32();
        depth = head.ReadU16();
        mode = static_cast<ColourMode>(head.ReadU16());
        if (width > maxSide || height > maxSide || channels < CountPlanes() || !IsDepthValid())
            throw DamagedImage{};
        size = QSize(static_cast<int>(width), static_cast<int>(height));
        return {size, IsGrey() ? 8 : 24};
    }

    QImage Decode(QSize) override
    {
        ReadUpToRows();
        std::vector<std::uint8_t> row(GetRowBytes());
        QImage picture = MakePicture();
        std::vector<QRgb> colours(IsGreyPicture() ? 0 : static_cast<std::size_t>(size.width()));
        for (int plane = 0; plane < CountPlanes(); ++plane) {
            for (int y = 0; y < size.height(); ++y) {
                in->ReadRow(row, packed);
                if (IsGreyPicture()) {
                    StoreGreys(row, picture.scanLine(y));
                } else {
                    LoadColours(picture, y, colours);
                    AddPlane(row, plane, colours);
                    StoreColours(picture, y, colours);
                }
            }
        }
        return picture;
    }

private:
    /// The palette, and then the sections up to the rows, which must be able to fill the picture that the header
    /// claims.
    void ReadUpToRows()
    {
        in.emplace(device, device.size());
        ReadPalette(in->TakeCounted());
        in->Skip(in->ReadU32()); // resources
        in->Skip(in->ReadU32()); // layers and masks
        const int compression = in->ReadU16();
        if (compression > 1)
            throw DamagedImage{};
        packed = compression == 1;
        const auto rows = static_cast<std::uint64_t>(size.height());
        if (packed)
            in->Skip(2 * rows * channels); // the packed length of each row
        in->RequireRows(GetRowBytes() * rows * CountPlanes(), packed);
    }

    std::size_t GetRowBytes() const { return (static_cast<std::size_t>(size.width()) * depth + 7) / 8; }

    /// A grey palette makes a grey picture.
    void ReadPalette(QByteArrayView bytes)
    {
        if (mode != ColourMode::Indexed)
            return;
        constexpr int entries = 256;
        ByteReader table(bytes);
        const auto reds = table.Take(entries);
        const auto greens = table.Take(entries);
        const auto blues = table.Take(entries);
        for (int i = 0; i < entries; ++i)
            palette.push_back(qRgb(reds[i], greens[i], blues[i]));
        greyPalette = IsGreyPalette(palette);
    }

    bool IsGrey() const { return mode != ColourMode::Indexed && CountPlanes() == 1; }
    bool IsGreyPicture() const { return IsGrey() || greyPalette; }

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

    /// In the format that `Image` keeps, so that it need not be copied.
    QImage MakePicture() const
    {
        QImage picture = Allocated(QImage(size, IsGreyPicture() ? QImage::Format_Grayscale8 : QImage::Format_RGB32));
        if (!IsGreyPicture())
            picture.fill(qRgb(0, 0, 0));
        return picture;
    }

    /// The eight most significant bits of a sample.
    std::uint8_t GetSample(const std::vector<std::uint8_t>& row, std::size_t x) const
    {
        if (depth == 1)
            return (row[x / 8] & (0x80 >> x % 8)) != 0 ? 0 : 255;
        return row[x * depth / 8];
    }

    void StoreGreys(const std::vector<std::uint8_t>& row, uchar* line) const
    {
        for (std::size_t x = 0; x < static_cast<std::size_t>(size.width()); ++x)
            line[x] = mode == ColourMode::Indexed ? static_cast<uchar>(qRed(palette[row[x]])) : GetSample(row, x);
    }

    /// Puts the plane's samples into the colours of the row.
    void AddPlane(const std::vector<std::uint8_t>& row, int plane, std::span<QRgb> colours) const
    {
        if (mode == ColourMode::Indexed) {
            for (std::size_t x = 0; x < colours.size(); ++x)
                colours[x] = palette[row[x]];
            return;
        }
        constexpr int blackPlane = 3;
        for (std::size_t x = 0; x < colours.size(); ++x) {
            const int sample = GetSample(row, x);
            QRgb& pixel = colours[x];
            if (plane == blackPlane) {
                // Inks are stored inverted, so cyan, magenta and yellow already are red, green and blue before the
                // black.
                pixel = qRgb(qRed(pixel) * sample / 255, qGreen(pixel) * sample / 255, qBlue(pixel) * sample / 255);
            } else {
                const int shift = 16 - 8 * plane;
                pixel = (pixel & ~(0xffU << shift)) | static_cast<QRgb>(sample) << shift;
            }
        }
    }

    QIODevice& device;
    std::optional<ByteReader> in;
    QSize size;
    int channels = 0;
    int depth = 0;
    ColourMode mode = ColourMode::Rgb;
    bool packed = false;
    std::vector<QRgb> palette;
    bool greyPalette = false;
};

} // namespace

std::unique_ptr<Decoder> MakePsdDecoder(QIODevice& device)
{
    return std::make_unique<PsdDecoder>(device);
}

} // namespace quintor
