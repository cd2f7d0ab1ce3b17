#include "imaging/image_file.h"

#include "core/errors.h"
#include "core/progress.h"
#include "core/texts/image_texts.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders/image_type.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <exception>
#include <system_error>

namespace quintor {
namespace {

constexpr int maxRowsWithoutProgress = 200;

struct PhotoCDResolution {
    QSize size;
    SubImage subImage;
};

constexpr auto photoCDResolutions = std::to_array<PhotoCDResolution>({
    {{768, 512}, SubImage::Base},
    {{384, 256}, SubImage::BaseOver4},
    {{192, 128}, SubImage::BaseOver16},
    {{1536, 1024}, SubImage::BaseTimes4},
    {{3072, 2048}, SubImage::BaseTimes16},
});

/// A file that steps a progress stage as it is read: most decoders report no rows, but they consume bytes evenly. A
/// library that reads the file by itself reports its rows instead.
class WatchedFile final : public QFile, public ReadingProgress {
public:
    using QFile::QFile;

    void Report(std::int64_t done, std::int64_t total) override
    {
        if (progress && total > 0)
            StepTo(std::clamp<std::int64_t>(done, 0, total) * rows / total);
    }

    void ShareBytes(double share) override { byteShare = std::clamp(share, 0.0, 1.0); }

    void StartProgress(int rowCount)
    {
        rows = rowCount;
        progress.emplace(texts::readFile, 1, rows);
    }

    /// No exception may cross a decoder, so a stop makes the file end and is thrown from here afterwards.
    void RethrowInterruption() const
    {
        if (interruption)
            std::rethrow_exception(interruption);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (interruption)
            return -1;
        const qint64 count = QFile::readData(data, maxSize);
        if (progress && count > 0) {
            bytesRead += count;
            try {
                StepTo(static_cast<std::int64_t>(byteShare * static_cast<double>(std::min(bytesRead, length)) * rows /
                                                 static_cast<double>(length)));
            } catch (...) {
                interruption = std::current_exception();
            }
        }
        return count;
    }

private:
    /// Never back: a library reports the rows of each of its passes.
    void StepTo(std::int64_t row)
    {
        reached = std::max(reached, static_cast<int>(row));
        progress->Step(reached);
    }

    std::optional<Progress> progress;
    std::exception_ptr interruption;
    qint64 length = std::max<qint64>(size(), 1);
    qint64 bytesRead = 0;
    int rows = 0;
    int reached = 0;
    double byteShare = 1.0;
};

/// An open image file whose header has been read and found acceptable.
class Reading {
public:
    explicit Reading(const ImageFile& source) : path(source.GetFileName()), file(path)
    {
        if (!file.open(QIODevice::ReadOnly))
            throw FileException(FileException::Cause::NotFound, path.string());
        type = FindType(file, path);
        if (!type)
            ThrowInvalid();
        try {
            decoder = MakeDecoder(*type, file, source.GetSubImage(), file);
            info = decoder->ReadInfo();
        } catch (const DamagedImage&) {
            ThrowInvalid();
        } catch (const CostlyImage&) {
            ThrowTooCostly();
        } catch (const std::system_error& failure) {
            ThrowSystemError(failure);
        }
        if (info.size.isEmpty())
            ThrowInvalid();
        // The pixel count is tested first, because the byte count of an absurd header could overflow.
        const std::int64_t pixels = std::int64_t{info.size.width()} * info.size.height();
        if (pixels > ImageFile::maxByteSize || pixels * GetPeakBytesPerPixel(*type, info) > ImageFile::maxByteSize)
            throw std::bad_alloc();
    }

    const ImageInfo& GetInfo() const { return info; }

    /// A vector picture costs what its records do, however few its rows, so a stop must reach every read of one, and
    /// its stage has the steps of a picture of many rows.
    QImage Decode(QSize wantedSize)
    {
        constexpr int drawingSteps = 10'000;
        if (type == ImageType::Wmf)
            file.StartProgress(std::max(info.size.height(), drawingSteps));
        else if (std::max(info.size.height(), wantedSize.height()) > maxRowsWithoutProgress)
            file.StartProgress(info.size.height());
        try {
            QImage picture = decoder->Decode(wantedSize);
            file.RethrowInterruption();
            return picture;
        } catch (const DamagedImage&) {
            file.RethrowInterruption();
            ThrowInvalid();
        } catch (const CostlyImage&) {
            file.RethrowInterruption();
            ThrowTooCostly();
        } catch (const std::system_error& failure) {
            ThrowSystemError(failure);
        }
    }

private:
    [[noreturn]] void ThrowInvalid() const { throw FileException(FileException::Cause::Damaged, path.string()); }
    [[noreturn]] void ThrowTooCostly() const { throw FileException(FileException::Cause::TooCostly, path.string()); }
    /// A decoder that could not start the process that draws the picture.
    [[noreturn]] void ThrowSystemError(const std::system_error& failure) const
    {
        throw FileException::FromSystemError(failure.code().value(), path);
    }

    std::filesystem::path path;
    WatchedFile file;
    std::optional<ImageType> type;
    std::unique_ptr<Decoder> decoder;
    ImageInfo info;
};

} // namespace

ImageFile::ImageFile(std::filesystem::path fileName, SubImage subImage)
    : fileName(std::move(fileName)), subImage(subImage)
{}

ImageFile::ImageFile(std::filesystem::path fileName, QSize photoSize) : fileName(std::move(fileName))
{
    SelectPhotoCDResolution(photoSize);
}

std::vector<std::string> ImageFile::GetFilePatterns()
{
    std::vector<std::string> patterns;
    for (const ImageExtension& extension : GetImageExtensions())
        patterns.push_back("*" + std::string(extension.text));
    return patterns;
}

std::vector<std::filesystem::path> ImageFile::ListDirectory(const std::filesystem::path& directory)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(directory, error); !error && entry != end(entry);
         entry.increment(error)) {
        std::error_code ignored;
        if (FindTypeByExtension(entry->path()) && entry->is_regular_file(ignored))
            files.push_back(entry->path());
    }
    if (error)
        throw FileException(FileException::Cause::NotFound, directory.string());
    std::ranges::sort(files, &ImageFile::ListsBefore);
    return files;
}

bool ImageFile::ListsBefore(const std::filesystem::path& first, const std::filesystem::path& second)
{
    const int order = qstricmp(first.c_str(), second.c_str());
    return order != 0 ? order < 0 : first < second;
}

bool ImageFile::IsPhotoCD() const
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && FindType(file, {}) == ImageType::PhotoCD;
}

void ImageFile::SelectPhotoCDResolution(QSize size)
{
    const auto found = std::ranges::find(photoCDResolutions, size, &PhotoCDResolution::size);
    if (found != photoCDResolutions.end() && IsPhotoCD())
        subImage = found->subImage;
}

ImageInfo ImageFile::ReadInfo() const
{
    return Reading(*this).GetInfo();
}

Image ImageFile::Load(QSize requestedSize) const
{
    Reading reading(*this);
    const QSize size = requestedSize.isEmpty() ? reading.GetInfo().size : requestedSize;
    Image image(reading.Decode(size));
    return image.GetSize() == size ? image : image.ScaledCopy(size);
}

} // namespace quintor
