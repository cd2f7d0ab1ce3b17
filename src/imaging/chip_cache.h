#pragma once

#include "imaging/image.h"

#include <QSize>

#include <filesystem>
#include <optional>

namespace quintor {

/// The chips of one photograph: reduced copies at the sizes ("levels", from 1) of the settings' section Image.
///
/// A chip is made once and then kept in a file beside the photograph. One that cannot be stored, or whose file is
/// damaged or out of date, costs only the time to make it again.
class ChipCache {
public:
    explicit ChipCache(std::filesystem::path fileName);

    /// 0 when the settings set no limit.
    static int GetLevelCount();
    /// The box that the chips of a level fit into.
    static QSize GetLevelSize(int level);
    /// The largest size of the photograph's proportions inside `box`, at least 1 x 1.
    static QSize FitLevelSize(QSize box, QSize photoSize);

    /// Nothing for a level above the count. Fails as `ImageFile::Load` does.
    std::optional<Image> GetChip(int level) const;
    /// The chip of level 1.
    Image GetThumbnailChip() const;

    std::filesystem::path GetChipFileName() const;

private:
    Image GetFittedChip(QSize box) const;

    std::filesystem::path fileName;
};

} // namespace quintor
