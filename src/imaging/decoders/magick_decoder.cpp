#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders/decoder.h"

#include <Magick++.h>
#include <QIODevice>

#include <algorithm>
#include <limits>
#include <mutex>

namespace quintor {
namespace {

MagickPassFail RefuseProgramsAndNetwork(const MagickLib::ConfirmAccessMode mode, const char*, MagickLib::ExceptionInfo*)
{
    return mode == MagickLib::FileReadConfirmAccessMode || mode == MagickLib::FileWriteConfirmAccessMode;
}

void StartLibrary()
{
    static std::once_flag started;
    std::call_once(started, [] {
        MagickLib::ExceptionInfo problem;
        MagickLib::GetExceptionInfo(&problem);
        MagickLib::InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &problem);
        MagickLib::DestroyExceptionInfo(&problem);
        // A forced coder still hands embedded text and pictures to other coders, and some of those start programs.
        MagickLib::MagickSetConfirmAccessHandler(RefuseProgramsAndNetwork);
    });
}

int ToInt(unsigned value)
{
    return static_cast<int>(std::min<unsigned>(value, std::numeric_limits<int>::max()));
}

/// The library gets the file's bytes and never its name, in which it would give meaning to brackets, colons and percent
/// signs.
class MagickDecoder final : public Decoder {
public:
    MagickDecoder(const QByteArray& bytes, const char* coder, unsigned subImage) : coder(coder), subImage(subImage)
    {
        StartLibrary();
        blob.update(bytes.constData(), bytes.size());
    }

    ImageInfo ReadInfo() override
    {
        const Magick::Image image = Read(&Magick::Image::ping);
        return {QSize(ToInt(image.columns()), ToInt(image.rows()))};
    }

    QImage Decode(QSize) override
    {
        Magick::Image image = Read(&Magick::Image::read);
        QImage picture = Allocated(QImage(ToInt(image.columns()), ToInt(image.rows()), QImage::Format_RGB888));
        try {
            // Photo CD pixels may still be luma and chroma.
            image.colorSpace(Magick::RGBColorspace);
            for (int row = 0; row < picture.height(); ++row)
                image.write(0, row, image.columns(), 1, "RGB", Magick::CharPixel, picture.scanLine(row));
        } catch (const Magick::Exception&) {
            throw DamagedImage{};
        }
        return picture.allGray() ? Allocated(picture.convertToFormat(QImage::Format_Grayscale8)) : picture;
    }

private:
    Magick::Image Read(void (Magick::Image::*operation)(const Magick::Blob&)) const
    {
        Magick::Image image;
        try {
            image.quiet(true);
            // Left to guess the type from the content, the library would hand PostScript to an interpreter.
            image.magick(coder);
            image.subImage(subImage);
            image.subRange(1);
            (image.*operation)(blob);
        } catch (const Magick::Exception&) {
            throw DamagedImage{};
        }
        return image;
    }

    Magick::Blob blob;
    const char* coder;
    unsigned subImage;
};

/// The library numbers the resolutions from 1, smallest first.
unsigned PhotoCDLevel(SubImage subImage)
{
    switch (subImage) {
    case SubImage::BaseOver16: return 1;
    case SubImage::BaseOver4: return 2;
    case SubImage::BaseTimes4: return 4;
    case SubImage::BaseTimes16: return 5;
    case SubImage::Base: break;
    }
    return 3;
}

} // namespace

std::unique_ptr<Decoder> MakeMagickDecoder(QIODevice& device, const char* coder)
{
    return std::make_unique<MagickDecoder>(device.readAll(), coder, 0);
}

std::unique_ptr<Decoder> MakePhotoCDDecoder(QIODevice& device, SubImage subImage)
{
    constexpr qsizetype attributesOffset = 0x0e02;
    constexpr int rotationBits = 0x03;
    QByteArray bytes = device.readAll();
    if (bytes.size() <= attributesOffset)
        throw DamagedImage{};
    // The library would turn the picture upright; it has to stay in the frame of the film.
    bytes[attributesOffset] = static_cast<char>(bytes[attributesOffset] & ~rotationBits);
    return std::make_unique<MagickDecoder>(bytes, "PCD", PhotoCDLevel(subImage));
}

} // namespace quintor
