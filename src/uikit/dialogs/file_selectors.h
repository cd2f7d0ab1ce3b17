#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace quintor {

/// The modal choosers of files and directories. Each `Run` gives an absolute path, or nothing when the user
/// cancels, and leaves the current directory alone. A suggestion without a directory starts in the home folder.

/// Open or Save As for one kind of file.
class ExtFileSelector {
public:
    enum class Mode { Open, Save };

    /// `suggestion` is a name or a pattern such as "*.txt", with or without a directory. The kind of file is
    /// `defaultExtension`, or, without one, the suggestion's extension; it makes the filter. On saving, a name that
    /// does not end in it, in either case, gets it appended in lower case, so that "site.v2" is saved as
    /// "site.v2.qnp". A name that the file system refuses and a read-only file are reported and asked for again;
    /// replacing a file needs the user's consent.
    static std::optional<std::filesystem::path> Run(Mode mode, const std::filesystem::path& suggestion,
                                                    const std::string& title, QWidget* parent,
                                                    const std::string& defaultExtension = {});
};

/// Open, with a description of the file under the cursor.
class FileSelectDesc {
public:
    /// Called for existing files only. If it throws, the description stays empty: browsing is no error.
    using Describe = std::function<std::string(const std::filesystem::path& file)>;

    /// `suggestion` is a directory to start in, a file, or empty. `filter` holds pairs of description and pattern
    /// separated by '|', as in "*.cam|*.cam"; empty offers all files.
    static std::optional<std::filesystem::path> Run(const Describe& describe, const std::filesystem::path& suggestion,
                                                    const std::string& filter, const std::string& title,
                                                    QWidget* parent);
};

/// Chooses an existing directory. Its files are listed too, which helps in looking for a photograph.
class DirSelector {
public:
    static std::optional<std::filesystem::path> Run(const std::filesystem::path& startDirectory,
                                                    const std::string& title, QWidget* parent);
};

} // namespace quintor
