#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders/decoder.h"

#include <QIODevice>

#include <algorithm>
#include <vector>

namespace quintor {
namespace {

constexpr std::uint32_t holdAndModifyMode = 0x800;
constexpr std::uint32_t halfBrightMode = 0x80;
constexpr int maxPalettePlanes = 8;

/// Reads an IFF picture: ILBM (bit planes interleaved row by row) or PBM (a byte for each pixel).
class IffDecoder final : public Decoder {
public:
    explicit IffDecoder(QIODevice& device) : bytes(device.readAll()) {}

    ImageInfo ReadInfo() override
    {
        ByteReader in(bytes);
        if (!in.TakeTag("FORM"))
            throw DamagedImage{};
        in.ReadU32();
        const QByteArrayView kind = in.Take(4);
        chunky = kind == QByteArrayView("PBM ");
        if (!chunky && kind != QByteArrayView("ILBM"))
            throw DamagedImage{};
        ReadChunks(in);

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
        const auto width = static_cast<std::size_t>(size.width());
        const std::size_t rowBytes = chunky ? width + width % 2 : (width + 15) / 16 * 2;
        const int storedRows = chunky ? 1 : planes + (masked ? 1 : 0);
        ByteReader in(body);
        in.RequireRows(rowBytes * storedRows * size.height(), packed);

        QImage picture = Allocated(QImage(size, QImage::Format_RGB32));
        std::vector<std::uint8_t> row(rowBytes);
        std::vector<std::uint32_t> values(width);
        for (int y = 0; y < size.height(); ++y) {
            std::ranges::fill(values, 0);
            for (int plane = 0; plane < storedRows; ++plane) {
                in.ReadRow(row, packed);
                if (plane < planes)
                    AddPlane(row, plane, values);
            }
            StoreRow(values, reinterpret_cast<QRgb*>(picture.scanLine(y)));
        }
        return picture.allGray() ? Allocated(picture.convertToFormat(QImage::Format_Grayscale8)) : picture;
    }

private:
    /// Reads up to the body, which comes last.
    void ReadChunks(ByteReader& in)
    {
        for (;;) {
            const QByteArrayView tag = in.Take(4);
            const QByteArrayView content = in.TakeCounted();
            ByteReader chunk(content);
            if (tag == QByteArrayView("BODY")) {
                body = content;
                return;
            }
            if (tag == QByteArrayView("BMHD"))
                ReadHeader(chunk);
            else if (tag == QByteArrayView("CMAP"))
                ReadPalette(chunk);
            else if (tag == QByteArrayView("CAMG"))
                displayMode = chunk.ReadU32();
            in.Take(content.size() % 2);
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

    void StoreRow(const std::vector<std::uint32_t>& values, QRgb* line) const
    {
        const bool holdAndModify = !chunky && (displayMode & holdAndModifyMode) != 0 && (planes == 6 || planes == 8);
        QRgb colour = holdAndModify ? palette[0] : 0;
        for (const std::uint32_t value : values) {
            if (planes > maxPalettePlanes)
                colour = qRgb(GetByte(value, 0), GetByte(value, 1), GetByte(value, 2));
            else
                colour = holdAndModify ? HoldAndModify(colour, value) : palette[value];
            *line++ = colour;
        }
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

    QByteArray bytes;
    QByteArrayView body;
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
