#pragma once

// A TIFF file's first directory as libtiff reads it, and the rule that says which reader decodes it.

#include <cstdint>
#include <string_view>

class QFile;
struct tiff;

namespace quintor {

/// What a warning of libtiff, by its module and its text, says of the JPEG strip or tile that it decodes. Its codec
/// passes libjpeg's warnings on word for word, and only the first of each strip; libtiff itself only warns of either
/// kind of missing pixels.
enum class JpegWarning {
    /// Nothing of the pixels, as of a tag that the library does not know.
    None,
    /// That the strip holds less than its pixels: its coded data end before a marker, as in a strip cut short and
    /// closed with an end marker, whose missing part libjpeg makes grey; or its own header claims fewer rows or
    /// columns,
    /// which leaves the rest of the decoded strip as it was before.
    MissingPixels,
    /// That the coded data end with no end marker after them. libjpeg warns alike whether only the end marker is
    /// missing or the data end before the pixels do, and says no more of that strip: `IsWholeJpegChunk` tells them.
    DataEnded,
};

JpegWarning ClassifyJpegWarning(std::string_view module, std::string_view message);

/// While it lives, notes what the warnings of libtiff on this thread say of JPEG strips, of the handles that another
/// library opens without a handler of their own: GraphicsMagick passes on only the last warning of a read, where the
/// one that matters may have come before it.
class JpegWarningWatch {
public:
    JpegWarningWatch();
    ~JpegWarningWatch();
    JpegWarningWatch(const JpegWarningWatch&) = delete;
    JpegWarningWatch& operator=(const JpegWarningWatch&) = delete;

    /// Whether the strips decoded meanwhile held all their pixels, as far as the warnings tell; where they say that the
    /// data of some strip ended, every JPEG strip or tile of the file open on `descriptor` is read again to tell.
    bool SawEveryPixel(int descriptor) const;

private:
    friend struct TiffCallbacks;

    JpegWarningWatch* previous;
    bool missingPixels = false;
    bool dataEnded = false;
};

/// A libtiff handle of its own on an open file. It reads by `pread`, so that the handles of several threads share the
/// descriptor without sharing an offset, and never maps the file, which could shrink while it is read. The library
/// prints nothing: an error that it reports marks the handle failed, and so does the warning that a JPEG strip or tile
/// holds fewer pixels than it should; the warning that its data ended is noted, and other warnings are ignored. Throws
/// `DamagedImage` for a file whose first directory cannot be read.
class TiffHandle {
public:
    explicit TiffHandle(int descriptor);
    ~TiffHandle();
    TiffHandle(const TiffHandle&) = delete;
    TiffHandle& operator=(const TiffHandle&) = delete;

    operator tiff*() const { return handle; }
    /// Whether the library has reported an error since the handle was opened.
    bool HasFailed() const { return failed; }
    /// Whether the library has warned that the data of a JPEG strip or tile ended, since `ForgetDataEnd`.
    bool HasDataEnded() const { return dataEnded; }
    void ForgetDataEnd() { dataEnded = false; }
    std::int64_t GetFileSize() const;

private:
    friend struct TiffCallbacks;

    int descriptor;
    std::uint64_t offset = 0;
    bool failed = false;
    bool dataEnded = false;
    tiff* handle = nullptr;
};

/// Whether the coded data of the JPEG strip or tile `chunk` of the first directory reach as far as its own header
/// claims; the warning of a header that claims fewer pixels than the strip has tells the rest. It is read as a JPEG
/// file of its own, with the tables that the TIFF file may keep apart, by the rule of JPEG files: data that lack only
/// their end marker are whole, data that end before the pixels do are not. Throws `std::bad_alloc`.
bool IsWholeJpegChunk(TiffHandle& tiff, std::uint32_t chunk);

/// How the pixels of the first directory are stored. The fields hold what libtiff reads from the tags, or their
/// defaults; for a common layout the picture is also cut into regions, a strip or a tile of every plane, which are
/// decoded independently.
struct TiffLayout {
    /// Reads the directory once. Throws `DamagedImage` for a common layout whose sizes do not add up. Sets the handle
    /// up to decode that layout: a JPEG-compressed picture of luma and chroma comes out as RGB.
    static TiffLayout Read(TiffHandle& tiff);

    /// 1 to 16 unsigned bits a sample; grey, palette or colour, which a JPEG may store as interleaved luma and chroma;
    /// no compression, the fax codes for one bit, LZW, deflate, PackBits or JPEG. GraphicsMagick reads more, such as
    /// floating-point or CMYK samples, in ways that would show such a picture wrong.
    bool IsBaseline() const;
    /// The layouts of most photographs, which libtiff decodes strip by strip or tile by tile without help: 8 or 16
    /// unsigned bits a sample, and 8 for JPEG; grey with one sample, or RGB with three, which a JPEG may store as luma
    /// and chroma with interleaved samples; no extra samples; no compression, LZW, deflate, PackBits or JPEG, with no
    /// predictor or the horizontal one; samples interleaved or in planes; strips or tiles of at most `maxRegionPixels`,
    /// since each is decoded whole and a stop waits for it.
    bool IsCommon() const;

    bool IsPlanar() const;
    bool IsMinIsWhite() const;
    int Planes() const { return IsPlanar() ? samples : 1; }
    std::int64_t Regions() const { return std::int64_t{across} * down; }

    static constexpr std::int64_t maxRegionPixels = 1 << 22;

    // As the tags of the file give them.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t samples = 1;
    std::uint16_t bits = 1;
    std::uint16_t format = 1;
    std::uint16_t extraSamples = 0;
    std::uint16_t photometric = 0;
    std::uint16_t compression = 1;
    std::uint16_t planarConfig = 1;
    std::uint16_t predictor = 1;
    bool tiled = false;

    // Of a common layout only.
    /// The pixels of a region: a tile, or the width of the picture and the rows of a strip.
    std::uint32_t regionWidth = 0;
    std::uint32_t regionHeight = 0;
    std::uint32_t across = 1;
    std::uint32_t down = 1;
    /// A strip or tile of one plane, decoded, and the most that the file stores for one.
    std::int64_t chunkBytes = 0;
    std::int64_t maxStoredBytes = 0;

private:
    void ReadRegions(TiffHandle& tiff);
    bool HasCommonSamples() const;
};

} // namespace quintor
