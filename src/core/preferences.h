#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace quintor {

/// The settings: the user's INI file laid over the defaults that ship with the program, and the caller's default under
/// both. Sections and keys match in either case. A key that is present but empty gives "" or 0, not the default.
///
/// An edit of a file takes effect at the next read. A read only looks at the files' time stamps and parses them when
/// they have changed, so it is cheap enough for a paint handler, though not for an inner loop. For the main thread.
class Preferences {
public:
    static constexpr const char* fileName = "qnkv.ini";

    /// Without files every read gives the caller's default.
    Preferences();
    ~Preferences();

    /// The user's file, which need not exist.
    void SetFile(const std::filesystem::path& path);
    const std::filesystem::path& GetFile() const;
    void SetDefaultsFile(const std::filesystem::path& path);

    /// Takes the user's file from $XDG_CONFIG_HOME/quintor/ and the defaults from the shipped data directory.
    void UseStandardFiles();

    std::string ReadString(const std::string& key, const std::string& fallback,
                           const std::string& section = "General") const;

    /// The leading number of the value, or 0 when it has none.
    int ReadInt(const std::string& key, int fallback, const std::string& section = "General") const;

    /// The same for a finite double. The default travels as text and so counts to six decimals.
    double ReadDouble(const std::string& key, double fallback, const std::string& section = "General") const;

    /// The writers update the user's file at once; they throw FileException.
    void WriteString(const std::string& key, const std::string& value, const std::string& section = "General");
    void WriteInt(const std::string& key, int value, const std::string& section = "General");
    void WriteDouble(const std::string& key, double value, const std::string& section = "General");

private:
    class IniFile;

    std::unique_ptr<IniFile> user;
    std::unique_ptr<IniFile> defaults;
};

/// The program's one settings object.
extern Preferences gPreferences;

/// The data that ships with the program: ../share/quintor from the executable.
std::filesystem::path ShippedDataDirectory();

/// Where the shapes and the help file are looked for: the setting "path", or else the shipped data directory.
std::filesystem::path DataDirectory();

} // namespace quintor
