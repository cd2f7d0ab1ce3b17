#pragma once

#include "imaging/decoders/decoder.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace quintor {

struct ImageExtension {
    /// In lower case, with its dot.
    std::string_view text;
    ImageType type;
};

std::span<const ImageExtension> GetImageExtensions();
std::optional<ImageType> FindTypeByExtension(const std::filesystem::path& path);
/// By the signature at the start of the device, and by the extension when there is none: some types have no signature.
std::optional<ImageType> FindType(QIODevice& device, const std::filesystem::path& path);

/// What the decoder of that type holds at its peak, counting the pictures that `ImageFile::Load` makes of it, for each
/// pixel that the header announces.
int GetPeakBytesPerPixel(ImageType type, const ImageInfo& info);

/// `progress` steps the "Read File" stage for a library that reads the file by itself.
std::unique_ptr<Decoder> MakeDecoder(ImageType type, QFile& file, SubImage subImage, ReadingProgress& progress);

} // namespace quintor
