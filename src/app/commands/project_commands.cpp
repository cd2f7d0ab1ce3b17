/*
 * Takes a project from its description through camera and photographs to the photograph list. New
 * and edited descriptions meet in one routine that installs the project and then follows the
 * user's choice into photo import or planning. The photograph dialog is created on demand and
 * reports back by signals, which are passed on to the photo and manual-orientation commands. It
 * follows a replaced project and goes away when the project closes.
 */
#include "app/commands/project_commands.h"

#include "app/commands/manual_commands.h"
#include "app/commands/photo_commands.h"
#include "app/ondo_view.h"
#include "core/messages.h"
#include "core/texts/project_setup_texts.h"
#include "dialogs/camera/camera_info.h"
#include "dialogs/project/new_project.h"
#include "model/project/project.h"
#include "photo/dialogs/choose_photos.h"
#include "photo/dialogs/photo_control.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QDir>

namespace quintor {

// The previous project is already closed when the dialog appears, so cancelling the dialog leaves
// none open. The class needs its namespace here because this method hides its name.
void ProjectCommands::NewProject()
{
    const std::shared_ptr<Project> project = view.CreateNewProject();
    if (project)
        AdoptDescribedProject(project, quintor::NewProject::Run(*project, view.GetDocument().GetFolder(), &view));
}

void ProjectCommands::ProjectInformation()
{
    const std::shared_ptr<Project> project = view.GetProject();
    view.ClearChanges();
    const NewProjectResult result = quintor::NewProject::Run(*project, view.GetDocument().GetFolder(), &view);
    view.ClearChanges();
    AdoptDescribedProject(project, result);
}

void ProjectCommands::AdoptDescribedProject(const std::shared_ptr<Project>& project, NewProjectResult result)
{
    if (result == NewProjectResult::Cancel)
        return;
    // Must come before the follow-up commands, since PhotographImport works on the view's open
    // project and not on the argument.
    view.SetProject(project);
    view.GetChangeAgent().SetModified();
    if (result == NewProjectResult::PhotoImport)
        PhotographImport();
    else if (result == NewProjectResult::Planning)
        view.Execute(CommandId::OpenPlanning);
}

void ProjectCommands::LoadSaveCamera()
{
    Project& project = *view.GetProject();
    CameraInfo dialog(project.GetDefaultCamera(), view.GetDocument().GetFolder(), &view);
    if (dialog.exec() != QDialog::Accepted)
        return;
    view.ClearChanges();
    project.UseSingleCamera(dialog.Apply());
}

void ProjectCommands::PhotographImport()
{
    view.LocateMissingPhotos();
    ChoosePhotos dialog(view.GetProject(), ChooseImportDirectory(), &view);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Remembered even after a cancel, so the next import can start where the user last browsed.
    lastImportDirectory = dialog.GetDirectory();
    // Comes before the test for acceptance: with no photographs left there is nothing to list,
    // however the dialog ended.
    if (view.GetProject()->GetPhotoCollection().IsEmpty())
        ClosePhotoControl();
    else if (accepted)
        OpenPhotographs();
}

// Takes the first candidate that is an existing directory: that of the last photograph, then the
// last import's, then the document's. In a new project before a first import, the first two are
// empty paths, which are not directories, so the document's folder is tried next.
std::filesystem::path ProjectCommands::ChooseImportDirectory() const
{
    const PhotoCollection& photographs = view.GetProject()->GetPhotoCollection();
    const std::filesystem::path photoDirectory =
        photographs.IsEmpty() ? "" : photographs.Elements().back()->GetFileName().parent_path();
    for (const auto& directory : {photoDirectory, lastImportDirectory, view.GetDocument().GetFolder()}) {
        // With an error code, is_directory answers false for an unreachable drive instead of
        // throwing, and the search goes on.
        std::error_code unreachable;
        if (std::filesystem::is_directory(directory, unreachable))
            return std::filesystem::absolute(directory);
    }
    // Where the program happened to be started means nothing to the user.
    return ToPath(QDir::homePath());
}

void ProjectCommands::OpenPhotographs()
{
    if (!photoControl) {
        view.LocateMissingPhotos();
        CreatePhotoControl();
    }
    try {
        photoControl->ShowDialog();
    } catch (const std::bad_alloc&) {
        // Drops the dialog that could not be shown, so that the next call builds a fresh one.
        ClosePhotoControl();
        MessageBoxFromId(texts::cannotCreatePhotographsDialog);
    }
}

void ProjectCommands::CreatePhotoControl()
{
    photoControl = new PhotoControl(view.GetProject(), &view);
    Connect(photoControl.data(), &PhotoControl::openPhotoRequested, this,
            [this](const std::shared_ptr<Photograph>& photograph) {
                view.Commands<PhotoCommands>().OpenSelectedPhotoWindow(photograph, false);
            });
    Connect(photoControl.data(), &PhotoControl::openPhotosRequested, this,
            [this](const std::vector<std::shared_ptr<Photograph>>& photographs) {
                view.Commands<PhotoCommands>().OpenPhotoWindows(photographs, false, false);
            });
    Connect(photoControl.data(), &PhotoControl::positionRequested, this,
            [this](const std::shared_ptr<Photograph>& photograph) {
                view.Commands<ManualOrientationCommands>().OpenManualView(photograph);
            });
}

void ProjectCommands::ClosePhotoControl()
{
    if (!photoControl)
        return;
    // Hidden at once because deleteLater waits for the event loop. Clearing the pointer lets
    // OpenPhotographs create a new dialog before the old one is gone.
    photoControl->hide();
    photoControl->deleteLater();
    photoControl.clear();
}

void ProjectCommands::OnProjectChanged(const std::shared_ptr<Project>& project)
{
    if (photoControl)
        photoControl->SetProject(project);
}

void ProjectCommands::OnProjectClosing()
{
    ClosePhotoControl();
}

} // namespace quintor
