#include "imaging/decoders/image_type.h"

#include "core/files.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace quintor {
namespace {

using namespace std::string_view_literals;

constexpr auto extensions = std::to_array<ImageExtension>({
    {".tga", ImageType::Tga},
    {".tif", ImageType::Tiff},
    {".gif", ImageType::Gif},
    {".pcx", ImageType::Pcx},
    {".dcx", ImageType::Dcx},
    {".wmf", ImageType::Wmf},
    {".pct", ImageType::Pict},
    {".bmp", ImageType::Bmp},
    {".jpg", ImageType::Jpeg},
    {".pcd", ImageType::PhotoCD},
    {".psd", ImageType::Psd},
    {".dib", ImageType::Dib},
    {".iff", ImageType::Iff},
    {".tiff", ImageType::Tiff},
    {".jpeg", ImageType::Jpeg},
});

struct Signature {
    std::size_t offset;
    std::string_view bytes;
    ImageType type;
};

constexpr std::size_t photoCDOffset = 0x800;

// Photo CD comes first: its opening sector is filler.
constexpr auto signatures = std::to_array<Signature>({
    {photoCDOffset, "PCD_IPI", ImageType::PhotoCD},
    {0, "\xff\xd8\xff", ImageType::Jpeg},
    {0, "II*\0"sv, ImageType::Tiff},
    {0, "MM\0*"sv, ImageType::Tiff},
    {0, "GIF8", ImageType::Gif},
    {0, "BM", ImageType::Bmp},
    {0, "8BPS", ImageType::Psd},
    {0, "FORM", ImageType::Iff},
    {0, "\xb1\x68\xde\x3a", ImageType::Dcx},
    {0, "\xd7\xcd\xc6\x9a", ImageType::Wmf},
});

} // namespace

std::span<const ImageExtension> GetImageExtensions()
{
    return extensions;
}

std::optional<ImageType> FindTypeByExtension(const std::filesystem::path& path)
{
    const auto found =
        std::ranges::find_if(extensions, [&](const ImageExtension& each) { return HasExtension(path, each.text); });
    return found == extensions.end() ? std::nullopt : std::optional(found->type);
}

std::optional<ImageType> FindType(QIODevice& device, const std::filesystem::path& path)
{
    const std::string head = device.peek(2 * photoCDOffset).toStdString();
    for (const Signature& signature : signatures) {
        if (head.size() > signature.offset &&
            std::string_view(head).substr(signature.offset).starts_with(signature.bytes))
            return signature.type;
    }
    return FindTypeByExtension(path);
}

int GetPeakBytesPerPixel(ImageType type, const ImageInfo& info)
{
    const bool grey = info.bitsPerPixel == 8;
    switch (type) {
    // The library's pixels and the picture made of them, as measured on 24-megapixel files (bench/image_read_bench).
    // The common TIFF layouts, which libtiff decodes directly, take only as many workers as keep within this.
    case ImageType::Tga:
    case ImageType::Tiff:
    case ImageType::Pcx:
    case ImageType::Dcx:
    case ImageType::Wmf:
    case ImageType::PhotoCD: return 8 + 4;
    // The library holds the unpacked rows of the file, their pixel map and the picture that it is drawn into, 25 bytes
    // a pixel at its peak; yet it counts some 29 against its own limit of memory, which stops it from 39 megapixels.
    // This refuses from the header what that limit would stop after seconds of reading.
    case ImageType::Pict: return 28;
    // A palette picture and its colour copy.
    case ImageType::Gif:
    case ImageType::Bmp:
    case ImageType::Dib: return 1 + 4;
    // The channels as stored and the picture made of them.
    case ImageType::Psd:
    case ImageType::Iff: return 5 + 4;
    // The picture, and the coefficients that libjpeg holds while it reads a file of several scans.
    case ImageType::Jpeg: break;
    }
    return (grey ? 1 : 4) + info.decoderBytesPerPixel;
}

std::unique_ptr<Decoder> MakeDecoder(ImageType type, QFile& file, SubImage subImage, ReadingProgress& progress)
{
    switch (type) {
    case ImageType::Gif: return MakeQtDecoder(file, "gif");
    case ImageType::Bmp: return MakeQtDecoder(file, "bmp");
    case ImageType::Dib: return MakeQtDecoder(file, "dib");
    case ImageType::Tiff: return MakeTiffDecoder(file, progress);
    case ImageType::Tga: return MakeMagickDecoder(file, ImageType::Tga, progress);
    case ImageType::Pcx: return MakeMagickDecoder(file, ImageType::Pcx, progress);
    case ImageType::Dcx: return MakeMagickDecoder(file, ImageType::Dcx, progress);
    case ImageType::Wmf: return MakeWmfDecoder(file, progress);
    case ImageType::Pict: return MakeMagickDecoder(file, ImageType::Pict, progress);
    case ImageType::PhotoCD: return MakePhotoCDDecoder(file, subImage, progress);
    case ImageType::Psd: return MakePsdDecoder(file);
    case ImageType::Iff: return MakeIffDecoder(file);
    case ImageType::Jpeg: break;
    }
    return MakeJpegDecoder(file, progress);
}

} // namespace quintor
