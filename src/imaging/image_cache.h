#pragma once

#include "imaging/enhancement.h"
#include "imaging/file_stamp.h"
#include "imaging/image.h"
#include "imaging/image_file.h"

#include <QSize>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace quintor {

/// Owns the pixels of the photographs and their enhancements, by file. The application has one; windows and exports
/// share pictures through it, and it outlives the project that processing replaces.
///
/// A picture lives as long as somebody holds its pointer. Beyond that the cache keeps the most recently used ones that
/// fit its budget. A window that shows a photograph reduced therefore asks for, and holds, only a reduced copy.
///
/// Getting a picture may read the file: it fails as `ImageFile::Load` does, and must not be done while painting.
class ImageCache {
public:
    static constexpr std::size_t defaultBudget = std::size_t{400} << 20;

    explicit ImageCache(std::size_t budget = defaultBudget);

    /// The size of the copy that serves a view which shows the whole photograph at `shownSize` device pixels: the
    /// photograph halved as often as it stays at least that large. An empty `shownSize` stands for the full size.
    /// A window asks for another picture when this differs from the size of the one that it holds.
    static QSize GetReducedSize(QSize photoSize, QSize shownSize);

    /// The whole photograph at `GetReducedSize`, with its enhancement. Never null.
    std::shared_ptr<const Image> GetImage(const ImageFile& file, QSize shownSize = {});
    /// The same with another enhancement in place of the photograph's own, as for a preview.
    std::shared_ptr<const Image> GetImage(const ImageFile& file, QSize shownSize, const Enhancement& enhancement);

    /// Neutral unless one was set.
    Enhancement GetEnhancement(const ImageFile& file) const;
    /// Holds for the pictures got from now on; those that are held already stay as they are.
    void SetEnhancement(const ImageFile& file, const Enhancement& enhancement);
    /// For when the photograph's window closes.
    void ForgetEnhancement(const ImageFile& file);
    /// Forgets all pictures and enhancements, for when the project closes.
    void Clear();

    /// The memory of the pictures that the cache knows, whether or not somebody holds them.
    std::size_t GetByteSize() const;

private:
    struct Entry {
        ImageFile file;
        FileStamp stamp;
        QSize photoSize;
        Enhancement enhancement;
        std::shared_ptr<const Image> image;

        bool IsHeld() const { return image.use_count() > 1; }
    };

    QSize GetPhotoSize(const ImageFile& file) const;
    std::shared_ptr<const Image> Find(const ImageFile& file, QSize size, const Enhancement& enhancement);
    std::shared_ptr<const Image> FindLarger(const ImageFile& file, QSize size) const;
    void Add(Entry entry);

    std::size_t budget;
    /// The most recently used last.
    std::vector<Entry> entries;
    std::map<std::filesystem::path, Enhancement> enhancements;
};

} // namespace quintor
