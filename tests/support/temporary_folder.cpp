/*
 * Creates a uniquely named folder under the system's temporary directory and removes it on
 * destruction.
 */
#include "support/temporary_folder.h"

#include "core/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace quintor {

TemporaryFolder::TemporaryFolder()
{
    std::string name = std::filesystem::temp_directory_path() / "quintor-XXXXXX";
    // mkdtemp writes the final name over the X's in this buffer.
    if (!::mkdtemp(name.data()))
        throw FileException::FromSystemError(errno, name);
    path = name;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // The error_code overload reports failures without throwing, which would end the program in a
    // destructor.
    std::filesystem::remove_all(path, ignored);
}

std::vector<std::string> TemporaryFolder::Names() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

} // namespace quintor
