/*
 * Sets up and takes down a test's surroundings through process-wide state: environment variables,
 * the global preferences, the file size limit and the C locale. Objects that restore a former
 * state must end in the reverse order of their making.
 */
#include "support/environment.h"

#include "core/check.h"
#include "core/files.h"
#include "core/preferences.h"

#include <fmt/core.h>

#include <clocale>
#include <csignal>
#include <cstdlib>

namespace quintor {

FreshAccount::FreshAccount()
{
    ::setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", home.Path().c_str(), 0);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    gPreferences.UseStandardFiles();
}

ScopedSettings::ScopedSettings(std::string_view iniText) : previous(gPreferences.GetFile())
{
    WriteWholeFile(folder / Preferences::fileName, iniText);
    gPreferences.SetFile(folder / Preferences::fileName);
}

ScopedSettings::~ScopedSettings()
{
    gPreferences.SetFile(previous);
}

ScopedFullDisk::ScopedFullDisk(std::size_t bytes)
{
    // Ignored, the signal no longer ends the process, so a write past the limit fails with an
    // error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit drops: the kept hard limit lets the destructor raise it again.
    const rlimit limit{bytes, previous.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFullDisk::~ScopedFullDisk()
{
    ::setrlimit(RLIMIT_FSIZE, &previous);
}

ScopedDecimalComma::ScopedDecimalComma() : previous(std::setlocale(LC_NUMERIC, nullptr))
{
    // Compiled on the spot, so that the machine needs no such locale. localedef complains of the categories left out.
    WriteWholeFile(folder / "source",
                   "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3\nEND LC_NUMERIC\n");
    const std::string command =
        fmt::format("/usr/bin/localedef -c -i '{0}/source' '{0}/comma' 2>/dev/null", folder.Path().native());
    // Warnings alone can make the status nonzero, so the check of the decimal point below decides
    // instead.
    [[maybe_unused]] const int status = std::system(command.c_str());

    ::setenv("LOCPATH", folder.Path().c_str(), 1);
    std::setlocale(LC_NUMERIC, "comma");
    ::unsetenv("LOCPATH");
    QUINTOR_CHECK(*std::localeconv()->decimal_point == ',');
}

ScopedDecimalComma::~ScopedDecimalComma()
{
    std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace quintor
