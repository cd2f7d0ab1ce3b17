#pragma once

// Reading files, and writing them so that a failure or a stop leaves what was there before.
// Every failure is a FileException with its cause.

#include <filesystem>
#include <string>
#include <string_view>

namespace quintor {

/// A file being written. The bytes go to a temporary file beside the target, which takes the target's place at Commit
/// and is removed when the object dies before that. A replaced file keeps its permissions, and a link stays a link.
class AtomicFile {
public:
    /// Throws when the file cannot be created, or the target is a folder or write-protected.
    explicit AtomicFile(const std::filesystem::path& target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Absolute, with the links followed: where the file will be. Files that go beside it belong in its folder.
    const std::filesystem::path& GetTarget() const { return target; }

    void Write(std::string_view bytes);

    /// Writes the text and CR LF, the line end of our text exports.
    void WriteLine(std::string_view text = {});

    /// Brings all bytes safely onto the disk and closes the file, still without touching the target. For callers with
    /// something to do between "the new file is whole" and "the old one is gone".
    void Finish();

    /// Finishes the file, unless that was done, and puts it in the target's place.
    void Commit();

private:
    void Flush();

    std::filesystem::path target;
    std::filesystem::path temporary; ///< Empty once committed.
    int descriptor = -1;
    std::string buffer;
};

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

/// Only regular files are read: a device or a pipe might never end.
std::string ReadWholeFile(const std::filesystem::path& path);

/// Whether the path names a regular file; false where that cannot be found out.
bool FileExists(const std::filesystem::path& path);

/// Whether a file exists that may not be written, or is marked read-only.
bool IsWriteProtected(const std::filesystem::path& path);

/// The bytes available on the disk that holds the folder; 0 when it cannot be asked.
double GetFreeDiskSpace(const std::filesystem::path& folder);

/// Whether the path ends in the extension, given with its dot, in either case.
bool HasExtension(const std::filesystem::path& path, std::string_view extension);

/// The path with the extension appended in lower case, unless it ends in it already: "site.v2" becomes "site.v2.qnp".
/// Every file name that the user chooses for writing goes through this.
std::filesystem::path WithExtension(const std::filesystem::path& path, std::string_view extension);

} // namespace quintor
