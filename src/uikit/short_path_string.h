#pragma once

#include <QString>

#include <filesystem>

namespace quintor {

/// A path for display in a narrow field.
class ShortPathString {
public:
    explicit ShortPathString(const std::filesystem::path& path);

    /// At most `maximum - 1` characters: "/...", as many trailing directories as fit, and the file name.
    QString GetShortened(int maximum) const;

private:
    QString path;
};

} // namespace quintor
