/*
 * Repairs the paths of photographs whose files are missing, searching the project's folder and the
 * folder that the user chose last before asking again.
 */
#include "app/project/photo_relocation.h"

#include "core/files.h"
#include "core/strings.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"

#include <vector>

namespace quintor {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> FindExactly(const fs::path& folder, const fs::path& name)
{
    return FileExists(folder / name) ? std::optional(folder / name) : std::nullopt;
}

std::optional<fs::path> FindInAnyCase(const fs::path& folder, const fs::path& name)
{
    std::error_code failure;
    // The error code overloads do not throw, so a folder that is missing or cannot be read counts
    // as holding no match.
    for (fs::directory_iterator entry(folder, failure), end; !failure && entry != end; entry.increment(failure))
        if (EqualsIgnoringCase(entry->path().filename().string(), name.string()) && FileExists(entry->path()))
            return entry->path();
    return std::nullopt;
}

std::optional<fs::path> Find(const std::vector<fs::path>& folders, const fs::path& name)
{
    // The way of matching is the outer loop, so an exact name in the second folder wins over a
    // name in other case in the first.
    for (const auto find : {FindExactly, FindInAnyCase})
        for (const fs::path& folder : folders)
            if (auto found = find(folder, name))
                return found;
    return std::nullopt;
}

} // namespace

void LocateMissingPhotos(Project& project, const fs::path& projectFolder, const AskForFolder& ask)
{
    std::vector<fs::path> folders{projectFolder};
    for (const auto& photograph : project.GetPhotoCollection()) {
        const fs::path stored = photograph->GetFileName();
        if (FileExists(stored))
            continue;
        std::optional<fs::path> found = Find(folders, stored.filename());
        if (!found) {
            if (const std::optional<fs::path> chosen = ask(stored, folders.back())) {
                // The new folder replaces the earlier choice and is kept for the next photographs
                // even if this one is not in it. Only that folder needs searching now.
                folders = {projectFolder, *chosen};
                found = Find({*chosen}, stored.filename());
            }
        }
        if (found)
            photograph->SetFileName(*found);
    }
}

} // namespace quintor
