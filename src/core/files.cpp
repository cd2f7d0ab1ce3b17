#include "core/files.h"

#include "core/check.h"
#include "core/errors.h"
#include "core/strings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace quintor {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t bufferSize = 1 << 16;

[[noreturn]] void ThrowSystemError(const fs::path& path, int error = errno)
{
    throw FileException::FromSystemError(error, path);
}

/// Where the bytes for a path go: through every link, also one to a file that does not exist yet, so that writing
/// keeps the link.
fs::path FollowLinks(const fs::path& path)
{
    constexpr int maxLinks = 40;
    std::error_code error;
    fs::path resolved = fs::absolute(path, error);
    for (int depth = 0; fs::is_symlink(fs::symlink_status(resolved, error)); ++depth) {
        if (depth == maxLinks)
            ThrowSystemError(path, ELOOP);
        const fs::path next = fs::read_symlink(resolved, error);
        if (error)
            ThrowSystemError(path, error.value());
        resolved = resolved.parent_path() / next; // an absolute link replaces the folder
    }
    const fs::path real = fs::weakly_canonical(resolved, error);
    return error ? resolved : real;
}

/// The permissions of the file that is to be replaced, or nothing when there is none yet.
std::optional<mode_t> CheckReplaceable(const fs::path& target)
{
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT || !target.has_filename())
            ThrowSystemError(target);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode))
        ThrowSystemError(target, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    // Renaming asks only the folder, and would go through the file's own write protection.
    if (IsWriteProtected(target))
        ThrowSystemError(target, EACCES);
    return status.st_mode & 0777;
}

/// A name of its own, because the target's with something added might be too long.
fs::path NextTemporaryName()
{
    static std::atomic<int> counter;
    return fmt::format(".qn-{}-{}.tmp", ::getpid(), ++counter);
}

/// Makes a rename survive a power cut. Some file systems cannot, and the file is in place all the same.
void SyncFolder(const fs::path& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

AtomicFile::AtomicFile(const fs::path& target) : target(FollowLinks(target))
{
    const auto permissions = CheckReplaceable(this->target);
    do {
        temporary = this->target.parent_path() / NextTemporaryName();
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EEXIST);
    if (descriptor < 0)
        ThrowSystemError(target);
    if (permissions)
        ::fchmod(descriptor, *permissions);
}

AtomicFile::~AtomicFile()
{
    if (descriptor >= 0)
        ::close(descriptor);
    if (!temporary.empty())
        ::unlink(temporary.c_str());
}

void AtomicFile::Write(std::string_view bytes)
{
    QUINTOR_CHECK(descriptor >= 0);
    buffer += bytes;
    if (buffer.size() >= bufferSize)
        Flush();
}

void AtomicFile::WriteLine(std::string_view text)
{
    Write(text);
    Write("\r\n");
}

void AtomicFile::Flush()
{
    while (!buffer.empty()) {
        const ssize_t written = ::write(descriptor, buffer.data(), buffer.size());
        if (written >= 0)
            buffer.erase(0, written);
        else if (errno != EINTR)
            ThrowSystemError(target);
    }
}

void AtomicFile::Finish()
{
    if (descriptor < 0)
        return;
    Flush();
    if (::fsync(descriptor) != 0 || ::close(std::exchange(descriptor, -1)) != 0)
        ThrowSystemError(target);
}

void AtomicFile::Commit()
{
    QUINTOR_CHECK(!temporary.empty());
    Finish();
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        ThrowSystemError(target);
    temporary.clear();
    SyncFolder(target.parent_path());
}

void WriteWholeFile(const fs::path& path, std::string_view bytes)
{
    AtomicFile file(path);
    file.Write(bytes);
    file.Commit();
}

std::string ReadWholeFile(const fs::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        ThrowSystemError(path);
    if (!S_ISREG(status.st_mode))
        ThrowSystemError(path, EINVAL);

    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rbe"), &std::fclose);
    if (!file)
        ThrowSystemError(path);
    std::string bytes(status.st_size, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    if (std::ferror(file.get()))
        ThrowSystemError(path);
    return bytes;
}

bool FileExists(const fs::path& path)
{
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool IsWriteProtected(const fs::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && ((status.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0);
}

double GetFreeDiskSpace(const fs::path& folder)
{
    std::error_code error;
    const fs::space_info space = fs::space(folder, error);
    return error ? 0.0 : static_cast<double>(space.available);
}

bool HasExtension(const fs::path& path, std::string_view extension)
{
    return EqualsIgnoringCase(path.extension().native(), extension);
}

fs::path WithExtension(const fs::path& path, std::string_view extension)
{
    if (HasExtension(path, extension))
        return path;
    std::string name = path.native();
    // "north." was typed without an extension, and gets one dot.
    if (path.extension() == ".")
        name.pop_back();
    return name + ToLower(extension);
}

} // namespace quintor
