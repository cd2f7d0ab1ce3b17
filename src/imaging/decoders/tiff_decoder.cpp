// The common TIFF layouts, decoded by libtiff on several threads at once; GraphicsMagick reads the others.

#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders/decoder.h"
#include "imaging/decoders/image_type.h"
#include "imaging/decoders/tiff_layout.h"

#include <QFile>

#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace quintor {
namespace {

/// Below this many pixels the calling thread reads the picture alone.
constexpr std::int64_t minPixelsForWorkers = 1 << 20;
constexpr unsigned maxWorkers = 8;
/// A strip or tile is decoded whole, and a stop waits for it: a file of larger ones is left to GraphicsMagick.
constexpr std::int64_t maxRegionPixels = 1 << 22;
/// What a libtiff handle holds for each strip or tile: its offset and byte count.
constexpr std::int64_t bytesPerChunkEntry = 16;

/// A libtiff handle of its own on the open file. It reads by `pread`, so that the handles of several threads share
/// the descriptor without sharing an offset, and never maps the file, which could shrink while it is read. The library
/// prints nothing: an error it reports marks the handle failed, a warning is ignored.
class Handle {
public:
    explicit Handle(int descriptor) : descriptor(descriptor)
    {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        if (options == nullptr)
            throw std::bad_alloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, Fail, this);
        TIFFOpenOptionsSetWarningHandlerExtR(options, Ignore, nullptr);
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, ImageFile::maxByteSize);
        // The name appears only in the library's messages.
        tiff = TIFFClientOpenExt("TIFF", "rm", this, Read, Write, Seek, Close, Size, Map, Unmap, options);
        TIFFOpenOptionsFree(options);
        if (tiff == nullptr || failed) {
            if (tiff != nullptr)
                TIFFClose(tiff);
            throw DamagedImage{};
        }
    }
    ~Handle() { TIFFClose(tiff); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    TIFF* operator->() const { return tiff; }
    operator TIFF*() const { return tiff; }
    /// Whether the library has reported an error since the handle was opened.
    bool HasFailed() const { return failed; }

private:
    static Handle& Of(thandle_t client) { return *static_cast<Handle*>(client); }

    static tmsize_t Read(thandle_t client, void* data, tmsize_t size)
    {
        Handle& handle = Of(client);
        tmsize_t total = 0;
        while (total < size) {
            const ssize_t count = pread(handle.descriptor, static_cast<char*>(data) + total,
                                        static_cast<std::size_t>(size - total), static_cast<off_t>(handle.offset));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            total += count;
            handle.offset += static_cast<std::uint64_t>(count);
        }
        return total;
    }

    static tmsize_t Write(thandle_t, void*, tmsize_t) { return -1; }

    static toff_t Seek(thandle_t client, toff_t offset, int whence)
    {
        Handle& handle = Of(client);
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

    static int Close(thandle_t) { return 0; }
    static int Map(thandle_t, void**, toff_t*) { return 0; }
    static void Unmap(thandle_t, void*, toff_t) {}

    static int Fail(TIFF*, void* client, const char*, const char*, va_list)
    {
        Of(client).failed = true;
        return 1;
    }
    static int Ignore(TIFF*, void*, const char*, const char*, va_list) { return 1; }

    int descriptor;
    std::uint64_t offset = 0;
    bool failed = false;
    TIFF* tiff = nullptr;
};

/// How the pixels of the first directory are stored, as libtiff reads it. The picture is cut into regions, a strip
/// or a tile of every plane, which are decoded independently.
struct Layout {
    // As the tags of the file give them.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t samples = 1;
    std::uint16_t bits = 8;
    std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    std::uint16_t planarConfig = PLANARCONFIG_CONTIG;
    bool tiled = false;
    /// The pixels of a region: a tile, or the width of the picture and the rows of a strip.
    std::uint32_t regionWidth = 0;
    std::uint32_t regionHeight = 0;
    std::uint32_t across = 1;
    std::uint32_t down = 1;
    /// A strip or tile of one plane, decoded, and the most that the file stores for one.
    std::int64_t chunkBytes = 0;
    std::int64_t maxStoredBytes = 0;

    bool IsPlanar() const { return planarConfig == PLANARCONFIG_SEPARATE && samples > 1; }
    bool IsMinIsWhite() const { return photometric == PHOTOMETRIC_MINISWHITE; }
    int Planes() const { return IsPlanar() ? samples : 1; }
    std::int64_t Regions() const { return std::int64_t{across} * down; }
    /// What a worker holds: its own handle, and a decoded and a stored strip or tile of each plane.
    std::int64_t BytesPerWorker() const
    {
        return Planes() * (chunkBytes + maxStoredBytes) + Regions() * Planes() * bytesPerChunkEntry;
    }
};

/// Nothing when libtiff sees a layout that only GraphicsMagick reads.
std::optional<Layout> ReadLayout(const Handle& tiff)
{
    Layout layout;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &layout.width) ||
        !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &layout.height) ||
        !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &layout.photometric))
        throw DamagedImage{};
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &layout.planarConfig);
    std::uint16_t format = SAMPLEFORMAT_UINT;
    std::uint16_t compression = COMPRESSION_NONE;
    std::uint16_t extraCount = 0;
    std::uint16_t* extraTypes = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes);
    std::uint16_t predictor = PREDICTOR_NONE;
    if (compression == COMPRESSION_LZW || compression == COMPRESSION_ADOBE_DEFLATE ||
        compression == COMPRESSION_DEFLATE)
        TIFFGetFieldDefaulted(tiff, TIFFTAG_PREDICTOR, &predictor);
    const bool colours = (layout.photometric <= PHOTOMETRIC_MINISBLACK && layout.samples == 1) ||
                         (layout.photometric == PHOTOMETRIC_RGB && layout.samples == 3);
    const bool compressions = compression == COMPRESSION_NONE || compression == COMPRESSION_LZW ||
                              compression == COMPRESSION_ADOBE_DEFLATE || compression == COMPRESSION_DEFLATE ||
                              compression == COMPRESSION_PACKBITS;
    if (!colours || !compressions || (layout.bits != 8 && layout.bits != 16) || format != SAMPLEFORMAT_UINT ||
        extraCount != 0 || predictor > PREDICTOR_HORIZONTAL)
        return std::nullopt;
    if (layout.width == 0 || layout.height == 0 || std::max(layout.width, layout.height) > maxPictureSide)
        throw DamagedImage{};
    layout.tiled = TIFFIsTiled(tiff) != 0;
    if (layout.tiled) {
        if (!TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &layout.regionWidth) ||
            !TIFFGetField(tiff, TIFFTAG_TILELENGTH, &layout.regionHeight) || layout.regionWidth == 0 ||
            layout.regionHeight == 0 || std::max(layout.regionWidth, layout.regionHeight) > maxPictureSide)
            throw DamagedImage{};
        layout.chunkBytes = TIFFTileSize64(tiff);
    } else {
        std::uint32_t rows = 0;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rows);
        layout.regionWidth = layout.width;
        layout.regionHeight = std::clamp<std::uint32_t>(rows, 1, layout.height);
        layout.chunkBytes = TIFFVStripSize64(tiff, layout.regionHeight);
    }
    layout.across = (layout.width + layout.regionWidth - 1) / layout.regionWidth;
    layout.down = (layout.height + layout.regionHeight - 1) / layout.regionHeight;
    const std::uint32_t chunks = layout.tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    if (layout.chunkBytes <= 0 || chunks != layout.Regions() * layout.Planes())
        throw DamagedImage{};
    if (std::int64_t{layout.regionWidth} * layout.regionHeight > maxRegionPixels)
        return std::nullopt;
    const std::int64_t fileSize = static_cast<std::int64_t>(TIFFGetSizeProc(tiff)(TIFFClientdata(tiff)));
    for (std::uint32_t chunk = 0; chunk < chunks; ++chunk)
        layout.maxStoredBytes = std::max(
            layout.maxStoredBytes,
            std::min(fileSize, static_cast<std::int64_t>(std::min<std::uint64_t>(
                                   TIFFGetStrileByteCount(tiff, chunk), std::numeric_limits<std::int64_t>::max()))));
    if (tiff.HasFailed())
        throw DamagedImage{};
    return layout;
}

/// A sample of 16 bits rounded to 8, as GraphicsMagick rounds it; one of 8 bits stays as it is.
template <typename Sample>
constexpr uchar ToByte(Sample sample)
{
    if constexpr (sizeof(Sample) == 1)
        return sample;
    else
        return static_cast<uchar>((sample + 128U) / 257U);
}

/// Decodes regions, taken in turn from a counter that several workers may share, into the picture.
class Worker {
public:
    /// `picture` is the first row of the picture, whose rows are `stride` bytes apart. (Only the calling thread may
    /// ask a shared `QImage` for its rows.)
    Worker(int descriptor, const Layout& layout, uchar* picture, qsizetype stride)
        : tiff(descriptor), layout(layout), picture(picture), stride(stride)
    {
        // The file must still be read as the first handle read it.
        const std::optional<Layout> own = ReadLayout(tiff);
        if (!own || own->chunkBytes != layout.chunkBytes || own->Regions() != layout.Regions())
            throw DamagedImage{};
        for (int plane = 0; plane < layout.Planes(); ++plane)
            buffers.emplace_back(static_cast<std::size_t>(layout.chunkBytes));
    }

    /// Until `next` passes the last region or `stop` is set. Calls `done` after each region. Throws `DamagedImage`
    /// for a strip or tile that cannot be decoded whole.
    void Run(std::atomic<std::int64_t>& next, const std::atomic<bool>& stop, const std::function<void()>& done)
    {
        for (std::int64_t region = next++; region < layout.Regions() && !stop; region = next++) {
            Decode(region);
            done();
        }
    }

    /// Whether a pixel of the regions decoded had samples that differ, as opposed to being grey.
    bool FoundColour() const { return colour; }

private:
    void Decode(std::int64_t region)
    {
        const auto x = static_cast<std::uint32_t>(region % layout.across) * layout.regionWidth;
        const auto y = static_cast<std::uint32_t>(region / layout.across) * layout.regionHeight;
        const std::uint32_t columns = std::min(layout.regionWidth, layout.width - x);
        const std::uint32_t rows = std::min(layout.regionHeight, layout.height - y);
        for (int plane = 0; plane < layout.Planes(); ++plane) {
            const auto sample = static_cast<std::uint16_t>(plane);
            void* buffer = buffers[static_cast<std::size_t>(plane)].data();
            const tmsize_t read =
                layout.tiled
                    ? TIFFReadEncodedTile(tiff, TIFFComputeTile(tiff, x, y, 0, sample), buffer, layout.chunkBytes)
                    : TIFFReadEncodedStrip(tiff, TIFFComputeStrip(tiff, y, sample), buffer, layout.chunkBytes);
            const tmsize_t expected = layout.tiled ? layout.chunkBytes : TIFFVStripSize64(tiff, rows);
            if (read != expected || tiff.HasFailed())
                throw DamagedImage{};
        }
        if (layout.bits == 8)
            Convert<std::uint8_t>(x, y, columns, rows);
        else
            Convert<std::uint16_t>(x, y, columns, rows);
    }

    template <typename Sample>
    void Convert(std::uint32_t x, std::uint32_t y, std::uint32_t columns, std::uint32_t rows)
    {
        const auto plane = [&](int index) {
            return reinterpret_cast<const Sample*>(buffers[static_cast<std::size_t>(index)].data());
        };
        const std::size_t rowLength = std::size_t{layout.regionWidth} * (layout.IsPlanar() ? 1 : layout.samples);
        for (std::uint32_t row = 0; row < rows; ++row) {
            uchar* line = picture + static_cast<qsizetype>(y + row) * stride + (layout.samples == 1 ? x : 4 * x);
            if (layout.samples == 1) {
                const Sample* grey = plane(0) + row * rowLength;
                const Sample top = layout.IsMinIsWhite() ? static_cast<Sample>(~Sample{0}) : 0;
                for (std::uint32_t column = 0; column < columns; ++column)
                    line[column] = ToByte(static_cast<Sample>(top ^ grey[column]));
                continue;
            }
            auto* pixels = reinterpret_cast<QRgb*>(line);
            bool differs = false;
            if (layout.IsPlanar()) {
                const Sample* red = plane(0) + row * rowLength;
                const Sample* green = plane(1) + row * rowLength;
                const Sample* blue = plane(2) + row * rowLength;
                for (std::uint32_t column = 0; column < columns; ++column) {
                    differs |= red[column] != green[column] || green[column] != blue[column];
                    pixels[column] = qRgb(ToByte(red[column]), ToByte(green[column]), ToByte(blue[column]));
                }
            } else {
                const Sample* samples = plane(0) + row * rowLength;
                for (std::uint32_t column = 0; column < columns; ++column, samples += 3) {
                    differs |= samples[0] != samples[1] || samples[1] != samples[2];
                    pixels[column] = qRgb(ToByte(samples[0]), ToByte(samples[1]), ToByte(samples[2]));
                }
            }
            colour = colour || differs;
        }
    }

    Handle tiff;
    const Layout& layout;
    uchar* picture;
    qsizetype stride;
    std::vector<std::vector<std::byte>> buffers;
    bool colour = false;
};

/// The regions are decoded by workers of their own; the calling thread only steps the progress as they finish, and
/// on a stop makes them quit at their next region.
class TiffDecoder final : public Decoder {
public:
    TiffDecoder(QFile& file, ReadingProgress& progress, const Layout& layout, unsigned workers)
        : file(file), progress(progress), layout(layout), workers(workers)
    {}

    ImageInfo ReadInfo() override
    {
        ImageInfo info;
        info.size = QSize(static_cast<int>(layout.width), static_cast<int>(layout.height));
        info.bitsPerPixel = layout.samples == 1 ? 8 : 24;
        return info;
    }

    QImage Decode(QSize) override
    {
        QImage picture = Allocated(QImage(static_cast<int>(layout.width), static_cast<int>(layout.height),
                                          layout.samples == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32));
        const bool colour = workers == 1 ? DecodeHere(picture) : DecodeInWorkers(picture);
        return layout.samples == 1 || colour ? picture : Grey(picture);
    }

private:
    /// Answers whether the picture has colour.
    bool DecodeHere(QImage& picture)
    {
        uchar* const rows = picture.bits();
        const qsizetype stride = picture.bytesPerLine();
        Worker worker(file.handle(), layout, rows, stride);
        std::atomic<std::int64_t> next = 0;
        std::int64_t done = 0;
        worker.Run(next, std::atomic<bool>(false), [&] { progress.Report(++done, layout.Regions()); });
        return worker.FoundColour();
    }

    bool DecodeInWorkers(QImage& picture)
    {
        uchar* const rows = picture.bits();
        const qsizetype stride = picture.bytesPerLine();
        const int descriptor = file.handle();
        std::atomic<std::int64_t> next = 0;
        std::atomic<bool> stop = false;
        std::atomic<bool> colour = false;
        std::mutex mutex;
        std::condition_variable changed;
        std::int64_t done = 0;
        unsigned running = workers;
        std::exception_ptr failure;
        const auto work = [&] {
            try {
                Worker worker(descriptor, layout, rows, stride);
                worker.Run(next, stop, [&] {
                    const std::scoped_lock lock(mutex);
                    ++done;
                    changed.notify_one();
                });
                if (worker.FoundColour())
                    colour = true;
            } catch (...) {
                stop = true;
                const std::scoped_lock lock(mutex);
                if (!failure)
                    failure = std::current_exception();
            }
            const std::scoped_lock lock(mutex);
            --running;
            changed.notify_one();
        };
        std::vector<std::jthread> threads;
        std::exception_ptr interruption;
        try {
            for (unsigned index = 0; index < workers; ++index) {
                try {
                    threads.emplace_back(work);
                } catch (const std::system_error&) {
                    // The system starts no more threads: those that did start share the regions.
                    const std::scoped_lock lock(mutex);
                    running -= workers - index;
                    break;
                }
            }
            if (threads.empty())
                return DecodeHere(picture);
            std::int64_t reported = 0;
            std::unique_lock lock(mutex);
            while (running > 0) {
                changed.wait(lock, [&] { return done != reported || running == 0; });
                reported = done;
                lock.unlock();
                progress.Report(reported, layout.Regions());
                lock.lock();
            }
        } catch (...) {
            stop = true;
            interruption = std::current_exception();
        }
        threads.clear();
        if (interruption)
            std::rethrow_exception(interruption);
        if (failure)
            std::rethrow_exception(failure);
        return colour;
    }

    /// GraphicsMagick gives a colour picture whose samples are all alike as grey, and so does this reader.
    static QImage Grey(const QImage& picture)
    {
        QImage grey = Allocated(QImage(picture.size(), QImage::Format_Grayscale8));
        for (int row = 0; row < picture.height(); ++row) {
            const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
            uchar* line = grey.scanLine(row);
            for (int column = 0; column < picture.width(); ++column)
                line[column] = static_cast<uchar>(qRed(pixels[column]));
        }
        return grey;
    }

    QFile& file;
    ReadingProgress& progress;
    Layout layout;
    unsigned workers;
};

/// As many as the machine has cores, up to `maxWorkers` and the regions, and one for a small picture; fewer when the
/// strips or tiles are so large that the workers would hold more than the budget of the type allows beside the
/// picture. None when even one would.
unsigned CountWorkers(const Layout& layout)
{
    const std::int64_t pixels = std::int64_t{layout.width} * layout.height;
    ImageInfo info;
    info.bitsPerPixel = layout.samples == 1 ? 8 : 24;
    // The picture, and at the end the grey copy of a colour picture that has none.
    const std::int64_t pictureBytes = pixels * (layout.samples == 1 ? 1 : 5);
    const std::int64_t spare = pixels * GetPeakBytesPerPixel(ImageType::Tiff, info) - pictureBytes;
    const std::int64_t affordable = spare / layout.BytesPerWorker();
    const std::int64_t cores = std::clamp(std::thread::hardware_concurrency(), 1U, maxWorkers);
    const std::int64_t wanted = std::min({pixels < minPixelsForWorkers ? 1 : cores, layout.Regions(), affordable});
    return static_cast<unsigned>(std::max<std::int64_t>(wanted, 0));
}

} // namespace

std::unique_ptr<Decoder> MakeTiffDecoder(QFile& file, ReadingProgress& progress)
{
    if (TiffLayout(file).IsCommon()) {
        const Handle tiff(file.handle());
        if (const std::optional<Layout> layout = ReadLayout(tiff)) {
            if (const unsigned workers = CountWorkers(*layout); workers > 0)
                return std::make_unique<TiffDecoder>(file, progress, *layout, workers);
        }
    }
    return MakeMagickDecoder(file, ImageType::Tiff, progress);
}

} // namespace quintor
