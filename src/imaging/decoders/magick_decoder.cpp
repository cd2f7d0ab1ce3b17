#include "core/check.h"
#include "core/errors.h"
#include "imaging/allocated.h"
#include "imaging/byte_reader.h"
#include "imaging/colour_rows.h"
#include "imaging/decoders/decoder.h"
#include "imaging/decoders/image_type.h"
#include "imaging/decoders/magick_setup.h"
#include "imaging/decoders/samples.h"
#include "imaging/decoders/tiff_layout.h"

#include <QFile>
#include <QtEndian>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quintor {
namespace {

/// The library's reading takes this part of the "Read File" stage, and turning its pixels into a picture the rest.
constexpr double libraryShare = 0.5;
/// How finely the stage is told of the parts.
constexpr std::int64_t stageParts = 1'000'000;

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
        const double fraction = std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0);
        if (fraction < passFraction) {
            passStart += passShare;
            passShare /= 2.0;
        }
        passFraction = fraction;
        try {
            const double done = passStart + passShare * passFraction;
            progress.Report(std::llround(done * stageParts), stageParts);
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
    /// The library reads a picture in passes, each of which counts from 0 to its total, and does not say how many
    /// there are: each pass takes half of what remains of the library's share of the stage, so that every report
    /// steps the stage and the stop is seen at once.
    Monitor* previous;
    std::exception_ptr interruption;
    double passStart = 0.0;
    double passShare = libraryShare / 2.0;
    double passFraction = 0.0;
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
        StartMagick(ImageFile::maxByteSize + (64 << 20));
        MagickLib::SetMonitorHandler(ReportRows);
    });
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
    /// Beyond the resource limits.
    bool IsLackOfMemory() const { return MeansLackOfMemory(exception.severity); }

private:
    MagickLib::ExceptionInfo exception;
};

int ToInt(unsigned long value)
{
    return static_cast<int>(std::min<unsigned long>(value, std::numeric_limits<int>::max()));
}

/// Whether the run-length data of the PCX picture from `offset` to `end` fill all its rows, and its palette follows
/// them when it has one at the end. The library would leave the rows of a file cut short black.
bool HasAllPcxRows(QFile& file, qint64 offset, qint64 end)
{
    constexpr qint64 headerSize = 128;
    constexpr int runMark = 0xc0;
    if (!file.seek(offset))
        return false;
    const QByteArray header = file.read(headerSize);
    if (header.size() != headerSize)
        return false;
    const auto word = [&](int at) {
        return static_cast<std::uint8_t>(header[at]) | static_cast<std::uint8_t>(header[at + 1]) << 8;
    };
    const std::int64_t rows = word(10) - word(6) + 1;
    std::int64_t missing = rows * static_cast<std::uint8_t>(header[65]) * word(66);
    while (missing > 0) {
        const QByteArray chunk = file.read(1 << 16);
        if (chunk.isEmpty())
            return false;
        for (qsizetype at = 0; at < chunk.size() && missing > 0; ++at) {
            const int byte = static_cast<std::uint8_t>(chunk[at]);
            if ((byte & runMark) != runMark) {
                --missing;
                continue;
            }
            missing -= byte & ~runMark;
            // The value of the run.
            if (++at == chunk.size() && file.read(1).isEmpty())
                return false;
        }
    }
    constexpr qint64 paletteSize = 769;
    constexpr char paletteMark = 0x0c;
    const bool palette = header[1] == 5 && header[3] == 8 && header[65] == 1;
    return !palette || (file.seek(end - paletteSize) && file.read(1) == QByteArray(1, paletteMark));
}

/// The library's name of the type.
const char* CoderName(ImageType type)
{
    switch (type) {
    case ImageType::Tiff: return "TIFF";
    case ImageType::Tga: return "TGA";
    case ImageType::Pcx: return "PCX";
    case ImageType::Dcx: return "DCX";
    case ImageType::Pict: return "PICT";
    case ImageType::PhotoCD: return "PCD";
    default: break;
    }
    // No other type is handed to the library.
    QUINTOR_CHECK(false);
    return "";
}

/// The library reads the open file through a stream of its own, and gets a name that is only the coder, since it
/// would give meaning to brackets, colons and percent signs in a file's name.
class MagickDecoder : public Decoder {
public:
    MagickDecoder(QFile& file, ImageType type, ReadingProgress& progress, unsigned subImage = 0)
        : file(file), type(type), progress(progress), subImage(subImage)
    {
        StartLibrary();
    }

    ImageInfo ReadInfo() override
    {
        const LibraryImage image = Read(true);
        info.size = QSize(ToInt(image->columns), ToInt(image->rows));
        if (std::max<std::int64_t>(info.size.width(), info.size.height()) > maxPictureSide)
            throw DamagedImage{};
        return info;
    }

    QImage Decode(QSize) override
    {
        // Run-length data cannot fill more pixels than this with a byte, yet the library would fill the picture first.
        constexpr std::int64_t maxPixelsPerByte = 1024;
        const bool runLength = type == ImageType::Tga || type == ImageType::Pict || FirstPcxPage();
        if (runLength && std::int64_t{info.size.width()} * info.size.height() > maxPixelsPerByte * file.size())
            throw DamagedImage{};
        LibraryImage image = Read(false);
        if (QSize(ToInt(image->columns), ToInt(image->rows)) != info.size)
            throw DamagedImage{};
        if (const std::optional<qint64> page = FirstPcxPage(); page && !HasAllPcxRows(file, *page, PcxPageEnd(*page)))
            throw DamagedImage{};
        return Converted(*image, progress);
    }

protected:
    /// The file's bytes with its header mended, where the library would show the file itself wrong.
    virtual std::optional<QByteArray> MendedCopy()
    {
        const std::optional<qint64> first = FirstPcxPage();
        if (!first)
            return std::nullopt;
        // Black and white, by the convention of the writers that leave the two colours of the palette alike.
        constexpr qint64 paletteOffset = 16;
        constexpr qint64 colourSize = 3;
        const qint64 page = *first;
        const QByteArray header = file.seek(page) ? file.read(paletteOffset + 2 * colourSize) : QByteArray();
        if (header.size() != paletteOffset + 2 * colourSize || header[3] != 1 ||
            header.mid(paletteOffset, colourSize) != header.mid(paletteOffset + colourSize, colourSize))
            return std::nullopt;
        QByteArray bytes = ReadAll();
        if (bytes.size() > page + 65 && bytes[page + 65] == 1)
            bytes.replace(page + paletteOffset, 2 * colourSize, QByteArray("\0\0\0\xff\xff\xff", 2 * colourSize));
        return bytes;
    }

    /// A piece at a time, so that the "Read File" stage steps and a stop ends the file: what was read then is short.
    QByteArray ReadAll(qint64 maxSize = std::numeric_limits<qint64>::max())
    {
        constexpr qint64 pieceSize = qint64{64} << 10;
        if (!file.seek(0))
            throw DamagedImage{};
        QByteArray bytes;
        const qint64 wanted = std::min(maxSize, file.size());
        bytes.reserve(wanted);
        while (bytes.size() < wanted) {
            const QByteArray piece = file.read(std::min(pieceSize, wanted - bytes.size()));
            if (piece.isEmpty())
                break;
            bytes += piece;
        }
        return bytes;
    }

    /// Where the PCX picture starts: at the beginning of a PCX file, where the directory says in a DCX file, and
    /// nowhere in other files.
    std::optional<qint64> FirstPcxPage()
    {
        if (type == ImageType::Pcx)
            return 0;
        if (type != ImageType::Dcx)
            return std::nullopt;
        const QByteArray offset = file.seek(4) ? file.read(4) : QByteArray();
        if (offset.size() != 4)
            throw DamagedImage{};
        return qFromLittleEndian<quint32>(offset.constData());
    }

    /// Where the PCX picture that starts at `page` ends: where the next page of a DCX file starts, else at the end of
    /// the file.
    qint64 PcxPageEnd(qint64 page)
    {
        constexpr qint64 maxPages = 1024;
        const QByteArray directory = type == ImageType::Dcx && file.seek(4) ? file.read(4 * maxPages) : QByteArray();
        qint64 end = file.size();
        for (qsizetype at = 0; at + 4 <= directory.size(); at += 4) {
            const qint64 offset = qFromLittleEndian<quint32>(directory.constData() + at);
            if (offset == 0)
                break;
            if (offset > page)
                end = std::min(end, offset);
        }
        return end;
    }

    QFile& file;

private:
    LibraryImage ReadWith(MagickLib::ImageInfo& settings, MagickLib::ExceptionInfo* problem)
    {
        if (const std::optional<QByteArray> bytes = MendedCopy())
            return LibraryImage(MagickLib::BlobToImage(&settings, bytes->constData(), bytes->size(), problem));
        const int descriptor = dup(file.handle());
        std::unique_ptr<std::FILE, StreamCloser> stream(descriptor < 0 ? nullptr : fdopen(descriptor, "rb"));
        if (!stream && descriptor >= 0)
            close(descriptor);
        if (!stream || std::fseek(stream.get(), 0, SEEK_SET) != 0)
            throw DamagedImage{};
        settings.file = stream.get();
        LibraryImage image(MagickLib::ReadImage(&settings, problem));
        // The stream closes on return.
        settings.file = nullptr;
        return image;
    }

    LibraryImage Read(bool ping)
    {
        const std::unique_ptr<MagickLib::ImageInfo, ImageInfoDeleter> settings(MagickLib::CloneImageInfo(nullptr));
        // Left to guess the type from the content, the library would hand PostScript to an interpreter.
        const char* const coder = CoderName(type);
        const std::string name = std::string(coder) + ":";
        std::snprintf(settings->magick, sizeof settings->magick, "%s", coder);
        std::snprintf(settings->filename, sizeof settings->filename, "%s", name.c_str());
        settings->affirm = MagickTrue;
        settings->ping = ping ? MagickTrue : MagickFalse;
        settings->subimage = subImage;
        settings->subrange = 1;
        Problem problem;
        Monitor monitor(progress);
        // The library would pass on only the last of libtiff's warnings, and the one of a JPEG strip that holds less
        // than its pixels may come before it.
        std::optional<JpegWarningWatch> strips;
        if (type == ImageType::Tiff)
            strips.emplace();
        LibraryImage image = ReadWith(*settings, &problem);
        monitor.RethrowInterruption();
        if (problem.IsLackOfMemory())
            throw std::bad_alloc();
        if (problem.IsDamage() || !image || (strips && !strips->SawEveryPixel(file.handle())))
            throw DamagedImage{};
        return image;
    }

    /// Grey when the picture has no colour, so that a grey photograph takes a byte a pixel. Steps the stage at every
    /// row, which throws `UserTerminatedException` once the user has quit.
    static QImage Converted(MagickLib::Image& image, ReadingProgress& progress)
    {
        Problem problem;
        if (image.colorspace != MagickLib::RGBColorspace &&
            !MagickLib::TransformColorspace(&image, MagickLib::RGBColorspace))
            throw DamagedImage{};
        const bool grey = MagickLib::IsGrayImage(&image, &problem) != MagickFalse;
        QImage picture = Allocated(
            QImage(ToInt(image.columns), ToInt(image.rows), grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32));
        std::vector<QRgb> colours(grey ? 0 : static_cast<std::size_t>(picture.width()));
        for (int row = 0; row < picture.height(); ++row) {
            const MagickLib::PixelPacket* pixels =
                MagickLib::AcquireImagePixels(&image, 0, row, image.columns, 1, &problem);
            if (pixels == nullptr)
                throw DamagedImage{};
            const std::span packets(pixels, static_cast<std::size_t>(picture.width()));
            if (grey) {
                std::ranges::transform(packets, picture.scanLine(row),
                                       [](const MagickLib::PixelPacket& pixel) { return ToByte(pixel.red); });
            } else {
                std::ranges::transform(packets, colours.begin(), [](const MagickLib::PixelPacket& pixel) {
                    return qRgb(ToByte(pixel.red), ToByte(pixel.green), ToByte(pixel.blue));
                });
                StoreColours(picture, row, colours);
            }
            const double done = libraryShare + (1.0 - libraryShare) * (row + 1) / picture.height();
            progress.Report(std::llround(done * stageParts), stageParts);
        }
        return picture;
    }

    ImageType type;
    ReadingProgress& progress;
    unsigned subImage;
    ImageInfo info;
};

/// The library would turn the picture upright; it has to stay in the frame of the film, so it reads a copy of the
/// file whose rotation is cleared. Photo CD files are small.
class PhotoCDDecoder final : public MagickDecoder {
public:
    PhotoCDDecoder(QFile& file, SubImage subImage, ReadingProgress& progress)
        : MagickDecoder(file, ImageType::PhotoCD, progress, PhotoCDLevel(subImage))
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

    std::optional<QByteArray> MendedCopy() override
    {
        QByteArray bytes = ReadAll(maxFileSize);
        if (bytes.size() <= attributesOffset)
            throw DamagedImage{};
        bytes[attributesOffset] = static_cast<char>(bytes[attributesOffset] & ~rotationBits);
        return bytes;
    }
};

} // namespace

std::unique_ptr<Decoder> MakeMagickDecoder(QFile& file, ImageType type, ReadingProgress& progress)
{
    return std::make_unique<MagickDecoder>(file, type, progress);
}

std::unique_ptr<Decoder> MakePhotoCDDecoder(QFile& file, SubImage subImage, ReadingProgress& progress)
{
    return std::make_unique<PhotoCDDecoder>(file, subImage, progress);
}

} // namespace quintor
