/*
 * Reads a file's size and modification time as one stamp, and throws if either query fails,
 * whatever the cause.
 */
#include "imaging/file_stamp.h"

#include "core/errors.h"

namespace quintor {

FileStamp FileStamp::Of(const std::filesystem::path& path)
{
    // Two codes, since success of the second query would clear the first one's error.
    std::error_code sizeError;
    std::error_code timeError;
    const FileStamp stamp{std::filesystem::file_size(path, sizeError),
                          std::filesystem::last_write_time(path, timeError).time_since_epoch().count()};
    if (sizeError || timeError)
        throw FileException(FileException::Cause::NotFound, path.string());
    return stamp;
}

} // namespace quintor
