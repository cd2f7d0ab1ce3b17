#pragma once

#include <cstdint>
#include <filesystem>

namespace quintor {

/// Size and modification time of a file: what tells a replaced photograph from the one whose pixels were kept.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t time = 0;

    /// Throws `FileException` (`NotFound`) when there is no such file.
    static FileStamp Of(const std::filesystem::path& path);

    bool operator==(const FileStamp&) const = default;
};

} // namespace quintor
