/*
 * Opens a TIFF through libtiff on a caller's descriptor, reads how its pixels are stored, and
 * judges whether JPEG strips or tiles hold all their pixels. The callbacks turn libtiff's errors
 * and warnings into flags: on the handle for files opened here, on the thread's current watch for
 * handles without a handler of their own. The layout is read from an open handle; its sample rule
 * is tested first, then its regions are measured, and the flag for failure is checked last. A
 * watch that saw data end opens a second handle and decodes the chunks one by one to settle the
 * question.
 */
#include "imaging/decoders/tiff_layout.h"

#include "imaging/byte_reader.h"
#include "imaging/decoders/decoder.h"
#include "imaging/image_file.h"

#include <QBuffer>

#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

// After the standard headers, which libjpeg's header needs.
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>

namespace quintor {
namespace {

/// libjpeg's own text of a warning, as libtiff passes it on.
std::string GetJpegMessage(int code)
{
    // No decompressor is needed: the standard error manager brings the message table, and
    // formatting reads just the error manager that the bare common struct points to.
    jpeg_error_mgr errors{};
    jpeg_std_error(&errors);
    errors.msg_code = code;
    jpeg_common_struct common{};
    common.err = &errors;
    char text[JMSG_LENGTH_MAX] = {};
    errors.format_message(&common, text);
    return text;
}

/// The warning of libtiff with its module and its text formatted. It is called from C, so nothing may leave it: a
/// warning that cannot be told, for want of memory, counts as one of missing pixels, and the picture is refused.
JpegWarning ClassifyFormatted(const char* module, const char* format, va_list arguments) noexcept
{
    if (module == nullptr || format == nullptr)
        return JpegWarning::None;
    // A longer warning is cut at 511 characters and still terminated, which leaves its opening
    // words intact for a comparison by prefix.
    std::array<char, 512> text{};
    std::vsnprintf(text.data(), text.size(), format, arguments);
    // The first warning with libjpeg's module name builds the strings to compare with, and that
    // allocation may throw.
    try {
        return ClassifyJpegWarning(module, text.data());
    } catch (...) {
        return JpegWarning::MissingPixels;
    }
}

/// Of this thread, for the warnings of handles without a handler of their own.
thread_local JpegWarningWatch* currentWatch = nullptr;

struct NoProgress final : ReadingProgress {
    void Report(std::int64_t, std::int64_t) override {}
};

} // namespace

/// What libtiff calls to read the file and to report.
struct TiffCallbacks {
    // The client pointer is the `this` that the constructor hands to libtiff, both for the file
    // callbacks and for the two message handlers.
    static TiffHandle& Of(thandle_t client) { return *static_cast<TiffHandle*>(client); }

    static tmsize_t Read(thandle_t client, void* data, tmsize_t size)
    {
        TiffHandle& handle = Of(client);
        tmsize_t total = 0;
        // One `pread` may deliver less than was asked for, so reading goes on until the request is
        // filled. An interrupted call is repeated; end of file or another error ends the loop, and
        // libtiff sees the short count.
        while (total < size) {
            const ssize_t count = pread(handle.descriptor, static_cast<char*>(data) + total,
                                        static_cast<std::size_t>(size - total), static_cast<off_t>(handle.offset));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            total += count;
            // The position lives in the handle and moves by the bytes that arrived, so the next
            // read continues there while the descriptor's own offset stays untouched.
            handle.offset += static_cast<std::uint64_t>(count);
        }
        return total;
    }

    static tmsize_t Write(thandle_t, void*, tmsize_t) { return -1; }

    static toff_t Seek(thandle_t client, toff_t offset, int whence)
    {
        TiffHandle& handle = Of(client);
        // The offset type is unsigned, so a step backwards arrives as a huge number and the
        // addition wraps to the right place: from 100, a step of -4 gives 96.
        switch (whence) {
        case SEEK_SET: handle.offset = offset; break;
        case SEEK_CUR: handle.offset += offset; break;
        case SEEK_END: handle.offset = Size(client) + offset; break;
        default: return static_cast<toff_t>(-1);
        }
        return handle.offset;
    }

    static toff_t Size(thandle_t client)
    {
        struct stat status {};
        return fstat(Of(client).descriptor, &status) == 0 ? static_cast<toff_t>(status.st_size) : 0;
    }

    // The descriptor belongs to the caller, so closing the TIFF leaves it open.
    static int Close(thandle_t) { return 0; }
    // Zero says that no mapping is available, and libtiff then uses the read callback.
    static int Map(thandle_t, void**, toff_t*) { return 0; }
    static void Unmap(thandle_t, void*, toff_t) {}

    static int Fail(TIFF*, void* client, const char*, const char*, va_list)
    {
        // Nothing resets this flag, so an error during any later call also stays visible through
        // `HasFailed`.
        Of(client).failed = true;
        // A nonzero result tells libtiff that the message is dealt with, which keeps it from the
        // process-wide handler.
        return 1;
    }
    /// Of a handle of ours, which no other handler then sees.
    static int Warn(TIFF*, void* client, const char* module, const char* format, va_list arguments) noexcept
    {
        // Missing pixels are certain and count as a failure. Ended data may lack no more than the
        // end marker, so that case gets its own flag and the user of the handle decides.
        switch (ClassifyFormatted(module, format, arguments)) {
        case JpegWarning::MissingPixels: Of(client).failed = true; break;
        case JpegWarning::DataEnded: Of(client).dataEnded = true; break;
        case JpegWarning::None: break;
        }
        return 1;
    }

    /// Of any other handle.
    static void WarnOther(thandle_t, const char* module, const char* format, va_list arguments) noexcept
    {
        // The handler serves the whole process, so it also runs on threads that have no watch;
        // their warnings are dropped.
        if (currentWatch == nullptr)
            return;
        switch (ClassifyFormatted(module, format, arguments)) {
        case JpegWarning::MissingPixels: currentWatch->missingPixels = true; break;
        case JpegWarning::DataEnded: currentWatch->dataEnded = true; break;
        case JpegWarning::None: break;
        }
    }
};

JpegWarning ClassifyJpegWarning(std::string_view module, std::string_view message)
{
    if (module == "JPEGLib") {
        // The texts come from the linked libjpeg itself, so the comparison does not depend on a
        // wording copied here. Each is built once, on first use, and may be shared between
        // threads.
        static const std::string hitMarker = GetJpegMessage(JWRN_HIT_MARKER);
        static const std::string endOfFile = GetJpegMessage(JWRN_JPEG_EOF);
        if (message == hitMarker)
            return JpegWarning::MissingPixels;
        return message == endOfFile ? JpegWarning::DataEnded : JpegWarning::None;
    }
    // Compared by its beginning, because the expected and the actual dimensions follow in the
    // text.
    return message.starts_with("Improper JPEG strip/tile size") ? JpegWarning::MissingPixels : JpegWarning::None;
}

// Watches on one thread form a stack. An inner watch takes the warnings while it lives and does
// not pass them to the outer one, so they must be destroyed in reverse order and on the thread
// that made them.
JpegWarningWatch::JpegWarningWatch() : previous(currentWatch)
{
    static std::once_flag installed;
    // The handler is process-wide and stays installed after the watch is gone; with no current
    // watch it merely discards warnings.
    std::call_once(installed, [] { TIFFSetWarningHandlerExt(TiffCallbacks::WarnOther); });
    currentWatch = this;
}

JpegWarningWatch::~JpegWarningWatch()
{
    currentWatch = previous;
}

bool JpegWarningWatch::SawEveryPixel(int descriptor) const
{
    if (missingPixels)
        return false;
    if (!dataEnded)
        return true;
    // This handle has an offset of its own, so the second look does not disturb whoever else reads
    // from the descriptor. Its constructor throws if the directory cannot be read.
    TiffHandle tiff(descriptor);
    std::uint16_t compression = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    // Only JPEG chunks can be examined one by one; for another compression the ended data count as
    // lost pixels.
    if (compression != COMPRESSION_JPEG)
        return false;
    const std::uint32_t chunks = TIFFIsTiled(tiff) != 0 ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    for (std::uint32_t chunk = 0; chunk < chunks; ++chunk) {
        if (!IsWholeJpegChunk(tiff, chunk))
            return false;
    }
    return true;
}

bool IsWholeJpegChunk(TiffHandle& tiff, std::uint32_t chunk)
{
    constexpr std::string_view startOfImage = "\xff\xd8";
    constexpr std::string_view endOfImage = "\xff\xd9";
    std::uint32_t tablesSize = 0;
    const void* tablesData = nullptr;
    const std::string_view tables = TIFFGetField(tiff, TIFFTAG_JPEGTABLES, &tablesSize, &tablesData) != 0
                                        ? std::string_view(static_cast<const char*>(tablesData), tablesSize)
                                        : std::string_view();
    // The tables that the file keeps apart stand between a start and an end of image, as the strip's segments do: the
    // JPEG file is the tables and then the strip's segments, between one start and one end.
    const bool apart = tables.size() >= 4 && tables.starts_with(startOfImage) && tables.ends_with(endOfImage);
    // The byte count comes from the file and may be absurd. Limited to the file size, a claim of 4
    // GB in a 10 KB file allocates 10 KB at most.
    const auto stored = static_cast<tmsize_t>(
        std::min<std::uint64_t>(TIFFGetStrileByteCount(tiff, chunk), static_cast<std::uint64_t>(tiff.GetFileSize())));
    QByteArray bytes;
    // The tables go in without their end marker. With 574 bytes of tables the strip is read in at
    // 572, and after its own two-byte start marker is removed below, its segments follow the
    // tables directly.
    const auto at = static_cast<qsizetype>(apart ? tables.size() - endOfImage.size() : 0);
    bytes.resize(at + stored);
    std::copy_n(tables.data(), at, bytes.data());
    const tmsize_t read = TIFFIsTiled(tiff) ? TIFFReadRawTile(tiff, chunk, bytes.data() + at, stored)
                                            : TIFFReadRawStrip(tiff, chunk, bytes.data() + at, stored);
    // The start marker must be confirmed before two bytes are removed as such. An empty chunk
    // fails here too.
    if (read != stored || !QByteArrayView(bytes).sliced(at).startsWith(startOfImage))
        return false;
    if (apart)
        bytes.remove(at, static_cast<qsizetype>(startOfImage.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    NoProgress progress;
    try {
        const std::unique_ptr<Decoder> decoder = MakeJpegDecoder(buffer, progress);
        const QSize size = decoder->ReadInfo().size;
        // An eighth of the picture takes all of the coded data, and little memory.
        decoder->Decode({std::max(1, size.width() / 8), std::max(1, size.height() / 8)});
        return true;
    } catch (const DamagedImage&) {
        return false;
    }
}

TiffHandle::TiffHandle(int descriptor) : descriptor(descriptor)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr)
        throw std::bad_alloc();
    // The handlers are set before opening, because libtiff reads the first directory while it
    // opens and may already report errors then. They keep `this`, so the object must stay at its
    // address.
    TIFFOpenOptionsSetErrorHandlerExtR(options, TiffCallbacks::Fail, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, TiffCallbacks::Warn, this);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, ImageFile::maxByteSize);
    // The name appears only in the library's messages.
    handle =
        TIFFClientOpenExt("TIFF", "rm", this, TiffCallbacks::Read, TiffCallbacks::Write, TiffCallbacks::Seek,
                          TiffCallbacks::Close, TiffCallbacks::Size, TiffCallbacks::Map, TiffCallbacks::Unmap, options);
    TIFFOpenOptionsFree(options);
    // libtiff can return a handle although it reported an error. The destructor does not run when
    // a constructor throws, so such a handle is closed here.
    if (handle == nullptr || failed) {
        if (handle != nullptr)
            TIFFClose(handle);
        throw DamagedImage{};
    }
}

TiffHandle::~TiffHandle()
{
    TIFFClose(handle);
}

std::int64_t TiffHandle::GetFileSize() const
{
    return static_cast<std::int64_t>(TiffCallbacks::Size(TIFFClientdata(handle)));
}

TiffLayout TiffLayout::Read(TiffHandle& tiff)
{
    TiffLayout layout;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &layout.format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &layout.compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &layout.planarConfig);
    std::uint16_t* extraTypes = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &layout.extraSamples, &extraTypes);
    // Only the codecs that know a predictor can be asked for it.
    if (layout.compression == COMPRESSION_LZW || layout.compression == COMPRESSION_ADOBE_DEFLATE ||
        layout.compression == COMPRESSION_DEFLATE)
        TIFFGetFieldDefaulted(tiff, TIFFTAG_PREDICTOR, &layout.predictor);
    const bool sized = TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &layout.width) != 0 &&
                       TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &layout.height) != 0;
    // Without one, the picture is none that we read.
    if (!sized || TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &layout.photometric) == 0)
        layout.photometric = std::numeric_limits<std::uint16_t>::max();
    layout.tiled = TIFFIsTiled(tiff) != 0;
    // `IsCommon` cannot be asked yet, since it depends on the region sizes that this call fills
    // in.
    if (layout.HasCommonSamples())
        layout.ReadRegions(tiff);
    // Checked last, so that it also covers errors reported while tags and chunk byte counts were
    // read.
    if (tiff.HasFailed())
        throw DamagedImage{};
    return layout;
}

bool TiffLayout::IsBaseline() const
{
    constexpr auto compressions = std::to_array<std::uint16_t>(
        {COMPRESSION_NONE, COMPRESSION_CCITTRLE, COMPRESSION_CCITTFAX3, COMPRESSION_CCITTFAX4, COMPRESSION_LZW,
         COMPRESSION_JPEG, COMPRESSION_ADOBE_DEFLATE, COMPRESSION_PACKBITS, COMPRESSION_DEFLATE});
    // The library garbles luma and chroma that a JPEG stores in planes of their own.
    const bool colours =
        photometric <= PHOTOMETRIC_PALETTE ||
        (photometric == PHOTOMETRIC_YCBCR && compression == COMPRESSION_JPEG && planarConfig == PLANARCONFIG_CONTIG);
    return bits >= 1 && bits <= 16 && format == SAMPLEFORMAT_UINT && colours &&
           std::ranges::find(compressions, compression) != compressions.end();
}

bool TiffLayout::IsCommon() const
{
    // The product is taken in 64 bits. A tile of 2048 by 2048 is exactly at the limit and passes;
    // a strip of 4000 by 1200 does not.
    return HasCommonSamples() && std::int64_t{regionWidth} * regionHeight <= maxRegionPixels;
}

bool TiffLayout::IsPlanar() const
{
    // With a single sample, separate planes and interleaving store the same thing, so that case
    // counts as one plane.
    return planarConfig == PLANARCONFIG_SEPARATE && samples > 1;
}

bool TiffLayout::IsMinIsWhite() const
{
    return photometric == PHOTOMETRIC_MINISWHITE;
}

/// All of the rule for a common layout but the size of its regions.
bool TiffLayout::HasCommonSamples() const
{
    constexpr auto compressions = std::to_array<std::uint16_t>(
        {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE, COMPRESSION_DEFLATE, COMPRESSION_PACKBITS});
    const bool jpeg = compression == COMPRESSION_JPEG;
    const bool depth = bits == 8 || (bits == 16 && !jpeg);
    const bool colours = (photometric <= PHOTOMETRIC_MINISBLACK && samples == 1) ||
                         (photometric == PHOTOMETRIC_RGB && samples == 3) ||
                         (photometric == PHOTOMETRIC_YCBCR && jpeg && samples == 3 && !IsPlanar());
    return IsBaseline() && depth && colours && extraSamples == 0 &&
           (jpeg || std::ranges::find(compressions, compression) != compressions.end()) &&
           predictor <= PREDICTOR_HORIZONTAL && planarConfig <= PLANARCONFIG_SEPARATE;
}

void TiffLayout::ReadRegions(TiffHandle& tiff)
{
    if (width == 0 || height == 0 || std::max(width, height) > maxPictureSide)
        throw DamagedImage{};
    // This must come before the chunk sizes are asked for, which depend on it: 16 by 16 pixels of
    // 8 bits take 768 bytes as RGB, but 384 as luma and chroma halved in both directions.
    if (photometric == PHOTOMETRIC_YCBCR && TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB) == 0)
        throw DamagedImage{};
    if (tiled) {
        if (TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &regionWidth) == 0 ||
            TIFFGetField(tiff, TIFFTAG_TILELENGTH, &regionHeight) == 0 || regionWidth == 0 || regionHeight == 0 ||
            std::max(regionWidth, regionHeight) > maxPictureSide)
            throw DamagedImage{};
        chunkBytes = TIFFTileSize64(tiff);
    } else {
        std::uint32_t rows = 0;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rows);
        regionWidth = width;
        // Without the tag libtiff gives the largest 32-bit number, meaning one strip for the whole
        // picture, which is cut to the height. The lower bound keeps the division below from
        // dividing by zero.
        regionHeight = std::clamp<std::uint32_t>(rows, 1, height);
        chunkBytes = TIFFVStripSize64(tiff, regionHeight);
    }
    // Rounded up, so that a partly filled region at the edge counts: a width of 1000 in tiles of
    // 256 gives 4 across.
    across = (width + regionWidth - 1) / regionWidth;
    down = (height + regionHeight - 1) / regionHeight;
    const std::uint32_t chunks = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    // The file must have one chunk for each region and plane: 4 across and 3 down make 12, or 36
    // for RGB in separate planes. A size of zero is how libtiff reports one that it cannot
    // compute.
    if (chunkBytes <= 0 || chunks != Regions() * Planes())
        throw DamagedImage{};
    // The samples have passed by now, so this turns away just the regions that are too large;
    // their `maxStoredBytes` stays 0.
    if (!IsCommon())
        return;
    const std::int64_t fileSize = tiff.GetFileSize();
    // Each count is first limited to what a signed number holds, lest the cast make it negative,
    // and then to the file size, so a false count cannot push the maximum beyond the file.
    for (std::uint32_t chunk = 0; chunk < chunks; ++chunk)
        maxStoredBytes = std::max(maxStoredBytes, std::min(fileSize, static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                                         TIFFGetStrileByteCount(tiff, chunk),
                                                                         std::numeric_limits<std::int64_t>::max()))));
}

} // namespace quintor
