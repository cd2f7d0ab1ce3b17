#pragma once

#include "imaging/enhancement.h"
#include "imaging/image.h"
#include "imaging/image_file.h"

#include <QSize>

#include <memory>
#include <optional>

namespace quintor {

class ImageCache;
class FileException;

/// The level of the chip that serves a window with this client size, or nothing when the photograph itself does.
/// Level 1 is for thumbnails and is never chosen.
std::optional<int> ChooseChipLevel(QSize clientSize, QSize photoSize);

/// Whether a photo window has shown the message of the failure already: a damaged file, or one too costly to draw.
bool IsNamedByThePhotoWindow(const FileException& failure);

/// Where a photo window gets its pixels: from the image cache, as reduced as the zoom allows, or from a chip of its
/// own.
class PhotoPicture {
public:
    /// Reads the header. A file that holds no picture, or one too costly to draw, shows its message and throws
    /// FileException, cause Damaged or TooCostly.
    PhotoPicture(ImageCache& cache, ImageFile file);

    /// From now on shows a chip, if one suits a window of this size.
    void ChooseChip(QSize clientSize);
    bool IsChip() const { return chip.has_value(); }

    const ImageFile& GetFile() const { return file; }
    QSize GetPhotoSize() const { return photoSize; }
    /// Of the chip, or else of the photograph.
    QSize GetImageSize() const { return chip ? chip->GetSize() : photoSize; }

    /// The size of the pixels that serve a view which shows the whole image at `shownSize` device pixels.
    QSize GetNeededSize(QSize shownSize) const;
    /// Those pixels. May read the file, and fails as the constructor does.
    std::shared_ptr<const Image> Load(QSize shownSize) const;

    /// The accepted one, whatever is previewed.
    Enhancement GetEnhancement() const;
    void PreviewEnhancement(const Enhancement& enhancement);
    /// A chip's enhancement stays with the chip; otherwise it becomes the photograph's.
    void SetEnhancement(const Enhancement& enhancement);

private:
    ImageCache* cache;
    ImageFile file;
    QSize photoSize;
    std::optional<Image> chip;
    Enhancement chipEnhancement;
    std::optional<Enhancement> preview;
};

} // namespace quintor
