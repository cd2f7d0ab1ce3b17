/*
 * Works out afresh from one snapshot which commands are enabled, which are checked and which mode
 * counts as pressed; nothing is kept between calls. ComputeCommandStates starts with the help
 * commands, and the helpers add to the same set, first by project, then by the active window. An
 * open point audit takes a separate, shorter path. A command that no branch inserts stays
 * disabled.
 */
#include "app/commands/command_states.h"

namespace quintor {

namespace {

using enum CommandId;

bool ShowsAPhotograph(WindowKind kind)
{
    return kind == WindowKind::Photo || kind == WindowKind::ManualOrientation;
}

/// Arranging and zooming, which edit nothing.
void AddViewCommands(CommandStates& states)
{
    states.enabled.insert({TileWindows, Cascade, ArrangeIcons, IconizeAll, ZoomToFit, ZoomToFitAll, ZoomIn, ZoomOut});
}

void AddProjectCommands(CommandStates& states, const StateSnapshot& state)
{
    states.enabled.insert({OpenPlanning, PhotographImport, ProjectInformation, Process, AuditStatistics, LoadSaveCamera,
                           Save, SaveAs, ExportCameraStations});
    if (state.processed)
        states.enabled.insert({ExportDXF, ExportVRML, Open3DViewer});
    if (state.hasPhotographs)
        states.enabled.insert({OpenPhotographs, OpenAllPhotos, ScaleRotate});
    if (state.canUndo)
        states.enabled.insert(Undo);
}

void AddMarkingCommands(CommandStates& states, const StateSnapshot& state)
{
    states.enabled.insert({MarkPoints, MarkLines, CreateSurfaces, ReferencePoints});
    if (state.activeWindow.cameraHasFiducials)
        states.enabled.insert(MarkFiducials);
    if (state.processed)
        states.enabled.insert(Measure);

    states.enabled.insert({ShowSurfaces, ShowPointIds, PointAuditAll, ImageEnhance});
    if (state.activeWindow.hasSelection)
        states.enabled.insert(DeleteSelection);
    if (state.activeWindow.hasSelectedPoints)
        states.enabled.insert({UnreferenceSelected, PointAuditSelected});
}

void AddStationCommands(CommandStates& states, WindowKind kind, const WindowState& window)
{
    if (kind == WindowKind::Planning) {
        states.enabled.insert(AddCameraStation);
        // Stations and restriction planes alike.
        if (window.hasSelection || window.selectedStations > 0)
            states.enabled.insert(DeleteSelection);
    }
    // Tilt and info concern exactly one station: with two selected, neither is enabled, though
    // Delete still is in a planning window.
    if (window.selectedStations == 1)
        states.enabled.insert({SetCameraTilt, ShowCameraStationInfo});
    if (window.selectedStationHasPhoto)
        states.enabled.insert(OpenSelectedPhotos);
}

// A viewer gets only the view commands and Select Items. A photo window goes on to the marking
// commands, and whatever kind remains is treated as a window of stations.
void AddWindowCommands(CommandStates& states, const StateSnapshot& state, WindowKind kind)
{
    AddViewCommands(states);
    states.enabled.insert(SelectItems);
    if (ShowsAPhotograph(kind))
        states.enabled.insert({Pan, ZoomToArea});
    if (kind == WindowKind::Viewer)
        return;

    states.enabled.insert(SelectAll);
    if (kind == WindowKind::Photo)
        AddMarkingCommands(states, state);
    else
        AddStationCommands(states, kind, state.activeWindow);
}

void AddRestrictedCommands(CommandStates& states, const StateSnapshot& state)
{
    states.enabled.insert({ShowSurfaces, ShowPointIds});
    if (state.hasPhotographs)
        states.enabled.insert({OpenPhotographs, OpenAllPhotos});
    if (state.activeKind)
        AddViewCommands(states);
    // An empty optional compares unequal to any kind, so no separate test for an active window is
    // needed.
    if (state.activeKind == WindowKind::Photo)
        states.enabled.insert({Pan, ZoomToArea});
}

} // namespace

CommandStates ComputeCommandStates(const StateSnapshot& state)
{
    CommandStates states{.enabled = {ShowHelpContents, SearchHelp, ShowAbout}, .restricted = state.restricted};
    if (!state.restricted)
        states.enabled.insert({NewProject, OpenProject, Exit, AboutAltus});

    if (state.projectOpen && state.restricted) {
        AddRestrictedCommands(states, state);
    } else if (state.projectOpen) {
        AddProjectCommands(states, state);
        if (state.activeKind)
            AddWindowCommands(states, state, *state.activeKind);
    }
    // Covers the case where every window is minimised: activeKind is then empty and the view
    // commands were not added. Inserting a second time changes nothing in a set.
    if (state.projectOpen && state.hasMinimisedWindows)
        states.enabled.insert(ArrangeIcons);

    // Surfaces cannot be created unseen.
    if (state.mode == InteractionMode::SurfaceMark)
        states.enabled.erase(ShowSurfaces);
    // The check mark follows the option alone, so while surfaces are being marked the command can
    // be checked and disabled at once.
    if (state.display.surfaces)
        states.checked.insert(ShowSurfaces);
    if (state.display.pointIds)
        states.checked.insert(ShowPointIds);
    // Without an active window no mode counts as pressed, whatever the snapshot's mode is.
    if (state.activeKind)
        states.pressedMode = state.mode;
    return states;
}

} // namespace quintor
