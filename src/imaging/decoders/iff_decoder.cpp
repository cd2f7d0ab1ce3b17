#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/colour_rows.h"
#include "imaging/decoders/decoder.h"

#include <QIODevice>

#include <algorithm>
#include <vector>

namespace quintor {
namespace {

constexpr std::uint32_t holdAndModifyMode = 0x800;
constexpr std::uint32_t halfBrightMode = 0x80;
constexpr int maxPalettePlanes = 8;

/// Reads an IFF picture: ILBM (bit planes interleaved row by row) or PBM (a byte for each pixel). The chunks before the
/// body are read with the header; the body is read from the device a piece at a time into the picture.
class IffDecoder final : public Decoder {
public:
    explicit IffDecoder(QIODevice& device) : in(device, device.size()) {}

    ImageInfo ReadInfo() override
    {
        if (!in.TakeTag("FORM"))
            throw DamagedImage{};
        in.ReadU32();
        const QByteArray kind = TakeTag();
        chunky = kind == "PBM ";
        if (!chunky && kind != "ILBM")
            throw DamagedImage{};
        ReadChunks();

        const bool indexed = planes >= 1 && planes <= maxPalettePlanes;
        const bool direct = !chunky && (planes == 24 || planes == 32);
        if (!indexed && !direct)
            throw DamagedImage{};
        if (indexed)
            CompletePalette();
        return {size};
    }

    QImage Decode(QSize) override
    {
        in.RequireRows(GetRowBytes() * CountStoredRows() * static_cast<std::size_t>(size.height()), packed);
        const auto width = static_cast<std::size_t>(size.width());
        const bool grey = IsPaletteGrey();
        QImage picture = Allocated(QImage(size, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32));
        std::vector<std::uint8_t> row(GetRowBytes());
        std::vector<std::uint32_t> values(width);
        std::vector<QRgb> colours(grey ? 0 : width);
        for (int y = 0; y < size.height(); ++y) {
            std::ranges::fill(values, 0);
            for (int plane = 0; plane < CountStoredRows(); ++plane) {
                in.ReadRow(row, packed);
                if (plane < planes)
                    AddPlane(row, plane, values);
            }
            if (grey)
                std::ranges::transform(values, picture.scanLine(y),
                                       [&](std::uint32_t value) { return static_cast<uchar>(qRed(palette[value])); });
            else
                StoreColours(picture, y, Coloured(values, colours));
        }
        return grey || !picture.allGray() ? picture
                                          : Allocated(std::move(picture).convertToFormat(QImage::Format_Grayscale8));
    }

private:
    std::size_t GetRowBytes() const
    {
        const auto width = static_cast<std::size_t>(size.width());
        return chunky ? width + width % 2 : (width + 15) / 16 * 2;
    }

    int CountStoredRows() const { return chunky ? 1 : planes + (masked ? 1 : 0); }

    bool IsHoldAndModify() const
    {
        return !chunky && (displayMode & holdAndModifyMode) != 0 && (planes == 6 || planes == 8);
    }

    /// Then each index is a grey, and the picture is made grey at once.
    bool IsPaletteGrey() const { return planes <= maxPalettePlanes && !IsHoldAndModify() && IsGreyPalette(palette); }

    QByteArray TakeTag() { return QByteArrayView(in.Take(4)).toByteArray(); }

    /// Reads up to the body, which comes last, and leaves the reader at its start and limited to it, or to the end of a
    /// file that is cut short.
    void ReadChunks()
    {
        // Longer than any chunk that we read: a palette of 256 entries takes 768 bytes.
        constexpr std::uint32_t maxChunk = 1024;
        for (;;) {
            const QByteArray tag = TakeTag();
            const std::uint32_t length = in.ReadU32();
            if (tag == "BODY") {
                in.Limit(std::min<std::uint64_t>(length, in.Remaining()));
                return;
            }
            const bool wanted = tag == "BMHD" || tag == "CMAP" || tag == "CAMG";
            const std::uint32_t kept = wanted ? std::min(length, maxChunk) : 0;
            ByteReader chunk(in.Take(kept));
            if (tag == "BMHD")
                ReadHeader(chunk);
            else if (tag == "CMAP")
                ReadPalette(chunk);
            else if (tag == "CAMG")
                displayMode = chunk.ReadU32();
            in.Skip(std::uint64_t{length} - kept + length % 2);
        }
    }

    void ReadHeader(ByteReader& in)
    {
        size.setWidth(in.ReadU16());
        size.setHeight(in.ReadU16());
        in.ReadU32(); // position on the screen
        planes = in.ReadU8();
        masked = in.ReadU8() == 1;
        const int compression = in.ReadU8();
        if (compression > 1)
            throw DamagedImage{};
        packed = compression == 1;
    }

    void ReadPalette(ByteReader& in)
    {
        palette.clear();
        while (in.Remaining() >= 3) {
            const auto entry = in.Take(3);
            palette.push_back(qRgb(entry[0], entry[1], entry[2]));
        }
    }

    /// Gives every index a colour: a grey ramp when the file has no palette, black beyond a short one.
    void CompletePalette()
    {
        const int count = 1 << planes;
        if (palette.empty()) {
            for (int i = 0; i < count; ++i) {
                const int grey = i * 255 / (count - 1);
                palette.push_back(qRgb(grey, grey, grey));
            }
        }
        palette.resize(std::size_t{1} << maxPalettePlanes, qRgb(0, 0, 0));
        if ((displayMode & halfBrightMode) != 0 && planes == 6) {
            for (int i = 0; i < count / 2; ++i)
                palette[i + count / 2] = qRgb(qRed(palette[i]) / 2, qGreen(palette[i]) / 2, qBlue(palette[i]) / 2);
        }
    }

    void AddPlane(const std::vector<std::uint8_t>& row, int plane, std::vector<std::uint32_t>& values) const
    {
        for (std::size_t x = 0; x < values.size(); ++x)
            values[x] |= chunky ? row[x] : (row[x / 8] >> (7 - x % 8) & 1U) << plane;
    }

    /// `colours`, filled with the colours of the row's values.
    std::span<const QRgb> Coloured(const std::vector<std::uint32_t>& values, std::vector<QRgb>& colours) const
    {
        const bool holdAndModify = IsHoldAndModify();
        QRgb colour = holdAndModify ? palette[0] : 0;
        std::ranges::transform(values, colours.begin(), [&](std::uint32_t value) {
            if (planes > maxPalettePlanes)
                colour = qRgb(GetByte(value, 0), GetByte(value, 1), GetByte(value, 2));
            else
                colour = holdAndModify ? HoldAndModify(colour, value) : palette[value];
            return colour;
        });
        return colours;
    }

    static int GetByte(std::uint32_t value, int index) { return static_cast<int>(value >> 8 * index & 0xff); }

    /// The two top bits say whether the rest is a palette index or replaces one component of the pixel to the left.
    QRgb HoldAndModify(QRgb left, std::uint32_t value) const
    {
        const int dataBits = planes - 2;
        const std::uint32_t maxData = (1U << dataBits) - 1;
        const std::uint32_t data = value & maxData;
        const int component = static_cast<int>(data * 255 / maxData);
        switch (value >> dataBits) {
        case 0: return palette[data];
        case 1: return qRgb(qRed(left), qGreen(left), component);
        case 2: return qRgb(component, qGreen(left), qBlue(left));
        default: return qRgb(qRed(left), component, qBlue(left));
        }
    }

    ByteReader in;
    QSize size;
    int planes = 0;
    bool chunky = false;
    bool masked = false;
    bool packed = false;
    std::uint32_t displayMode = 0;
    std::vector<QRgb> palette;
};

} // namespace

std::unique_ptr<Decoder> MakeIffDecoder(QIODevice& device)
{
    return std::make_unique<IffDecoder>(device);
}

} // namespace quintor
