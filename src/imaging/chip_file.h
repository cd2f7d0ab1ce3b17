#pragma once

#include "imaging/file_stamp.h"
#include "imaging/image.h"

#include <QByteArray>

#include <filesystem>
#include <string>
#include <vector>

namespace quintor {

/// A chip with the photograph that it was made from. Photographs that differ only in their extension share a chip file.
struct StoredChip {
    /// Without the directory, so that a folder can be moved with its chips.
    std::string sourceName;
    FileStamp sourceStamp;
    Image image;
};

/// The layout, big-endian: the tag, then for each chip the length of its record, the record and the record's MD5 sum.
/// A record is the source's name (counted), size and time (64 bits each), the width and height (32 bits each), the
/// bytes per pixel (1 or 3) and the rows, top first, red before green and blue.
QByteArray EncodeChips(const std::vector<StoredChip>& chips);

/// None when the file is missing, unreadable or damaged.
std::vector<StoredChip> ReadChipFile(const std::filesystem::path& path);

} // namespace quintor
