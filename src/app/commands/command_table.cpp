/*
 * Holds the fixed tables of the main window's commands: one array per menu, the list of menus, and
 * the ribbon, which refers to commands by id. Each entry stores a plain function taking the view,
 * made by Call for a method or by Enter for a mode, so running a command needs no switch over ids.
 * Whether a command is enabled is decided elsewhere, in ComputeCommandStates. A new command
 * therefore needs an id, an entry in one of the menu arrays, and a rule there, or it stays
 * disabled.
 */
#include "app/commands/command_table.h"

#include "app/commands/display_commands.h"
#include "app/commands/edit_commands.h"
#include "app/commands/export_commands.h"
#include "app/commands/help_commands.h"
#include "app/commands/measure_commands.h"
#include "app/commands/photo_commands.h"
#include "app/commands/planning_commands.h"
#include "app/commands/point_audit_commands.h"
#include "app/commands/processing_commands.h"
#include "app/commands/project_commands.h"
#include "app/commands/viewer_commands.h"
#include "app/commands/window_commands.h"
#include "app/ondo_view.h"
#include "core/check.h"
#include "core/texts/command_texts.h"

#include <concepts>

namespace quintor {

namespace {

// Owner is deduced from the type of the method pointer, so a table entry names only the method and
// the right object is found from its class. The pattern accepts non-const methods without
// parameters; a method that takes an argument does not compile as a command. Whatever the method
// returns is dropped.
template <class Result, class Owner>
void Invoke(OndoView& view, Result (Owner::*method)())
{
    // The choice has to be made at compile time. With a plain if, both branches would be compiled
    // for every method, and a pointer to a group's method cannot be applied to the view.
    if constexpr (std::derived_from<Owner, CommandGroup>)
        (view.Commands<Owner>().*method)();
    else
        (view.*method)();
}

/// A member function of the main view or of one of its command groups.
template <auto method>
void Call(OndoView& view)
{
    // The method is a template argument, so each entry gets its own function with the common
    // signature and no stored state. For &EditCommands::Undo, Owner is EditCommands: the view is
    // asked for that group and Undo runs on it. For &OndoView::Exit the method runs on the view
    // itself.
    Invoke(view, method);
}

/// A command that does nothing but enter a mode.
template <InteractionMode mode>
void Enter(OndoView& view)
{
    // Fits only commands with nothing to do beyond the switch of mode. Create Surfaces, Mark
    // Fiducials, Measure and Reference Points also have a mode on the ribbon, but they go through
    // a method of their group.
    view.SetMode(mode);
}

// clang-format off
constexpr Command fileMenu[] = {
    {.id = CommandId::NewProject, .text = "&New Project", .tip = texts::newProjectTip,
     .method = Call<&ProjectCommands::NewProject>, .icon = "new_project", .risk = ProjectRisk::MayBeCorrupted},
    {.id = CommandId::OpenProject, .text = "&Open Project...", .tip = texts::openProjectTip,
     .method = Call<&OndoView::OpenProject>, .icon = "open_project", .risk = ProjectRisk::MayBeCorrupted},
    {.id = CommandId::Save, .text = "&Save Project", .tip = texts::saveTip,
     .method = Call<&OndoView::SaveProject>, .icon = "save_project", .risk = ProjectRisk::MayBeCorrupted},
    {.id = CommandId::SaveAs, .text = "Save Project &As...", .tip = texts::saveAsTip,
     .method = Call<&OndoView::SaveProjectAs>, .risk = ProjectRisk::MayBeCorrupted, .separatorAfter = true},
    {.id = CommandId::PhotographImport, .text = "&Photograph Import...", .tip = texts::photographImportTip,
     .method = Call<&ProjectCommands::PhotographImport>},
    {.id = CommandId::OpenPhotographs, .text = "&Open Photographs...", .tip = texts::openPhotographsTip,
     .method = Call<&ProjectCommands::OpenPhotographs>, .icon = "open_photographs"},
    {.id = CommandId::OpenAllPhotos, .text = "Open &All Photos", .tip = texts::openAllPhotosTip,
     .method = Call<&PhotoCommands::OpenAllPhotos>, .separatorAfter = true},
    {.id = CommandId::LoadSaveCamera, .text = "Load/Save Camera...", .tip = texts::loadSaveCameraTip,
     .method = Call<&ProjectCommands::LoadSaveCamera>, .separatorAfter = true},
    {.id = CommandId::ExportDXF, .text = "Export &DXF File...", .tip = texts::exportDXFTip,
     .method = Call<&ExportCommands::ExportDXF>},
    {.id = CommandId::ExportVRML, .text = "Export &VRML File...", .tip = texts::exportVRMLTip,
     .method = Call<&ExportCommands::ExportVRML>},
    {.id = CommandId::ExportCameraStations, .text = "Export Camera Stations...", .tip = texts::exportCameraStationsTip,
     .method = Call<&ExportCommands::ExportCameraStations>, .separatorAfter = true},
    {.id = CommandId::Exit, .text = "E&xit", .tip = texts::exitTip,
     .method = Call<&OndoView::Exit>},
};

// Ctrl+S belongs to Select Items, and Save Project has no key. Keys are spread over several arrays
// and no two entries share one, so check a new key against all of them, not just its own menu.
constexpr Command editMenu[] = {
    {.id = CommandId::Undo, .text = "&Undo", .tip = texts::undoTip,
     .method = Call<&EditCommands::Undo>, .separatorAfter = true},
    {.id = CommandId::DeleteSelection, .text = "D&elete", .tip = texts::deleteSelectionTip,
     .method = Call<&EditCommands::DeleteSelection>, .key = "Del"},
    {.id = CommandId::SelectAll, .text = "Select &All", .tip = texts::selectAllTip,
     .method = Call<&EditCommands::SelectAll>, .leavesProject = true},
    {.id = CommandId::SelectItems, .text = "&Select Items", .tip = texts::selectItemsTip,
     .method = Call<&OndoView::SelectItems>, .key = "Ctrl+S", .icon = "select_items"},
};

// Open Planning needs only an open project. The other four come from AddStationCommands, so they
// depend on the active window and, except for Add Camera Station, on the selected stations.
constexpr Command layoutMenu[] = {
    {.id = CommandId::OpenPlanning, .text = "&Open Planning", .tip = texts::openPlanningTip,
     .method = Call<&PlanningCommands::OpenPlanning>},
    {.id = CommandId::OpenSelectedPhotos, .text = "Open Selected &Photos", .tip = texts::openSelectedPhotosTip,
     .method = Call<&PlanningCommands::OpenSelectedPhotos>, .separatorAfter = true},
    {.id = CommandId::AddCameraStation, .text = "Add Camera &Station", .tip = texts::addCameraStationTip,
     .method = Call<&PlanningCommands::AddCameraStation>, .separatorAfter = true},
    {.id = CommandId::SetCameraTilt, .text = "Set Camera &Tilt...", .tip = texts::setCameraTiltTip,
     .method = Call<&PlanningCommands::SetCameraTilt>},
    {.id = CommandId::ShowCameraStationInfo, .text = "Camera Station &Info...", .tip = texts::showCameraStationInfoTip,
     .method = Call<&PlanningCommands::ShowCameraStationInfo>},
};

// These commands are enabled only while a photo window is active and no point audit is open. Mark
// Fiducials also needs a camera that has fiducials.
constexpr Command markingMenu[] = {
    {.id = CommandId::MarkPoints, .text = "Mark &Points", .tip = texts::markPointsTip,
     .method = Enter<InteractionMode::PointMark>, .key = "Ctrl+P", .icon = "mark_points"},
    {.id = CommandId::MarkLines, .text = "Mark &Lines", .tip = texts::markLinesTip,
     .method = Enter<InteractionMode::LineMark>, .key = "Ctrl+L", .icon = "mark_lines"},
    {.id = CommandId::CreateSurfaces, .text = "Create &Surfaces", .tip = texts::createSurfacesTip,
     .method = Call<&DisplayCommands::CreateSurfaces>, .key = "Ctrl+E", .icon = "create_surfaces", .separatorAfter = true},
    {.id = CommandId::MarkFiducials, .text = "Mark &Fiducials", .tip = texts::markFiducialsTip,
     .method = Call<&PhotoCommands::MarkFiducials>, .key = "Ctrl+F", .icon = "mark_fiducials", .separatorAfter = true},
    {.id = CommandId::ImageEnhance, .text = "Image &Enhance...", .tip = texts::imageEnhanceTip,
     .method = Call<&PhotoCommands::ImageEnhance>},
};

// An open point audit disables all four, so a second audit cannot be started from here meanwhile.
// Unreference and Point Audit Selected also need selected points in the active photo window.
constexpr Command referencingMenu[] = {
    {.id = CommandId::ReferencePoints, .text = "&Reference Points", .tip = texts::referencePointsTip,
     .method = Call<&PhotoCommands::ReferencePoints>, .key = "Ctrl+R", .icon = "reference_points"},
    {.id = CommandId::UnreferenceSelected, .text = "&Unreference Selected Point(s)", .tip = texts::unreferenceSelectedTip,
     .method = Call<&PhotoCommands::UnreferenceSelected>, .separatorAfter = true},
    {.id = CommandId::PointAuditSelected, .text = "Point Audit &Selected...", .tip = texts::pointAuditSelectedTip,
     .method = Call<&PointAuditCommands::PointAuditSelected>},
    {.id = CommandId::PointAuditAll, .text = "Point Audit &All...", .tip = texts::pointAuditAllTip,
     .method = Call<&PointAuditCommands::PointAuditAll>},
};

// The needs differ within this menu: Scale/Rotate wants photographs, the 3D viewer a processed
// project, and Measure a processed project with a photo window active. Process is the only entry
// outside the File menu that carries a project risk.
constexpr Command projectMenu[] = {
    {.id = CommandId::ProjectInformation, .text = "&Information...", .tip = texts::projectInformationTip,
     .method = Call<&ProjectCommands::ProjectInformation>, .separatorAfter = true},
    {.id = CommandId::Process, .text = "&Process...", .tip = texts::processTip,
     .method = Call<&ProcessingCommands::Process>, .risk = ProjectRisk::MayBeCorrupted},
    {.id = CommandId::AuditStatistics, .text = "&Audit/Statistics...", .tip = texts::auditStatisticsTip,
     .method = Call<&ProcessingCommands::AuditStatistics>, .separatorAfter = true},
    {.id = CommandId::ScaleRotate, .text = "&Scale/Rotate...", .tip = texts::scaleRotateTip,
     .method = Call<&MeasureCommands::ScaleRotate>},
    {.id = CommandId::Measure, .text = "&Measure...", .tip = texts::measureTip,
     .method = Call<&MeasureCommands::MeasureMode>, .key = "Ctrl+M", .icon = "measure"},
    {.id = CommandId::Open3DViewer, .text = "&Open a 3D Viewer", .tip = texts::open3DViewerTip,
     .method = Call<&ViewerCommands::Open3DViewer>},
};

// These are the two commands that ComputeCommandStates can put in the checked set. Their marks
// come from DisplayOptions, not from anything stored here.
constexpr Command displayMenu[] = {
    {.id = CommandId::ShowSurfaces, .text = "Show S&urfaces", .tip = texts::showSurfacesTip,
     .method = Call<&DisplayCommands::ShowSurfaces>, .leavesProject = true},
    {.id = CommandId::ShowPointIds, .text = "Show Point &IDs", .tip = texts::showPointIdsTip,
     .method = Call<&DisplayCommands::ShowPointIds>, .leavesProject = true},
};

// The last four entries enter a mode and leave leavesProject unset; the six before them act at
// once and set it. A new entry should be placed with the kind it belongs to.
constexpr Command windowMenu[] = {
    {.id = CommandId::TileWindows, .text = "&Tile", .tip = texts::tileWindowsTip,
     .method = Call<&WindowCommands::TileWindows>, .leavesProject = true},
    {.id = CommandId::Cascade, .text = "&Cascade", .tip = texts::cascadeTip,
     .method = Call<&WindowCommands::Cascade>, .leavesProject = true},
    {.id = CommandId::ArrangeIcons, .text = "A&rrange Icons", .tip = texts::arrangeIconsTip,
     .method = Call<&WindowCommands::ArrangeIcons>, .leavesProject = true},
    {.id = CommandId::IconizeAll, .text = "&Iconize All", .tip = texts::iconizeAllTip,
     .method = Call<&WindowCommands::IconizeAll>, .separatorAfter = true, .leavesProject = true},
    {.id = CommandId::ZoomToFit, .text = "Zoom To &Fit", .tip = texts::zoomToFitTip,
     .method = Call<&WindowCommands::ZoomToFit>, .key = "Ctrl+D", .icon = "zoom_to_fit", .leavesProject = true},
    {.id = CommandId::ZoomToFitAll, .text = "Zoom To Fit A&ll", .tip = texts::zoomToFitAllTip,
     .method = Call<&WindowCommands::ZoomToFitAll>, .separatorAfter = true, .leavesProject = true},
    {.id = CommandId::ZoomIn, .text = "Zoom &In", .tip = texts::zoomInTip,
     .method = Enter<InteractionMode::ZoomIn>, .key = "Ctrl+I", .icon = "zoom_in"},
    {.id = CommandId::ZoomOut, .text = "Zoom &Out", .tip = texts::zoomOutTip,
     .method = Enter<InteractionMode::ZoomOut>, .key = "Ctrl+O", .icon = "zoom_out"},
    {.id = CommandId::ZoomToArea, .text = "Zoom To &Area", .tip = texts::zoomToAreaTip,
     .method = Enter<InteractionMode::ZoomArea>, .key = "Ctrl+A", .icon = "zoom_to_area"},
    {.id = CommandId::Pan, .text = "&Pan", .tip = texts::panTip,
     .method = Enter<InteractionMode::Pan>, .key = "Ctrl+H", .icon = "pan"},
};

// The first three are enabled in every state, even without a project. About Quintor Altus is left
// out while a point audit is open.
constexpr Command helpMenu[] = {
    {.id = CommandId::ShowHelpContents, .text = "&Using Quintor Kavo...", .tip = texts::showHelpContentsTip,
     .method = Call<&HelpCommands::ShowHelpContents>, .leavesProject = true},
    {.id = CommandId::SearchHelp, .text = "Help &Search...", .tip = texts::searchHelpTip,
     .method = Call<&HelpCommands::SearchHelp>, .separatorAfter = true, .leavesProject = true},
    {.id = CommandId::ShowAbout, .text = "&About Quintor Kavo", .tip = texts::showAboutTip,
     .method = Call<&HelpCommands::ShowAbout>, .separatorAfter = true, .leavesProject = true},
    {.id = CommandId::AboutAltus, .text = "About Quintor Altus", .tip = texts::aboutAltusTip,
     .method = Call<&HelpCommands::AboutAltus>, .leavesProject = true},
};
// clang-format on

constexpr MenuEntry menus[] = {
    {"&File", texts::fileMenuTip, fileMenu},
    {"&Edit", texts::editMenuTip, editMenu},
    {"&Layout", texts::layoutMenuTip, layoutMenu},
    {"&Marking", texts::markingMenuTip, markingMenu},
    {"&Referencing", texts::referencingMenuTip, referencingMenu},
    {"&Project", texts::projectMenuTip, projectMenu},
    {"&Display", texts::displayMenuTip, displayMenu, true},
    {"&Window", texts::windowMenuTip, windowMenu},
    {"&Help", texts::helpMenuTip, helpMenu},
};

// Every command listed here has an icon in its menu entry, and a new button should have one too.
// The modes differ from button to button, so at most one matches the pressed mode. Buttons without
// a mode, such as Save and Zoom To Fit, never match. The gaps split the row into seven groups,
// from New, Open and Save to Reference Points alone at the end.
constexpr RibbonButton ribbonButtons[] = {
    {CommandId::NewProject},
    {CommandId::OpenProject},
    {CommandId::Save},
    {.id = CommandId::OpenPhotographs, .gapBefore = true},
    {.id = CommandId::SelectItems, .mode = InteractionMode::Select, .gapBefore = true},
    {.id = CommandId::MarkPoints, .mode = InteractionMode::PointMark, .gapBefore = true},
    {.id = CommandId::MarkLines, .mode = InteractionMode::LineMark},
    {.id = CommandId::CreateSurfaces, .mode = InteractionMode::SurfaceMark},
    {.id = CommandId::MarkFiducials, .mode = InteractionMode::FiducialMark},
    {.id = CommandId::Measure, .mode = InteractionMode::Measure, .gapBefore = true},
    {.id = CommandId::ZoomToFit, .gapBefore = true},
    {.id = CommandId::ZoomIn, .mode = InteractionMode::ZoomIn},
    {.id = CommandId::ZoomOut, .mode = InteractionMode::ZoomOut},
    {.id = CommandId::ZoomToArea, .mode = InteractionMode::ZoomArea},
    {.id = CommandId::Pan, .mode = InteractionMode::Pan},
    {.id = CommandId::ReferencePoints, .mode = InteractionMode::PointReference, .gapBefore = true},
};

} // namespace

// The span views a constant array with static storage, as do the command lists inside it, so
// callers may keep it for the life of the program.
std::span<const MenuEntry> Menus()
{
    return menus;
}

std::span<const RibbonButton> RibbonButtons()
{
    return ribbonButtons;
}

// Searches all menus in turn, so a command that stands only on the ribbon would not be found. The
// reference points into the constant tables and stays valid.
const Command& FindCommand(CommandId id)
{
    const Command* found = nullptr;
    // The search does not stop at a match: if an id were listed twice, the later entry would win.
    // At present each id stands in exactly one menu.
    for (const MenuEntry& menu : menus)
        for (const Command& command : menu.commands)
            if (command.id == id)
                found = &command;
    // An id that is in the enum but in no menu array leaves the pointer null, so this has to come
    // before the dereference.
    QUINTOR_CHECK(found);
    return *found;
}

} // namespace quintor
