/*
 * Looks up a reduced copy of a photograph in the chip file beside it, or makes one and rewrites
 * that file with the copy added. A level gives a box, the box gives an exact size in the
 * photograph's proportions, and that size together with source name and stamp identifies the
 * stored copy. Photo CD pictures bypass the chip file. The new copy is returned even when the file
 * could not be written.
 */
#include "imaging/chip_cache.h"

#include "core/errors.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/preferences.h"
#include "core/texts/image_texts.h"
#include "imaging/chip_file.h"
#include "imaging/image_file.h"

#include <algorithm>

namespace quintor {
namespace {

constexpr const char* section = "Image";

/// The smallest resolution that is at least as wide as the chip.
SubImage ChoosePhotoCDSubImage(int width)
{
    if (width <= 192)
        return SubImage::BaseOver16;
    if (width <= 384)
        return SubImage::BaseOver4;
    if (width <= 768)
        return SubImage::Base;
    return width <= 1536 ? SubImage::BaseTimes4 : SubImage::BaseTimes16;
}

bool HasRoom(const std::filesystem::path& chipFile, std::size_t byteCount)
{
    constexpr std::size_t reserve = 4096;
    // A bare file name has an empty parent path, so the path is made absolute before its folder is
    // asked for.
    return static_cast<double>(byteCount + reserve) <
           GetFreeDiskSpace(std::filesystem::absolute(chipFile).parent_path());
}

/// A disk that cannot be written is reported, because the user can mend that. A full one is passed over in silence.
void CreateChipFile(const std::filesystem::path& path, const std::vector<StoredChip>& chips)
{
    bool writable = false;
    try {
        AtomicFile file(path);
        // Separates a file that could not be set up, which is reported, from a later write
        // failure, which is not.
        writable = true;
        const std::string bytes = EncodeChips(chips).toStdString();
        if (HasRoom(path, bytes.size())) {
            file.Write(bytes);
            file.Commit();
        }
    } catch (const FileException&) {
        if (!writable)
            MessageBoxFromId(texts::chipNotWritable);
    }
}

} // namespace

ChipCache::ChipCache(std::filesystem::path fileName) : fileName(std::move(fileName)) {}

int ChipCache::GetLevelCount()
{
    return gPreferences.ReadInt("ImageResolutions", 0, section);
}

QSize ChipCache::GetLevelSize(int level)
{
    const QSize size(gPreferences.ReadInt("ImageWRes" + std::to_string(level), -1, section),
                     gPreferences.ReadInt("ImageHRes" + std::to_string(level), -1, section));
    // One missing value leaves a -1, which makes the size invalid and selects the built-in box.
    if (size.isValid())
        return size;
    switch (level) {
    case 2: return {320, 240};
    case 3: return {640, 480};
    default: return {80, 60};
    }
}

QSize ChipCache::FitLevelSize(QSize box, QSize photoSize)
{
    // 3000 x 2000 in a box of 320 x 240 gives 320 x 213. 5000 x 10 in 80 x 60 would scale to a
    // height of 0, which is raised to 1.
    return photoSize.scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1});
}

std::optional<Image> ChipCache::GetChip(int level) const
{
    const int count = GetLevelCount();
    if (count != 0 && level > count)
        return std::nullopt;
    return GetFittedChip(GetLevelSize(level));
}

Image ChipCache::GetThumbnailChip() const
{
    return GetFittedChip(GetLevelSize(1));
}

std::filesystem::path ChipCache::GetChipFileName() const
{
    // The extension is replaced, so house.jpg and house.tif share house.cch; this is why chips are
    // matched by source name too.
    return std::filesystem::path(fileName).replace_extension(".cch");
}

Image ChipCache::GetFittedChip(QSize box) const
{
    const ImageFile photo(fileName);
    // Taken before the pixels are loaded: if the photograph changes in between, the stored stamp
    // no longer matches and the chip is made again.
    const FileStamp stamp = FileStamp::Of(fileName);
    const QSize size = FitLevelSize(box, photo.GetSize());
    // A Photo CD file holds its own reduced copies.
    if (photo.IsPhotoCD())
        return ImageFile(fileName, ChoosePhotoCDSubImage(size.width())).Load(size);

    const std::string name = fileName.filename().string();
    std::vector<StoredChip> chips = ReadChipFile(GetChipFileName());
    std::erase_if(chips, [&](const StoredChip& chip) { return chip.sourceName == name && chip.sourceStamp != stamp; });
    const auto found = std::ranges::find_if(
        chips, [&](const StoredChip& chip) { return chip.sourceName == name && chip.image.GetSize() == size; });
    if (found != chips.end())
        return found->image;

    chips.push_back({name, stamp, photo.Load(size)});
    CreateChipFile(GetChipFileName(), chips);
    return chips.back().image;
}

} // namespace quintor
