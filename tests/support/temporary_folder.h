#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quintor {

/// A new, empty folder that goes with all it holds when the object does.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

    /// The names of what lies directly in the folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path path;
};

} // namespace quintor
