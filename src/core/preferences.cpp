/*
 * Reads settings from two INI files, the user's before the shipped defaults, and writes only to
 * the user's. A lookup compares the file's stamp with that of the last parse and loads the file
 * again when they differ, so edits from outside show up without a restart. A write bypasses the
 * parsed content: it reads the file anew, changes one key, replaces the whole file and lets the
 * next lookup parse it.
 */
#include "core/preferences.h"

#include "core/check.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/strings.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace quintor {

namespace fs = std::filesystem;

namespace {

/// Changes whenever the file does; all zero for a missing file.
using FileStamp = std::array<std::int64_t, 4>;

FileStamp StampOf(const fs::path& path)
{
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return {};
    // An edit in place moves the change time, and a replacement by rename brings another inode as
    // a rule.
    return {static_cast<std::int64_t>(status.st_ino), status.st_size, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

fs::path ConfigurationHome()
{
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    if (configured && fs::path(configured).is_absolute())
        return configured;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "/") / ".config";
}

} // namespace

/// One file, parsed again only when it has changed. A file that cannot be read counts as empty.
class Preferences::IniFile {
public:
    const fs::path& Path() const { return path; }

    void SetPath(const fs::path& newPath)
    {
        path = newPath;
        parsedStamp.reset();
    }

    /// Null for a missing key.
    const char* Find(const std::string& section, const std::string& key)
    {
        // Taken before loading: should the file change in between, the next lookup sees a
        // different stamp and parses again.
        const FileStamp stamp = StampOf(path);
        if (stamp != parsedStamp) {
            // LoadFile adds to what is there, so keys deleted from the file would linger without
            // Reset. SetUnicode works only on an empty store and has to follow it.
            content.Reset();
            content.SetUnicode();
            content.LoadFile(path.c_str());
            parsedStamp = stamp;
        }
        // Points into content and holds until the next load; ReadString copies it at once.
        return content.GetValue(section.c_str(), key.c_str());
    }

    void Write(const std::string& section, const std::string& key, const std::string& value)
    {
        // Read afresh and strictly: an unreadable file must not be replaced by one with a single key.
        CSimpleIniA edited(true);
        if (FileExists(path))
            edited.LoadData(ReadWholeFile(path));
        edited.SetValue(section.c_str(), key.c_str(), value.c_str());
        std::string text;
        edited.Save(text);

        // The folder's error is dropped because WriteWholeFile then fails itself and throws with
        // the cause.
        std::error_code reportedByTheWrite;
        fs::create_directories(path.parent_path(), reportedByTheWrite);
        WriteWholeFile(path, text);
        parsedStamp.reset();
    }

private:
    fs::path path;
    std::optional<FileStamp> parsedStamp;
    CSimpleIniA content;
};

Preferences gPreferences;

Preferences::Preferences() : user(std::make_unique<IniFile>()), defaults(std::make_unique<IniFile>()) {}

// Defined here because unique_ptr needs the complete IniFile to delete it.
Preferences::~Preferences() = default;

void Preferences::SetFile(const fs::path& path)
{
    user->SetPath(path);
}

const fs::path& Preferences::GetFile() const
{
    return user->Path();
}

void Preferences::SetDefaultsFile(const fs::path& path)
{
    defaults->SetPath(path);
}

void Preferences::UseStandardFiles()
{
    SetFile(ConfigurationHome() / "quintor" / fileName);
    SetDefaultsFile(ShippedDataDirectory() / fileName);
}

std::string Preferences::ReadString(const std::string& key, const std::string& fallback,
                                    const std::string& section) const
{
    for (IniFile* file : {user.get(), defaults.get()}) {
        // A key with an empty value is found too, and hides the default.
        if (const char* value = file->Find(section, key))
            return value;
    }
    return fallback;
}

int Preferences::ReadInt(const std::string& key, int fallback, const std::string& section) const
{
    const std::string value = ReadString(key, std::to_string(fallback), section);
    std::string_view text = value;
    // Text in which ScanInt finds no number gives 0; the fallback serves only a missing key.
    return ScanInt(text).value_or(0);
}

double Preferences::ReadDouble(const std::string& key, double fallback, const std::string& section) const
{
    const std::string value = ReadString(key, fmt::sprintf("%lf", fallback), section);
    std::string_view text = value;
    return ScanDouble(text).value_or(0.0);
}

void Preferences::WriteString(const std::string& key, const std::string& value, const std::string& section)
{
    QUINTOR_CHECK(!GetFile().empty());
    user->Write(section, key, value);
}

void Preferences::WriteInt(const std::string& key, int value, const std::string& section)
{
    WriteString(key, std::to_string(value), section);
}

void Preferences::WriteDouble(const std::string& key, double value, const std::string& section)
{
    // Six decimals are kept: 0.12345678 is stored as 0.123457.
    WriteString(key, fmt::sprintf("%lf", value), section);
}

fs::path ShippedDataDirectory()
{
    // Read once per run. A program at /opt/q/bin/app finds its data in /opt/q/share/quintor.
    static const fs::path directory =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "quintor";
    return directory;
}

fs::path DataDirectory()
{
    const std::string configured = gPreferences.ReadString("path", "");
    return configured.empty() ? ShippedDataDirectory() : fs::path(configured);
}

} // namespace quintor
