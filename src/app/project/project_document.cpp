/*
 * Holds the open project together with its path, its undo list and its modified mark, and does the
 * reading and saving. Read only returns a project and records its path; SetProject is what
 * installs it, attaches the change agent and applies the weights. Both ways of saving go through
 * WriteProjectFile, which reports failures itself and returns false, so callers need only stop.
 */
#include "app/project/project_document.h"

#include "core/angles.h"
#include "core/check.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/preferences.h"
#include "core/strings.h"
#include "core/texts/frame_texts.h"
#include "core/texts/shape_texts.h"
#include "core/texts/window_texts.h"
#include "model/files/project_file.h"
#include "model/layout/camera_layout.h"
#include "model/project/project.h"

#include <cctype>
#include <optional>
#include <utility>

namespace quintor {

namespace fs = std::filesystem;

fs::path BackupPath(const fs::path& project)
{
    std::string name = project.filename().native();
    // A name without the project's ending keeps all of it and gains ".backup".
    if (!HasExtension(project, "." + FormatText(texts::projectExtension)))
        return project.parent_path() / (name + ".backup");
    // The project's ending turns into the backup's letter by letter, keeping each letter's case.
    constexpr std::string_view backup = texts::backupExtension.pattern;
    static_assert(backup.size() == std::string_view(texts::projectExtension.pattern).size());
    // If the endings were abc and xyz, "Plan.Abc" would have 8 letters, start would be 5, and the
    // result would be "Plan.Xyz".
    const std::size_t start = name.size() - backup.size();
    for (std::size_t i = 0; i < backup.size(); ++i) {
        const auto letter = static_cast<unsigned char>(backup[i]);
        const bool upper = std::isupper(static_cast<unsigned char>(name[start + i])) != 0;
        name[start + i] = static_cast<char>(upper ? std::toupper(letter) : std::tolower(letter));
    }
    return project.parent_path() / name;
}

namespace {

/// A backup is a courtesy: the save goes on without one when there is no room for it or it fails.
void BackUp(const fs::path& path)
{
    try {
        const std::string bytes = ReadWholeFile(path);
        if (static_cast<double>(bytes.size()) < GetFreeDiskSpace(path.parent_path()))
            WriteWholeFile(BackupPath(path), bytes);
    } catch (const std::exception& failure) {
        DebugTrace(failure.what());
    }
}

void ReportCannotCreate(const fs::path& path, FileException::Cause cause)
{
    std::error_code ignored;
    // The order decides the message: a missing folder is named first, then write protection, and
    // only then the cause from the exception.
    if (!fs::is_directory(path.parent_path(), ignored))
        MessageBoxFromId(texts::directoryMissing);
    else if (IsWriteProtected(path))
        MessageBoxFromId(texts::readOnlyFile, path.string());
    else if (cause == FileException::Cause::DiskFull)
        MessageBoxFromId(texts::noDiskSpace);
    else
        MessageBoxFromId(texts::cannotCreateProject, path.string());
}

} // namespace

ProcessWeights ProcessWeights::FromSettings()
{
    const auto read = [](const char* key, double fallback) {
        return gPreferences.ReadDouble(key, fallback, "Process");
    };
    return {.pw = read("pw", 1.0),
            .sw = read("sw", 0.1),
            .su = read("su", 10.0),
            .positionWeights = {read("sxw", 100.0), read("syw", 100.0), read("szw", 100.0)},
            .angleWeights = Point3DDouble(read("swo", 20.0), read("swp", 20.0), read("swk", 20.0)) * DegToRad};
}

ProjectDocument::~ProjectDocument()
{
    // The project is shared and may outlive this document, whose change agent it must then no
    // longer point to.
    if (openProject)
        openProject->SetChangeAgent(nullptr);
}

std::string ProjectDocument::GetName() const
{
    return projectPath.empty() ? FormatText(texts::untitled) : projectPath.string();
}

std::shared_ptr<Project> ProjectDocument::MakeEmptyProject() const
{
    auto project = std::make_shared<Project>();
    ApplyWeights(*project);
    return project;
}

void ProjectDocument::ApplyWeights(Project& project) const
{
    project.GetCameraLayout()->SetStationWeights(weights.positionWeights, weights.angleWeights);
}

std::shared_ptr<Project> ProjectDocument::Read(const fs::path& path)
{
    // Reading replaces projectPath, which would rename a project that is still open.
    QUINTOR_CHECK(!openProject);
    try {
        std::shared_ptr<Project> project = ReadProjectFile(path);
        // Reached only after a successful read, so a failure leaves the path and the last folder
        // alone.
        SetPath(path);
        return project;
    } catch (const FileException&) {
        MessageBoxFromId(texts::invalidFileFormat, path.string(), texts::projectExtension.pattern);
    } catch (...) {
        ReportCurrentException(ProjectRisk::MayBeCorrupted);
    }
    return nullptr;
}

void ProjectDocument::SetProject(std::shared_ptr<Project> project)
{
    // Setting the same project again keeps its undo list and only reapplies the agent and the
    // weights. For another one, the changes are dropped while the old project is still alive.
    if (openProject && openProject != project) {
        changeAgent.ClearChanges();
        openProject->SetChangeAgent(nullptr);
    }
    openProject = std::move(project);
    if (openProject) {
        openProject->SetChangeAgent(&changeAgent);
        ApplyWeights(*openProject);
    }
}

void ProjectDocument::Close()
{
    // Goes first because it still needs the old project to clear the changes. The last folder is
    // kept.
    SetProject(nullptr);
    changeAgent.ClearModified();
    projectPath.clear();
}

bool ProjectDocument::Save()
{
    if (FileExists(projectPath))
        return WriteProjectFile(projectPath, Backup::Keep);
    // The user is told that the file has gone, and the project is written all the same; there is
    // nothing to back up.
    MessageBoxFromId(texts::projectFileMissing, projectPath.string());
    return WriteProjectFile(projectPath, Backup::None);
}

bool ProjectDocument::SaveAs(const fs::path& path)
{
    // The document takes the new path only once the file is written, so a failed save leaves it
    // under its old name.
    if (!WriteProjectFile(fs::absolute(path), Backup::None))
        return false;
    SetPath(path);
    return true;
}

bool ProjectDocument::WriteProjectFile(const fs::path& path, Backup backup)
{
    QUINTOR_CHECK(openProject);
    std::optional<AtomicFile> file;
    try {
        // Creating the file comes before the undo list is cleared, so a failure here costs the
        // user no undo steps.
        file.emplace(path);
    } catch (const FileException& failure) {
        ReportCannotCreate(path, failure.GetCause());
        return false;
    }

    // What was removed stays linked to the project for as long as Undo could bring it back.
    changeAgent.ClearChanges();
    try {
        file->Write(StoreToBytes(*openProject));
        file->Finish();
        // BackUp reads the file at this path, so it has to run before Commit puts the new contents
        // there. It comes after Finish, so a failed write leaves the earlier backup alone.
        if (backup == Backup::Keep)
            BackUp(path);
        file->Commit();
    } catch (const FileException&) {
        // Lets go of the unfinished file before the message waits for the user. The project stays
        // marked as modified.
        file.reset();
        MessageBoxFromId(texts::noDiskSpace);
        return false;
    }
    changeAgent.ClearModified();
    return true;
}

// If /a/link leads to /c/d, then /a/link/../p is stored as /c/p, where shortening the text would
// give /a/p.
void ProjectDocument::SetPath(const fs::path& path)
{
    // Resolves "..", which cannot be done by looking at the text when links are involved, but keeps the file's own
    // name.
    projectPath = fs::weakly_canonical(fs::absolute(path).parent_path()) / path.filename();
    lastFolder = projectPath.parent_path();
}

} // namespace quintor
