// The common TIFF layouts, decoded by libtiff on several threads at once; GraphicsMagick reads the others.

#include "core/processors.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders/decoder.h"
#include "imaging/decoders/image_type.h"
#include "imaging/decoders/samples.h"
#include "imaging/decoders/tiff_layout.h"

#include <QFile>

#include <tiffio.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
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
/// What a libtiff handle holds for each strip or tile: its offset and byte count.
constexpr std::int64_t bytesPerChunkEntry = 16;

/// What a worker holds: its own handle, and a decoded and a stored strip or tile of each plane, and of a JPEG strip
/// or tile whose data end without an end marker the copy that is read again to tell whether it is whole.
std::int64_t GetBytesPerWorker(const TiffLayout& layout)
{
    const std::int64_t copy = layout.compression == COMPRESSION_JPEG ? layout.maxStoredBytes : 0;
    return layout.Planes() * (layout.chunkBytes + layout.maxStoredBytes) + copy +
           layout.Regions() * layout.Planes() * bytesPerChunkEntry;
}

/// Pixels in storage of their own type, rows of whole 32-bit words as a `QImage` wants them, which the picture that
/// `Release` makes frees. The storage is left as the system gives it, so that a picture whose data turn out to be
/// missing costs no memory beyond what was decoded.
template <typename Pixel>
class PixelRows {
public:
    PixelRows(std::uint32_t width, std::uint32_t height)
        : width(width), height(height), stride((width * sizeof(Pixel) + 3) / 4 * 4 / sizeof(Pixel)),
          pixels(std::make_unique_for_overwrite<Pixel[]>(std::size_t{stride} * height))
    {}

    Pixel* Row(std::uint32_t y) { return pixels.get() + std::size_t{stride} * y; }
    const Pixel* Row(std::uint32_t y) const { return pixels.get() + std::size_t{stride} * y; }

    QImage Release(QImage::Format format) &&
    {
        for (std::uint32_t y = 0; y < height; ++y)
            std::fill(Row(y) + width, Row(y) + stride, Pixel{});
        const auto free = [](void* owned) { const std::unique_ptr<Pixel[]> owner(static_cast<Pixel*>(owned)); };
        // A QImage takes any storage as bytes.
        auto* bytes = reinterpret_cast<uchar*>(pixels.get());
        QImage picture(bytes, static_cast<int>(width), static_cast<int>(height),
                       static_cast<qsizetype>(stride * sizeof(Pixel)), format, free, pixels.get());
        if (picture.isNull())
            throw std::bad_alloc();
        pixels.release();
        return picture;
    }

private:
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t stride;
    std::unique_ptr<Pixel[]> pixels;
};

/// The picture that the workers fill: a byte a pixel for grey, four for colour.
struct Picture {
    explicit Picture(const TiffLayout& layout)
    {
        if (layout.samples == 1)
            grey.emplace(layout.width, layout.height);
        else
            colour.emplace(layout.width, layout.height);
    }

    std::optional<PixelRows<uchar>> grey;
    std::optional<PixelRows<QRgb>> colour;
};

/// Decodes regions, taken in turn from a counter that several workers may share, into the picture. The samples of the
/// file are of type `Sample`.
template <typename Sample>
class Worker {
public:
    Worker(int descriptor, const TiffLayout& layout, Picture& picture)
        : tiff(descriptor), layout(layout), picture(picture)
    {
        // The file must still be read as the first handle read it.
        const TiffLayout own = TiffLayout::Read(tiff);
        if (!own.IsCommon() || own.chunkBytes != layout.chunkBytes || own.Regions() != layout.Regions())
            throw DamagedImage{};
        const auto length = static_cast<std::size_t>(layout.chunkBytes) / sizeof(Sample);
        for (int plane = 0; plane < layout.Planes(); ++plane)
            buffers.emplace_back(length);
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
            Sample* buffer = buffers[static_cast<std::size_t>(plane)].data();
            const std::uint32_t chunk =
                layout.tiled ? TIFFComputeTile(tiff, x, y, 0, sample) : TIFFComputeStrip(tiff, y, sample);
            tiff.ForgetDataEnd();
            const tmsize_t read = layout.tiled ? TIFFReadEncodedTile(tiff, chunk, buffer, layout.chunkBytes)
                                               : TIFFReadEncodedStrip(tiff, chunk, buffer, layout.chunkBytes);
            const tmsize_t expected = layout.tiled ? layout.chunkBytes : TIFFVStripSize64(tiff, rows);
            if (read != expected || tiff.HasFailed())
                throw DamagedImage{};
            if (tiff.HasDataEnded() && !IsWholeJpegChunk(tiff, chunk))
                throw DamagedImage{};
        }
        const std::size_t rowLength = std::size_t{layout.regionWidth} * (layout.IsPlanar() ? 1 : layout.samples);
        for (std::uint32_t row = 0; row < rows; ++row) {
            if (picture.grey)
                ConvertGrey(buffers.front().data() + row * rowLength, picture.grey->Row(y + row) + x, columns);
            else
                ConvertColour(row * rowLength, picture.colour->Row(y + row) + x, columns);
        }
    }

    void ConvertGrey(const Sample* grey, uchar* line, std::uint32_t columns) const
    {
        const Sample top = layout.IsMinIsWhite() ? static_cast<Sample>(~Sample{0}) : 0;
        for (std::uint32_t column = 0; column < columns; ++column)
            line[column] = ToByte(static_cast<Sample>(top ^ grey[column]));
    }

    void ConvertColour(std::size_t start, QRgb* pixels, std::uint32_t columns)
    {
        bool differs = false;
        if (layout.IsPlanar()) {
            const Sample* red = buffers[0].data() + start;
            const Sample* green = buffers[1].data() + start;
            const Sample* blue = buffers[2].data() + start;
            for (std::uint32_t column = 0; column < columns; ++column) {
                differs |= red[column] != green[column] || green[column] != blue[column];
                pixels[column] = qRgb(ToByte(red[column]), ToByte(green[column]), ToByte(blue[column]));
            }
        } else {
            const Sample* samples = buffers[0].data() + start;
            for (std::uint32_t column = 0; column < columns; ++column, samples += 3) {
                differs |= samples[0] != samples[1] || samples[1] != samples[2];
                pixels[column] = qRgb(ToByte(samples[0]), ToByte(samples[1]), ToByte(samples[2]));
            }
        }
        colour = colour || differs;
    }

    TiffHandle tiff;
    const TiffLayout& layout;
    Picture& picture;
    std::vector<std::vector<Sample>> buffers;
    bool colour = false;
};

/// Opens a worker for the samples of the layout and runs it; answers whether it found colour.
bool RunWorker(int descriptor, const TiffLayout& layout, Picture& picture, std::atomic<std::int64_t>& next,
               const std::atomic<bool>& stop, const std::function<void()>& done)
{
    const auto run = [&](auto&& worker) {
        worker.Run(next, stop, done);
        return worker.FoundColour();
    };
    if (layout.bits == 8)
        return run(Worker<std::uint8_t>(descriptor, layout, picture));
    return run(Worker<std::uint16_t>(descriptor, layout, picture));
}

/// The regions are decoded by workers of their own, each on its own libtiff handle of the shared descriptor; the
/// calling thread only steps the progress as they finish, and on a stop makes them quit at their next region.
class TiffDecoder final : public Decoder {
public:
    TiffDecoder(QFile& file, ReadingProgress& progress, const TiffLayout& layout, unsigned workers, ThreadStarter start)
        : file(file), progress(progress), layout(layout), workers(workers), start(std::move(start))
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
        Picture picture(layout);
        const bool colour = workers == 1 ? DecodeHere(picture) : DecodeInWorkers(picture);
        if (picture.grey)
            return std::move(*picture.grey).Release(QImage::Format_Grayscale8);
        if (colour)
            return std::move(*picture.colour).Release(QImage::Format_RGB32);
        return Grey(*picture.colour);
    }

private:
    /// Answers whether the picture has colour.
    bool DecodeHere(Picture& picture)
    {
        std::atomic<std::int64_t> next = 0;
        std::int64_t done = 0;
        return RunWorker(file.handle(), layout, picture, next, std::atomic<bool>(false),
                         [&] { progress.Report(++done, layout.Regions()); });
    }

    bool DecodeInWorkers(Picture& picture)
    {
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
                const auto finished = [&] {
                    const std::scoped_lock lock(mutex);
                    ++done;
                    changed.notify_one();
                };
                if (RunWorker(descriptor, layout, picture, next, stop, finished))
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
                    threads.push_back(start(work));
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
    QImage Grey(const PixelRows<QRgb>& colour) const
    {
        PixelRows<uchar> grey(layout.width, layout.height);
        for (std::uint32_t row = 0; row < layout.height; ++row) {
            const QRgb* pixels = colour.Row(row);
            uchar* line = grey.Row(row);
            for (std::uint32_t column = 0; column < layout.width; ++column)
                line[column] = static_cast<uchar>(qRed(pixels[column]));
        }
        return std::move(grey).Release(QImage::Format_Grayscale8);
    }

    QFile& file;
    ReadingProgress& progress;
    TiffLayout layout;
    unsigned workers;
    ThreadStarter start;
};

/// As many as the process may use processors, up to `maxWorkers` and the regions, and one for a small picture; fewer
/// when the strips or tiles are so large that the workers would hold more than the budget of the type allows beside the
/// picture. None when even one would.
unsigned CountWorkers(const TiffLayout& layout)
{
    const std::int64_t pixels = std::int64_t{layout.width} * layout.height;
    ImageInfo info;
    info.bitsPerPixel = layout.samples == 1 ? 8 : 24;
    // The picture, and at the end the grey copy of a colour picture that has none.
    const std::int64_t pictureBytes = pixels * (layout.samples == 1 ? 1 : 5);
    const std::int64_t spare = pixels * GetPeakBytesPerPixel(ImageType::Tiff, info) - pictureBytes;
    const std::int64_t affordable = spare / GetBytesPerWorker(layout);
    const std::int64_t cores = std::clamp(CountUsableProcessors(), 1U, maxWorkers);
    const std::int64_t wanted = std::min({pixels < minPixelsForWorkers ? 1 : cores, layout.Regions(), affordable});
    return static_cast<unsigned>(std::max<std::int64_t>(wanted, 0));
}

} // namespace

std::jthread StartThread(std::function<void()> work)
{
    return std::jthread(std::move(work));
}

std::unique_ptr<Decoder> MakeTiffDecoder(QFile& file, ReadingProgress& progress, const ThreadStarter& start)
{
    TiffLayout layout;
    {
        TiffHandle tiff(file.handle());
        layout = TiffLayout::Read(tiff);
    }
    if (!layout.IsBaseline())
        throw DamagedImage{};
    if (layout.IsCommon()) {
        if (const unsigned workers = CountWorkers(layout); workers > 0)
            return std::make_unique<TiffDecoder>(file, progress, layout, workers, start);
    }
    return MakeMagickDecoder(file, ImageType::Tiff, progress);
}

} // namespace quintor
