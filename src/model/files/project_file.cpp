/*
 * Turns projects into files and back, and reads a file's description on its own for previews. A
 * full read decodes the bytes and then has the project check and repair itself before the caller
 * gets it. The preview uses ProjectHead instead, which takes the description and leaves the rest
 * undecoded.
 */
#include "model/files/project_file.h"

#include "core/files.h"
#include "model/files/archived_classes.h"
#include "model/project/project.h"

namespace quintor {

namespace {

/// Stands in for a Project and stops reading after the description.
class ProjectHead : public Archivable {
public:
    std::string_view ClassName() const override { return "Project"; }
    void storeTo(ArchiveWriter&) const override {}

    void loadFrom(ArchiveReader& archive) override
    {
        if (archive.ReadVersionChecked(ClassName(), 1.0, Project::currentVersion) >=
            Project::firstVersionWithLeadingDescription)
            description = archive.ReadString();
    }

    std::string description;
};

} // namespace

void WriteProjectFile(const Project& project, const std::filesystem::path& path)
{
    WriteWholeFile(path, StoreToBytes(project));
}

std::shared_ptr<Project> ReadProjectFile(const std::filesystem::path& path)
{
    return ReadProject(ReadWholeFile(path));
}

std::shared_ptr<Project> ReadProject(std::string_view bytes)
{
    auto project = LoadFromBytes<Project>(bytes, ArchivedClasses());
    project->CheckAndRepairProject();
    return project;
}

std::string ReadProjectDescription(const std::filesystem::path& path)
{
    // This needs a registry of its own, because ArchivedClasses registers the full Project. Here
    // ProjectHead answers to that name, so reading creates the small object.
    ClassRegistry classes;
    classes.Register<ProjectHead>();
    try {
        const std::string bytes = ReadWholeFile(path);
        return ArchiveReader(bytes, classes).ReadRequiredObject<ProjectHead>()->description;
    } catch (const FileException&) {
        return {};
    }
}

} // namespace quintor
