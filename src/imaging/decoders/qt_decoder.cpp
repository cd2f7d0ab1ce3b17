#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders/decoder.h"

#include <QColorSpace>
#include <QImageReader>

namespace quintor {
namespace {

class QtDecoder final : public Decoder {
public:
    QtDecoder(QIODevice& device, const char* format) : reader(&device, format)
    {
        // Qt's own limit would refuse a 48-megapixel photograph. Ours is checked on the header.
        QImageReader::setAllocationLimit(0);
        reader.setAutoDetectImageFormat(false);
        reader.setAutoTransform(false);
    }

    ImageInfo ReadInfo() override
    {
        info.size = reader.size();
        const QImage::Format format = reader.imageFormat();
        if (format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16)
            info.bitsPerPixel = 8;
        return info;
    }

    QImage Decode(QSize wantedSize) override
    {
        const bool scaled = wantedSize != info.size && reader.supportsOption(QImageIOHandler::ScaledSize);
        if (scaled)
            reader.setScaledSize(wantedSize);
        QImage picture = reader.read();
        if (picture.isNull())
            throw DamagedImage{};
        // Scaling turns grey into colour.
        if (scaled && info.bitsPerPixel == 8) {
            picture.setColorSpace({});
            return Allocated(picture.convertToFormat(QImage::Format_Grayscale8));
        }
        return picture;
    }

private:
    QImageReader reader;
    ImageInfo info;
};

} // namespace

std::unique_ptr<Decoder> MakeQtDecoder(QIODevice& device, const char* format)
{
    return std::make_unique<QtDecoder>(device, format);
}

} // namespace quintor
