/*
 * Serves photographs at halved sizes from a list of entries ordered by use and trimmed towards a
 * byte budget. A request drops entries whose file has changed and settles the size, then tries the
 * exact picture, a plain copy of that size, a larger plain copy to shrink and, last, the file.
 * Enhanced pictures are made from the plain one. Trimming passes over entries whose image has a
 * pointer outside the list.
 */
#include "imaging/image_cache.h"

#include <algorithm>

namespace quintor {

ImageCache::ImageCache(std::size_t budget) : budget(budget) {}

// Halves round up. A 4000 x 3000 photograph shown at 900 x 600 goes to 2000 x 1500, then 1000 x
// 750; the next half, 500 x 375, is too small.
QSize ImageCache::GetReducedSize(QSize photoSize, QSize shownSize)
{
    QSize size = photoSize;
    while (!shownSize.isEmpty()) {
        const QSize half((size.width() + 1) / 2, (size.height() + 1) / 2);
        // At 1 x 1 the half equals the size, and a 1 x 1 view would loop forever without the first
        // test.
        if (half == size || half.width() < shownSize.width() || half.height() < shownSize.height())
            break;
        size = half;
    }
    return size;
}

std::shared_ptr<const Image> ImageCache::GetImage(const ImageFile& file, QSize shownSize)
{
    return GetImage(file, shownSize, GetEnhancement(file));
}

std::shared_ptr<const Image> ImageCache::GetImage(const ImageFile& file, QSize shownSize,
                                                  const Enhancement& enhancement)
{
    // Taken before the pixels are read, so a file that changes during loading leaves an old stamp,
    // which the next request drops. Stale entries go first because GetPhotoSize believes any entry
    // of the file.
    const FileStamp stamp = FileStamp::Of(file.GetFileName());
    std::erase_if(entries, [&](const Entry& entry) { return entry.file == file && entry.stamp != stamp; });
    const QSize photoSize = GetPhotoSize(file);
    const QSize size = GetReducedSize(photoSize, shownSize);
    if (auto found = Find(file, size, enhancement))
        return found;

    std::shared_ptr<const Image> plain = Find(file, size, Enhancement());
    if (!plain) {
        const std::shared_ptr<const Image> larger = FindLarger(file, size);
        // Loading pumps events, whose handlers may use the cache: nothing of `entries` is held across it.
        plain = std::make_shared<const Image>(larger ? larger->ScaledCopy(size) : file.Load(size));
        Add({file, stamp, photoSize, Enhancement(), plain});
    }
    if (enhancement.IsNeutral())
        return plain;

    auto enhanced = std::make_shared<Image>(*plain);
    enhanced->Enhance(enhancement);
    // Previews follow one another, and would push everything else out.
    std::erase_if(entries, [&](const Entry& entry) {
        return entry.file == file && !entry.enhancement.IsNeutral() && !entry.IsHeld();
    });
    Add({file, stamp, photoSize, enhancement, enhanced});
    return enhanced;
}

Enhancement ImageCache::GetEnhancement(const ImageFile& file) const
{
    const auto found = enhancements.find(file.GetFileName());
    return found == enhancements.end() ? Enhancement() : found->second;
}

void ImageCache::SetEnhancement(const ImageFile& file, const Enhancement& enhancement)
{
    enhancements[file.GetFileName()] = enhancement;
}

void ImageCache::ForgetEnhancement(const ImageFile& file)
{
    enhancements.erase(file.GetFileName());
    std::erase_if(entries, [&](const Entry& entry) { return entry.file == file && !entry.enhancement.IsNeutral(); });
}

void ImageCache::Clear()
{
    entries.clear();
    enhancements.clear();
}

std::size_t ImageCache::GetByteSize() const
{
    std::size_t total = 0;
    for (const Entry& entry : entries)
        total += entry.image->GetPixels().sizeInBytes();
    return total;
}

QSize ImageCache::GetPhotoSize(const ImageFile& file) const
{
    const auto found = std::ranges::find(entries, file, &Entry::file);
    return found == entries.end() ? file.GetSize() : found->photoSize;
}

std::shared_ptr<const Image> ImageCache::Find(const ImageFile& file, QSize size, const Enhancement& enhancement)
{
    const auto found = std::ranges::find_if(entries, [&](const Entry& entry) {
        return entry.image->GetSize() == size && entry.file == file && entry.enhancement == enhancement;
    });
    if (found == entries.end())
        return nullptr;
    // Keeps the order of the others: a b c d becomes a c d b when b is found.
    std::rotate(found, found + 1, entries.end());
    return entries.back().image;
}

std::shared_ptr<const Image> ImageCache::FindLarger(const ImageFile& file, QSize size) const
{
    std::shared_ptr<const Image> smallest;
    for (const Entry& entry : entries) {
        const int width = entry.image->GetSize().width();
        // Scaling an enhanced copy would put its enhancement into a plain entry. Widths suffice,
        // as the sizes of one file are halvings of the same photo size.
        if (entry.file == file && entry.enhancement.IsNeutral() && width > size.width() &&
            (!smallest || width < smallest->GetSize().width()))
            smallest = entry.image;
    }
    return smallest;
}

void ImageCache::Add(Entry entry)
{
    entries.push_back(std::move(entry));
    // The caller still holds the new picture, so it stays even when it alone exceeds the budget.
    while (GetByteSize() > budget) {
        const auto oldest = std::ranges::find_if_not(entries, &Entry::IsHeld);
        if (oldest == entries.end())
            return;
        entries.erase(oldest);
    }
}

} // namespace quintor
