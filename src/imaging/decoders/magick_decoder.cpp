#include "core/errors.h"
#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders/decoder.h"
#include "imaging/decoders/image_type.h"

#include <Magick++/Include.h>
#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <mutex>
#include <string>

namespace quintor {
namespace {

/// A pixel of the library's Q16 build: four 16-bit samples.
constexpr std::int64_t libraryBytesPerPixel = 8;
/// A width or height beyond this is no photograph.
constexpr std::int64_t maxSide = 1 << 18;
/// WMF sizes are counted at this many dots an inch.
constexpr double wmfDensity = 72.0;

MagickPassFail RefuseProgramsAndNetwork(const MagickLib::ConfirmAccessMode mode, const char*, MagickLib::ExceptionInfo*)
{
    return mode == MagickLib::FileReadConfirmAccessMode || mode == MagickLib::FileWriteConfirmAccessMode;
}

/// The reading in progress on this thread, told of the rows as the library reads them.
class Monitor;
thread_local Monitor* currentMonitor = nullptr;

class Monitor {
public:
    explicit Monitor(ReadingProgress& progress) : progress(progress), previous(currentMonitor)
    {
        currentMonitor = this;
    }
    ~Monitor() { currentMonitor = previous; }
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    /// False once the user has quit, which makes the library stop reading.
    bool Report(std::int64_t done, std::int64_t total) noexcept
    {
        if (interruption)
            return false;
        try {
            progress.Report(done, total);
        } catch (...) {
            interruption = std::current_exception();
        }
        return !interruption;
    }

    void RethrowInterruption() const
    {
        if (interruption)
            std::rethrow_exception(interruption);
    }

private:
    ReadingProgress& progress;
    Monitor* previous;
    std::exception_ptr interruption;
};

MagickPassFail ReportRows(const char*, const MagickLib::magick_int64_t done, const MagickLib::magick_uint64_t total,
                          MagickLib::ExceptionInfo*)
{
    if (currentMonitor == nullptr || total == 0)
        return MagickPass;
    return currentMonitor->Report(done,
                                  static_cast<std::int64_t>(std::min<MagickLib::magick_uint64_t>(total, INT64_MAX)))
               ? MagickPass
               : MagickFail;
}

void StartLibrary()
{
    static std::once_flag started;
    std::call_once(started, [] {
        MagickLib::InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, nullptr);
        // A forced coder still hands embedded text and pictures to other coders, and some of those start programs.
        MagickLib::MagickSetConfirmAccessHandler(RefuseProgramsAndNetwork);
        MagickLib::SetMonitorHandler(ReportRows);
        // The header is checked against our own limit first; these stop a coder that allocates beyond what its header
        // said. Nothing spills to disk, where a hostile file could fill the user's temporary folder.
        const std::int64_t maxPixels = ImageFile::maxByteSize / libraryBytesPerPixel;
        MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource, ImageFile::maxByteSize + (64 << 20));
        MagickLib::SetMagickResourceLimit(MagickLib::MapResource, 0);
        MagickLib::SetMagickResourceLimit(MagickLib::DiskResource, 0);
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, maxPixels);
        MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, maxSide);
        MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, maxSide);
    });
}

/// Warnings of data that end early or do not add up; the others, such as a TIFF tag that the library does not know,
/// leave a good picture.
bool MeansDamage(MagickLib::ExceptionType severity)
{
    using enum MagickLib::ExceptionType;
    return severity >= MagickLib::ErrorException || severity == CorruptImageWarning || severity == BlobWarning ||
           severity == StreamWarning || severity == CacheWarning || severity == ResourceLimitWarning;
}

struct LibraryImageDeleter {
    void operator()(MagickLib::Image* image) const { MagickLib::DestroyImageList(image); }
};
using LibraryImage = std::unique_ptr<MagickLib::Image, LibraryImageDeleter>;

struct ImageInfoDeleter {
    void operator()(MagickLib::ImageInfo* info) const { MagickLib::DestroyImageInfo(info); }
};

struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

class Problem {
public:
    Problem() { MagickLib::GetExceptionInfo(&exception); }
    ~Problem() { MagickLib::DestroyExceptionInfo(&exception); }
    Problem(const Problem&) = delete;
    Problem& operator=(const Problem&) = delete;

    MagickLib::ExceptionInfo* operator&() { return &exception; }
    bool IsDamage() const { return MeansDamage(exception.severity); }

private:
    MagickLib::ExceptionInfo exception;
};

int ToInt(unsigned long value)
{
    return static_cast<int>(std::min<unsigned long>(value, std::numeric_limits<int>::max()));
}

/// The library reads the open file through a stream of its own, and gets a name that is only the coder, since it
/// would give meaning to brackets, colons and percent signs in a file's name.
class MagickDecoder : public Decoder {
public:
    MagickDecoder(QFile& file, const char* coder, ReadingProgress& progress, unsigned subImage = 0)
        : file(file), coder(coder), progress(progress), subImage(subImage)
    {
        StartLibrary();
    }

    ImageInfo ReadInfo() override
    {
        const LibraryImage image = Read(true, {});
        info.size = QSize(ToInt(image->columns), ToInt(image->rows));
        if (std::max<std::int64_t>(info.size.width(), info.size.height()) > maxSide)
            throw DamagedImage{};
        return info;
    }

    QImage Decode(QSize wantedSize) override
    {
        const bool vector = coder == std::string_view("WMF");
        const QSize size = vector && !wantedSize.isEmpty() ? wantedSize : info.size;
        LibraryImage image = Read(false, size);
        // A vector picture comes out within a pixel of the size asked for, which the caller then scales.
        const QSize read(ToInt(image->columns), ToInt(image->rows));
        if (read.isEmpty() || (!vector && read != info.size))
            throw DamagedImage{};
        return Converted(*image);
    }

protected:
    /// Hands the library a copy of the file's bytes when it must see them changed.
    virtual LibraryImage ReadWith(MagickLib::ImageInfo& settings, MagickLib::ExceptionInfo* problem)
    {
        std::unique_ptr<std::FILE, StreamCloser> stream(fdopen(dup(file.handle()), "rb"));
        if (!stream || std::fseek(stream.get(), 0, SEEK_SET) != 0)
            throw DamagedImage{};
        settings.file = stream.get();
        return LibraryImage(MagickLib::ReadImage(&settings, problem));
    }

    QFile& file;

private:
    LibraryImage Read(bool ping, QSize size)
    {
        const std::unique_ptr<MagickLib::ImageInfo, ImageInfoDeleter> settings(MagickLib::CloneImageInfo(nullptr));
        // Left to guess the type from the content, the library would hand PostScript to an interpreter.
        const std::string name = std::string(coder) + ":";
        std::snprintf(settings->magick, sizeof settings->magick, "%s", coder);
        std::snprintf(settings->filename, sizeof settings->filename, "%s", name.c_str());
        settings->affirm = MagickTrue;
        settings->ping = ping ? MagickTrue : MagickFalse;
        settings->subimage = subImage;
        settings->subrange = 1;
        std::string density;
        if (!ping && coder == std::string_view("WMF")) {
            density = std::to_string(wmfDensity * size.width() / info.size.width()) + "x" +
                      std::to_string(wmfDensity * size.height() / info.size.height());
            settings->density = density.data();
        }
        Problem problem;
        Monitor monitor(progress);
        LibraryImage image = ReadWith(*settings, &problem);
        settings->density = nullptr;
        monitor.RethrowInterruption();
        if (problem.IsDamage() || !image)
            throw DamagedImage{};
        return image;
    }

    /// Grey when the picture has no colour, so that a grey photograph takes a byte a pixel.
    static QImage Converted(MagickLib::Image& image)
    {
        Problem problem;
        if (image.colorspace != MagickLib::RGBColorspace &&
            !MagickLib::TransformColorspace(&image, MagickLib::RGBColorspace))
            throw DamagedImage{};
        const bool grey = MagickLib::IsGrayImage(&image, &problem) != MagickFalse;
        QImage picture = Allocated(
            QImage(ToInt(image.columns), ToInt(image.rows), grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32));
        for (int row = 0; row < picture.height(); ++row) {
            uchar* line = picture.scanLine(row);
            if (!MagickLib::DispatchImage(&image, 0, row, image.columns, 1, grey ? "I" : "BGRA", MagickLib::CharPixel,
                                          line, &problem))
                throw DamagedImage{};
            if (!grey) {
                // The picture is never transparent.
                for (int column = 0; column < picture.width(); ++column)
                    line[4 * column + 3] = 0xff;
            }
        }
        return picture;
    }

    const char* coder;
    ReadingProgress& progress;
    unsigned subImage;
    ImageInfo info;
};

/// The library would turn the picture upright; it has to stay in the frame of the film, so it reads a copy of the
/// file whose rotation is cleared. Photo CD files are small.
class PhotoCDDecoder final : public MagickDecoder {
public:
    PhotoCDDecoder(QFile& file, SubImage subImage, ReadingProgress& progress)
        : MagickDecoder(file, "PCD", progress, PhotoCDLevel(subImage))
    {}

private:
    static constexpr qint64 attributesOffset = 0x0e02;
    static constexpr int rotationBits = 0x03;
    /// Beyond the largest sub-image that the library reads.
    static constexpr qint64 maxFileSize = 16 << 20;

    /// The library numbers the resolutions from 1, smallest first.
    static unsigned PhotoCDLevel(SubImage subImage)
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

    LibraryImage ReadWith(MagickLib::ImageInfo& settings, MagickLib::ExceptionInfo* problem) override
    {
        if (!file.seek(0))
            throw DamagedImage{};
        QByteArray bytes = file.read(maxFileSize);
        if (bytes.size() <= attributesOffset)
            throw DamagedImage{};
        bytes[attributesOffset] = static_cast<char>(bytes[attributesOffset] & ~rotationBits);
        return LibraryImage(MagickLib::BlobToImage(&settings, bytes.constData(), bytes.size(), problem));
    }
};

} // namespace

std::unique_ptr<Decoder> MakeMagickDecoder(QFile& file, const char* coder, ReadingProgress& progress)
{
    return std::make_unique<MagickDecoder>(file, coder, progress);
}

std::unique_ptr<Decoder> MakePhotoCDDecoder(QFile& file, SubImage subImage, ReadingProgress& progress)
{
    return std::make_unique<PhotoCDDecoder>(file, subImage, progress);
}

} // namespace quintor
