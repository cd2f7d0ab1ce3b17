#pragma once

#include "core/undo/change_agent.h"
#include "numerics/points.h"

#include <filesystem>
#include <memory>
#include <string>

namespace quintor {

class Project;

/// The a-priori standard deviations of section [Process], read once at start-up.
struct ProcessWeights {
    double pw;                     ///< Of new marks, in pixels.
    double sw;                     ///< Not used by this edition.
    double su;                     ///< Given to new object points.
    Point3DDouble positionWeights; ///< Of new stations, in metres.
    Point3DDouble angleWeights;    ///< Of new stations, in radians.

    static ProcessWeights FromSettings();
};

/// Where saving a project file keeps what the file held before. "site.qnp" is backed up as "site.bak", "SITE.QNP" as
/// "SITE.BAK"; a file of any other name, which can be opened by typing it, keeps all of its name and gets ".backup":
/// "Wall 2.5" is backed up as "Wall 2.5.backup", beside "Wall 2.5.bak" of "Wall 2.5.qnp". The backups of the first
/// kind end in ".bak" and those of the second never do, so that no two files of a folder share a backup, even where the
/// file system ignores case. A project file that is itself named "site.bak" is the backup of "site.qnp", though.
std::filesystem::path BackupPath(const std::filesystem::path& project);

/// The open project with its undo list and its file. It knows no windows, and tells the user of failures through the
/// message sink.
class ProjectDocument {
public:
    ProjectDocument() = default;
    ~ProjectDocument();
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;

    const std::shared_ptr<Project>& GetProject() const { return openProject; }
    ChangeAgent& GetChangeAgent() { return changeAgent; }
    bool IsModified() const { return changeAgent.IsModified(); }
    bool CanUndo() const { return !changeAgent.HasNoChanges(); }
    const ProcessWeights& GetWeights() const { return weights; }

    /// Absolute; empty while the project has never been opened from or saved to a file.
    const std::filesystem::path& GetPath() const { return projectPath; }
    /// The path, or "Untitled".
    std::string GetName() const;
    /// Where a file selector starts: beside the project file used last, or empty.
    const std::filesystem::path& GetFolder() const { return lastFolder; }

    std::shared_ptr<Project> MakeEmptyProject() const;
    /// Reads a project file for SetProject and makes it the document's file; no project may be open. Null, after a
    /// message, when the file cannot be used.
    std::shared_ptr<Project> Read(const std::filesystem::path& path);
    /// Ends the undo history of another project that was open; the file and the modified flag stay.
    void SetProject(std::shared_ptr<Project> project);
    void Close();

    /// Writes the project to its file, and keeps what that held as the backup. Saving ends the undo history.
    /// After a failure, which is reported, the file, the backup and the modified flag are as they were.
    [[nodiscard]] bool Save();
    /// The same for another file, which becomes the document's; it gets no backup.
    [[nodiscard]] bool SaveAs(const std::filesystem::path& path);

private:
    enum class Backup { None, Keep };

    bool WriteProjectFile(const std::filesystem::path& path, Backup backup);
    void SetPath(const std::filesystem::path& path);
    void ApplyWeights(Project& project) const;

    ChangeAgent changeAgent;
    std::shared_ptr<Project> openProject;
    std::filesystem::path projectPath;
    std::filesystem::path lastFolder;
    ProcessWeights weights = ProcessWeights::FromSettings();
};

} // namespace quintor
