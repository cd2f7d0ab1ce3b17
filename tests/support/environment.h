#pragma once

// The surroundings of a test: its account, its settings, its disk and its locale. Each lasts as long as its object.

#include "support/temporary_folder.h"

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace quintor {

/// A fresh account: an empty settings folder over the shipped defaults, and windows without a display unless
/// QT_QPA_PLATFORM says otherwise. Every test program and benchmark starts with one.
class FreshAccount {
public:
    FreshAccount();

private:
    TemporaryFolder home;
};

/// Makes this INI text the user's settings file.
class ScopedSettings {
public:
    explicit ScopedSettings(std::string_view iniText);
    ~ScopedSettings();

private:
    TemporaryFolder folder;
    std::filesystem::path previous;
};

/// A disk that is full once a file has this many bytes. It works for root too, unlike permissions.
class ScopedFullDisk {
public:
    explicit ScopedFullDisk(std::size_t bytes);
    ~ScopedFullDisk();
    ScopedFullDisk(const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;

private:
    rlimit previous{};
};

/// Switches the C library to a locale that writes numbers with a decimal comma.
class ScopedDecimalComma {
public:
    ScopedDecimalComma();
    ~ScopedDecimalComma();

private:
    TemporaryFolder folder;
    std::string previous;
};

} // namespace quintor
