/*
 * Exports the project as DXF, VRML or a camera station file. The first two follow one path:
 * refresh the point counts in a kept options dialog, run it, ask for a file name, then write;
 * cancelling at either step ends the export with nothing written. Write holds the error handling
 * for all three, so each export only supplies a callable that answers false for a refusal. DXF and
 * VRML need a processed project, the camera stations just an open one.
 */
#include "app/commands/export_commands.h"

#include "app/commands/photo_commands.h"
#include "app/ondo_view.h"
#include "core/check.h"
#include "core/errors.h"
#include "core/messages.h"
#include "core/texts/export_texts.h"
#include "core/texts/frame_texts.h"
#include "dialogs/exports/export_dxf.h"
#include "dialogs/exports/export_vrml.h"
#include "exports/dxf/dxf_file_writer.h"
#include "exports/vrml/vrml_file_writer.h"
#include "model/features/feature.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "photo/marking/mark_photo_view.h"
#include "photo/windows/mdi_photo_view.h"
#include "uikit/dialogs/file_selectors.h"
#include "uikit/scoped.h"

#include <functional>
#include <unordered_set>

namespace quintor {

namespace {

std::optional<std::filesystem::path> ChooseFile(OndoView& view, Text title, Text pattern, Text extension)
{
    // The formatted pattern is joined to the document's folder to propose a path. Callers take an
    // empty result as a cancelled export.
    return ExtFileSelector::Run(ExtFileSelector::Mode::Save, view.GetDocument().GetFolder() / FormatText(pattern),
                                FormatText(title), &view, FormatText(extension));
}

// Works with any dialog that has SetPointCounts. The points are counted again for each export,
// because a kept dialog would otherwise show the numbers of an earlier state of the project.
template <class Dialog>
void ShowPointCounts(Dialog& dialog, const Project& project)
{
    const WaitCursor waiting;
    const LocatableCounts counts = project.CountFixedAndLocatablePoints();
    dialog.SetPointCounts(counts.fixed, counts.locatable);
}

/// The surfaces selected in any photo window.
std::unordered_set<const SurfaceElement*> GetAllSelectedSurfaces(OndoView& view)
{
    // A set, so that a surface selected in several windows is listed once. The raw pointers do not
    // keep the surfaces alive, which is why the set is built just before the export that uses it.
    std::unordered_set<const SurfaceElement*> surfaces;
    for (const MdiPhotoView* window : view.Commands<PhotoCommands>().GetPhotoManager().GetWindows())
        for (const auto& feature : window->GetPhotoView().GetSelectedObjects())
            if (const auto* surface = dynamic_cast<const SurfaceElement*>(feature.get()))
                surfaces.insert(surface);
    return surfaces;
}

std::vector<int> PhotographNumbers(const Project& project)
{
    std::vector<int> numbers;
    for (const auto& photograph : project.GetPhotoCollection())
        numbers.push_back(photograph->GetNumber());
    return numbers;
}

/// Runs the writer under the wait cursor and tells the user what went wrong, if anything: `refusal` when the writer
/// answers false. The writers leave whatever the file was before after a failure or a stop.
void Write(const std::filesystem::path& path, Text refusal, const std::function<bool()>& writer)
{
    try {
        bool written = false;
        {
            // The scope restores the cursor before a message box appears; an exception leaves it
            // in the same way.
            const WaitCursor waiting;
            written = writer();
        }
        if (!written)
            MessageBoxFromId(refusal);
    } catch (const UserTerminatedException&) {
        // The user knows.
    } catch (const FileException& failure) {
        // A full disk has its own message. Every other cause is reported as a file that cannot be
        // opened, together with its path.
        if (failure.GetCause() == FileException::Cause::DiskFull)
            MessageBoxFromId(texts::noDiskSpace);
        else
            MessageBoxFromId(texts::cannotOpenForWriting, path.string());
    }
}

} // namespace

ExportCommands::ExportCommands(OndoView& view) : CommandGroup(view) {}

// Defined here because the header only forward-declares the dialogs, and unique_ptr needs their
// full types to delete them.
ExportCommands::~ExportCommands() = default;

void ExportCommands::ExportDXF()
{
    const std::shared_ptr<Project> project = view.GetProject();
    QUINTOR_CHECK(project && project->GetProcessed());
    if (!dxfOptionsDialog)
        dxfOptionsDialog = std::make_unique<Exportdxf>(&view);
    ShowPointCounts(*dxfOptionsDialog, *project);
    if (dxfOptionsDialog->exec() != QDialog::Accepted)
        return;
    const auto path = ChooseFile(view, texts::createDxfFile, texts::dxfPattern, texts::dxfExtension);
    if (!path)
        return;
    const DxfOptions options = dxfOptionsDialog->GetOptions();
    Write(*path, texts::cannotExportProject, [&] { return WriteDXF(*project, *path, options); });
}

void ExportCommands::ExportVRML()
{
    const std::shared_ptr<Project> project = view.GetProject();
    QUINTOR_CHECK(project && project->GetProcessed());
    if (!vrmlOptionsDialog)
        vrmlOptionsDialog = std::make_unique<quintor::ExportVRML>(&view, PhotographNumbers(*project));
    ShowPointCounts(*vrmlOptionsDialog, *project);
    if (vrmlOptionsDialog->exec() != QDialog::Accepted)
        return;
    const auto path = ChooseFile(view, texts::createVrmlFile, texts::vrmlPattern, texts::vrmlExtension);
    if (!path)
        return;

    // The textures are cut from the photographs.
    view.LocateMissingPhotos();
    // A local copy, so the surfaces selected at this moment go into this export without being
    // stored in the dialog.
    VrmlOptions options = vrmlOptionsDialog->GetOptions();
    options.selectedSurfaces = GetAllSelectedSurfaces(view);
    Write(*path, texts::cannotExportVrml, [&] { return WriteVRML(*project, *path, options, view.GetImageCache()); });
}

void ExportCommands::ExportCameraStations()
{
    const std::shared_ptr<Project> project = view.GetProject();
    QUINTOR_CHECK(project);
    const auto path = ChooseFile(view, texts::createStationsFile, texts::stationsPattern, texts::stationsExtension);
    if (path)
        Write(*path, texts::cannotExportProject, [&] { return project->WriteCameraStationsFile(*path); });
}

void ExportCommands::OnProjectClosing()
{
    // The dialog was made with this project's photograph numbers, so the next VRML export has to
    // build a new one. The DXF dialog can stay: all it is handed from a project is the counts, and
    // those are refreshed on each run.
    vrmlOptionsDialog.reset();
}

} // namespace quintor
