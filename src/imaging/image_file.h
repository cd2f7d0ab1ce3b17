#pragma once

#include "imaging/image.h"

#include <QSize>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quintor {

/// What the header of an image file says.
struct ImageInfo {
    QSize size;
    /// 8 for grey, 24 for colour. A palette counts as colour until it has been read.
    int bitsPerPixel = 24;
    /// What the decoder holds for each pixel beside the picture, where the header tells it: the coefficients of a JPEG
    /// file whose scans all have to be read before its first row.
    int decoderBytesPerPixel = 0;
};

/// The resolutions stored in a Photo CD file. Other files have only the first sub-image.
enum class SubImage { Base = 0, BaseOver4 = 1, BaseOver16 = 2, BaseTimes4 = 3, BaseTimes16 = 4 };

/// Names one picture on disk and reads it. It holds no pixels and is cheap to copy.
///
/// Pixels stay in the frame of the sensor: an orientation recorded in the file is not applied.
///
/// Reading throws `FileException` (`NotFound` when the file cannot be opened, `Damaged` when it holds no
/// picture that we can read, or holds it only in part, `TooCostly` for a drawing that would take longer than a few
/// seconds or more memory than its cap), and `std::bad_alloc`, from the header alone, when reading would
/// hold more than `maxByteSize` at its peak: the decoder's own pixels as well as the picture made of them.
class ImageFile {
public:
    static constexpr std::int64_t maxByteSize = std::int64_t{1} << 30;

    explicit ImageFile(std::filesystem::path fileName, SubImage subImage = SubImage::Base);
    /// The picture of a photograph with that stored pixel size, which selects the resolution of a Photo CD file.
    ImageFile(std::filesystem::path fileName, QSize photoSize);

    /// "*.tga" and the patterns of the other readable types, the long spellings last.
    static std::vector<std::string> GetFilePatterns();
    /// The files of a directory that match one of the patterns in either case, sorted by name.
    static std::vector<std::filesystem::path> ListDirectory(const std::filesystem::path& directory);
    /// The order of that listing: by name in either case, and by case where the names are the same otherwise.
    static bool ListsBefore(const std::filesystem::path& first, const std::filesystem::path& second);

    const std::filesystem::path& GetFileName() const { return fileName; }
    SubImage GetSubImage() const { return subImage; }

    /// False as well when the file cannot be opened.
    bool IsPhotoCD() const;
    /// Does nothing for another type of file, or for a size that is not one of the five resolutions.
    void SelectPhotoCDResolution(QSize size);

    ImageInfo ReadInfo() const;
    QSize GetSize() const { return ReadInfo().size; }

    /// Decodes the picture, at `requestedSize` when one is given, which is much faster for a JPEG file. More than 200
    /// rows are read under a progress stage, so this may pump events and throw `UserTerminatedException`.
    Image Load(QSize requestedSize = {}) const;

    bool operator==(const ImageFile&) const = default;

private:
    std::filesystem::path fileName;
    SubImage subImage = SubImage::Base;
};

} // namespace quintor
