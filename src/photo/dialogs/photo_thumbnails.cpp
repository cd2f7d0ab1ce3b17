/*
 * Brings a thumbnail strip in line with a list of files and reuses the buttons it already holds,
 * matched by file name. New buttons are made first, while the strip is still untouched, so a
 * stopped progress stage costs it nothing. Only then are the kept buttons taken out, merged with
 * the new ones in entry order and handed back as one row.
 */
#include "photo/dialogs/photo_thumbnails.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/texts/project_setup_texts.h"
#include "core/texts/shape_texts.h"
#include "imaging/chip_cache.h"
#include "uikit/scoped.h"

#include <algorithm>

namespace quintor {
namespace {

ImageButton* FindButton(const ThumbGroup& strip, const std::filesystem::path& fileName)
{
    const std::vector<ImageButton*> buttons = strip.GetThumbNails<ImageButton>();
    const auto found = std::ranges::find(buttons, fileName, &ImageButton::GetFileName);
    return found == buttons.end() ? nullptr : *found;
}

std::unique_ptr<ImageButton> MakeButton(const PhotoEntry& entry)
{
    try {
        const Image chip = ChipCache(entry.fileName).GetThumbnailChip();
        return std::make_unique<ImageButton>(chip.GetPixels(), entry.fileName, entry.number);
    } catch (const FileException&) {
        // One bad file costs only its own thumbnail: the null result leaves its place empty and
        // the loop goes on with the next entry.
        ReportUnreadableImage(entry.fileName);
    } catch (const std::bad_alloc&) {
        ShowLowMemoryBox();
    }
    return nullptr;
}

/// One place for each entry; it stays empty where no button is needed or none could be made.
ThumbGroup::Buttons MakeMissingButtons(const ThumbGroup& strip, const std::vector<PhotoEntry>& entries)
{
    ThumbGroup::Buttons buttons(entries.size());
    try {
        Progress progress(texts::loadingPhotoChips, 1, static_cast<int>(entries.size()));
        for (int index = 0; const PhotoEntry& entry : entries) {
            // Only a file without a button is read. One that does not exist is passed over here
            // without a message.
            if (!FindButton(strip, entry.fileName) && FileExists(entry.fileName))
                buttons[index] = MakeButton(entry);
            // Entries that were skipped count too, so that the stage reaches its full length.
            progress.Step(++index);
        }
    } catch (const UserTerminatedException&) {
        // Someone who stops in a folder of thousands of pictures still needs the dialog, to leave that folder.
        return buttons;
    }
    return buttons;
}

} // namespace

void ReportUnreadableImage(const std::filesystem::path& fileName)
{
    MessageBoxFromId(texts::invalidFileFormat, fileName.string(), "image");
}

void ShowThumbnails(ThumbGroup& strip, std::vector<PhotoEntry> entries)
{
    const WaitCursor waitCursor;
    // This must come before any button is made, as places in `buttons` are matched to entries by
    // index.
    std::ranges::stable_sort(entries, {}, &PhotoEntry::number);
    ThumbGroup::Buttons buttons = MakeMissingButtons(strip, entries);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // The place is still empty, because no button was made for a file that the strip already
        // had.
        if (ImageButton* kept = FindButton(strip, entries[index].fileName)) {
            kept->SetNumber(entries[index].number);
            buttons[index] = strip.RemoveThumbNail(*kept);
        }
    }
    // Empty places may go only now that no index is needed any more.
    std::erase(buttons, nullptr);
    strip.SetThumbNails(std::move(buttons));
}

} // namespace quintor
