#pragma once

// How GraphicsMagick is started, in the program and in the drawer of WMF pictures alike.

#include "imaging/decoders/picture_limits.h"

#include <Magick++/Include.h>

#include <cstdint>

namespace quintor {

/// A pixel of the library's Q16 build: four 16-bit samples.
constexpr std::int64_t libraryBytesPerPixel = 8;

inline MagickPassFail RefuseProgramsAndNetwork(const MagickLib::ConfirmAccessMode mode, const char*,
                                               MagickLib::ExceptionInfo*)
{
    return mode == MagickLib::FileReadConfirmAccessMode || mode == MagickLib::FileWriteConfirmAccessMode;
}

/// Starts the library in this process; call it once. A forced coder still hands embedded text and pictures to other
/// coders, and some of those start programs, which it refuses. The header of a picture is checked against our own
/// limit first; these limits stop a coder that allocates beyond what its header said, at `maxBytes` of pixels. Nothing
/// spills to disk, where a hostile file could fill the user's temporary folder.
inline void StartMagick(std::int64_t maxBytes)
{
    MagickLib::InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, nullptr);
    MagickLib::MagickSetConfirmAccessHandler(RefuseProgramsAndNetwork);
    MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource, maxBytes);
    MagickLib::SetMagickResourceLimit(MagickLib::MapResource, 0);
    MagickLib::SetMagickResourceLimit(MagickLib::DiskResource, 0);
    MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, maxBytes / libraryBytesPerPixel);
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, maxPictureSide);
    MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, maxPictureSide);
}

/// Warnings of data that end early or do not add up; the others, such as a TIFF tag that the library does not know,
/// leave a good picture.
inline bool MeansDamage(MagickLib::ExceptionType severity)
{
    using enum MagickLib::ExceptionType;
    return severity >= MagickLib::ErrorException || severity == CorruptImageWarning || severity == BlobWarning ||
           severity == StreamWarning || severity == CacheWarning || severity == ResourceLimitWarning;
}

/// Beyond the resource limits.
inline bool MeansLackOfMemory(MagickLib::ExceptionType severity)
{
    return severity == MagickLib::ResourceLimitError || severity == MagickLib::ResourceLimitWarning;
}

} // namespace quintor
