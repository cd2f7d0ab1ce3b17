/*
 * Decides whether a window's pixels come from a chip or from the image cache, and which
 * enhancement they get. ChooseChip settles the source, and sizes, loads and enhancements then go
 * by whether a chip is held. File reads pass through ReportingDamage, which shows a message for
 * two causes of failure and rethrows; IsNamedByThePhotoWindow lets a caller avoid a second
 * message.
 */
#include "photo/view/photo_picture.h"

#include "core/errors.h"
#include "core/messages.h"
#include "core/texts/image_texts.h"
#include "core/texts/shape_texts.h"
#include "imaging/chip_cache.h"
#include "imaging/image_cache.h"

namespace quintor {

namespace {

constexpr int smallestWindowLevel = 2;

QSize TwoThirds(QSize size)
{
    return {2 * size.width() / 3, 2 * size.height() / 3};
}

bool IsSmallerBothWays(QSize size, QSize other)
{
    return size.width() < other.width() && size.height() < other.height();
}

/// The callers of a photo window say nothing more about a damaged file, or one too costly to draw, so it is named here.
auto ReportingDamage(const ImageFile& file, const auto& read)
{
    try {
        return read();
    } catch (const FileException& exception) {
        if (exception.GetCause() == FileException::Cause::Damaged)
            MessageBoxFromId(texts::invalidFileFormat, file.GetFileName().string(), "image");
        else if (exception.GetCause() == FileException::Cause::TooCostly)
            MessageBoxFromId(texts::drawingTooCostly, file.GetFileName().string());
        throw;
    }
}

} // namespace

bool IsNamedByThePhotoWindow(const FileException& failure)
{
    return failure.GetCause() == FileException::Cause::Damaged || failure.GetCause() == FileException::Cause::TooCostly;
}

std::optional<int> ChooseChipLevel(QSize clientSize, QSize photoSize)
{
    int level = ChipCache::GetLevelCount();
    if (level < smallestWindowLevel || !IsSmallerBothWays(clientSize, TwoThirds(photoSize)))
        return std::nullopt;
    // Goes down from the highest level until two thirds of the chip is smaller than the window
    // both ways. For a window of 600 x 400, a level of 1536 x 1024 would give 1024 x 682 and be
    // passed over, and one of 768 x 512 would give 512 x 341 and be taken.
    while (level > smallestWindowLevel && !IsSmallerBothWays(TwoThirds(ChipCache::GetLevelSize(level)), clientSize))
        --level;
    return level;
}

// The member file is declared before photoSize and so is filled first; the size is read from it,
// not from the moved parameter.
PhotoPicture::PhotoPicture(ImageCache& cache, ImageFile imageFile)
    : cache(&cache), file(std::move(imageFile)), photoSize(ReportingDamage(file, [this] { return file.GetSize(); }))
{}

void PhotoPicture::ChooseChip(QSize clientSize)
{
    if (const std::optional<int> level = ChooseChipLevel(clientSize, photoSize))
        chip = ReportingDamage(file, [&] { return ChipCache(file.GetFileName()).GetChip(*level); });
}

QSize PhotoPicture::GetNeededSize(QSize shownSize) const
{
    return chip ? chip->GetSize() : ImageCache::GetReducedSize(photoSize, shownSize);
}

std::shared_ptr<const Image> PhotoPicture::Load(QSize shownSize) const
{
    const Enhancement enhancement = preview.value_or(GetEnhancement());
    if (!chip)
        return ReportingDamage(file, [&] { return cache->GetImage(file, shownSize, enhancement); });
    // Enhances a copy, so that the next enhancement starts from the chip's own pixels and does not
    // add to this one.
    auto image = std::make_shared<Image>(*chip);
    image->Enhance(enhancement);
    return image;
}

Enhancement PhotoPicture::GetEnhancement() const
{
    return chip ? chipEnhancement : cache->GetEnhancement(file);
}

void PhotoPicture::PreviewEnhancement(const Enhancement& enhancement)
{
    preview = enhancement;
}

void PhotoPicture::SetEnhancement(const Enhancement& enhancement)
{
    // Load prefers a preview to the accepted enhancement, so the preview has to go.
    preview.reset();
    if (chip)
        chipEnhancement = enhancement;
    else
        cache->SetEnhancement(file, enhancement);
}

} // namespace quintor
