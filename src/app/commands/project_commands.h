#pragma once

#include "app/commands/command_group.h"

#include <QPointer>

#include <filesystem>

namespace quintor {

class PhotoControl;
enum class NewProjectResult;

/// Starting a project and describing it: its object, its camera and its photographs.
class ProjectCommands : public CommandGroup {
public:
    using CommandGroup::CommandGroup;

    void NewProject();
    void ProjectInformation();
    void LoadSaveCamera();
    void PhotographImport();
    void OpenPhotographs();

    void OnProjectChanged(const std::shared_ptr<Project>& project) override;
    void OnProjectClosing() override;

private:
    /// Opens the project, or brings the windows up to date with it, and follows the dialog's short cut.
    void AdoptDescribedProject(const std::shared_ptr<Project>& project, NewProjectResult result);
    std::filesystem::path ChooseImportDirectory() const;
    void CreatePhotoControl();
    void ClosePhotoControl();

    /// "Project Photographs": made when first asked for, and kept, shown or hidden, until the project closes.
    QPointer<PhotoControl> photoControl;
    std::filesystem::path lastImportDirectory;
};

} // namespace quintor
