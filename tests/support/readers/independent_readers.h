#pragma once

// The exports read back by libraries that we did not write, each in a process of its own; see tests/readers.

#include <filesystem>
#include <string>
#include <vector>

namespace quintor {

/// What an independent reader prints for each of the files, a line for each item. Fails the test when it refuses one.
using Listing = std::vector<std::string>;
std::vector<Listing> ReadWithEzdxf(const std::vector<std::filesystem::path>& files);
std::vector<Listing> ReadWithCoin(const std::vector<std::filesystem::path>& files);

} // namespace quintor
