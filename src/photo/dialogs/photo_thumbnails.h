#pragma once

#include "uikit/thumbnails/image_button.h"
#include "uikit/thumbnails/thumb_group.h"

#include <filesystem>
#include <vector>

namespace quintor {

struct PhotoEntry {
    std::filesystem::path fileName;
    /// 0 for a file that is not in the project.
    int number = 0;

    bool operator==(const PhotoEntry&) const = default;
};

void ReportUnreadableImage(const std::filesystem::path& fileName);

/// Makes the strip show the entries, in the order of their numbers and else in the given one. Thumbnails that the strip
/// has already are kept, with their selection; the others are made from their chips under a progress stage.
///
/// A missing file gets no thumbnail. Neither does one that cannot be read, after a message. When the user stops the
/// stage, the strip keeps what it had and gets the thumbnails made so far.
void ShowThumbnails(ThumbGroup& strip, std::vector<PhotoEntry> entries);

} // namespace quintor
