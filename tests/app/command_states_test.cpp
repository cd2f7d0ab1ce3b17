/*
 * Checks which commands are enabled for a given state of the application, without any window.
 * ComputeCommandStates gets a snapshot and returns sets, so most tests compare two snapshots that
 * differ in one respect and look at the commands gained. That keeps each expected list down to
 * what the one difference brings. What the second state has and the first lacks does not show in
 * such a comparison.
 */
#include "app/commands/command_states.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace quintor {
namespace {

using enum CommandId;
using Commands = std::set<CommandId>;

// The usual starting point: a project with photographs that has not been processed and has no
// active window.
const StateSnapshot withPhotos{.projectOpen = true, .hasPhotographs = true};

// Takes the state by value, so the shared starting point stays as it is.
StateSnapshot With(WindowKind kind, WindowState window = {}, StateSnapshot state = withPhotos)
{
    state.activeKind = kind;
    state.activeWindow = window;
    return state;
}

/// What is enabled in the first state but not in the second.
Commands Gained(const StateSnapshot& state, const StateSnapshot& over)
{
    Commands gained;
    // set_difference needs both ranges in order, which the sets provide.
    std::ranges::set_difference(ComputeCommandStates(state).enabled, ComputeCommandStates(over).enabled,
                                std::inserter(gained, gained.end()));
    return gained;
}

TEST(CommandStates, TheProjectsContentEnablesItsCommands)
{
    const StateSnapshot empty{.projectOpen = true};
    EXPECT_EQ(Gained(empty, {}), (Commands{Save, SaveAs, PhotographImport, LoadSaveCamera, ExportCameraStations,
                                           OpenPlanning, ProjectInformation, Process, AuditStatistics}));
    EXPECT_EQ(Gained(withPhotos, empty), (Commands{OpenPhotographs, OpenAllPhotos, ScaleRotate}));
    // The exports and the 3D viewer depend on the processing alone; this state has no photographs.
    EXPECT_EQ(Gained({.projectOpen = true, .processed = true}, empty), (Commands{ExportDXF, ExportVRML, Open3DViewer}));
}

TEST(CommandStates, EachKindOfWindowAddsItsOwnCommands)
{
    const StateSnapshot viewer = With(WindowKind::Viewer);
    EXPECT_EQ(Gained(viewer, withPhotos), (Commands{SelectItems, TileWindows, Cascade, ArrangeIcons, IconizeAll,
                                                    ZoomToFit, ZoomToFitAll, ZoomIn, ZoomOut}));
    // The viewer serves as the base for the other kinds, so the commands it shares with them are
    // not listed again.
    EXPECT_EQ(Gained(With(WindowKind::Planning), viewer), (Commands{SelectAll, AddCameraStation}));
    EXPECT_EQ(Gained(With(WindowKind::ManualOrientation), viewer), (Commands{SelectAll, Pan, ZoomToArea}));
    EXPECT_EQ(Gained(With(WindowKind::Photo), viewer),
              (Commands{SelectAll, Pan, ZoomToArea, MarkPoints, MarkLines, CreateSurfaces, ReferencePoints,
                        ImageEnhance, PointAuditAll, ShowSurfaces, ShowPointIds}));
}

// Minimised windows leave no active one, so this command cannot depend on the kind of window as
// the others for arranging do.
TEST(CommandStates, IconsCanBeArrangedWhenEveryWindowIsOne)
{
    StateSnapshot iconsOnly = withPhotos;
    iconsOnly.hasMinimisedWindows = true;
    EXPECT_EQ(Gained(iconsOnly, withPhotos), Commands{ArrangeIcons});
    iconsOnly.restricted = true;
    EXPECT_TRUE(ComputeCommandStates(iconsOnly).enabled.contains(ArrangeIcons));
}

// Each case is compared with the same kind of window with nothing selected. One selected station
// offers its tilt and information, two do not, and in the manual orientation a selected station
// does not enable deleting.
TEST(CommandStates, TheSelectionEnablesWhatAppliesToIt)
{
    struct Case {
        WindowKind kind;
        WindowState window;
        Commands gained;
    };
    const Case cases[] = {
        {WindowKind::Photo, {.hasSelection = true}, {DeleteSelection}},
        {WindowKind::Photo, {.hasSelectedPoints = true}, {UnreferenceSelected, PointAuditSelected}},
        {WindowKind::Photo, {.cameraHasFiducials = true}, {MarkFiducials}},
        {WindowKind::Planning, {.hasSelection = true}, {DeleteSelection}},
        {WindowKind::Planning, {.selectedStations = 1}, {DeleteSelection, SetCameraTilt, ShowCameraStationInfo}},
        {WindowKind::Planning,
         {.selectedStations = 2, .selectedStationHasPhoto = true},
         {DeleteSelection, OpenSelectedPhotos}},
        {WindowKind::ManualOrientation, {.selectedStations = 1}, {SetCameraTilt, ShowCameraStationInfo}},
    };
    // Stands for a comparison per case, where a failure does not stop the remaining ones.
    for (const Case& each : cases)
        EXPECT_EQ(Gained(With(each.kind, each.window), With(each.kind)), each.gained);
}

// Compares the whole set, because here it matters what is absent: saving, undoing, deleting and
// marking stay disabled although the snapshot has a selection and something to undo.
TEST(CommandStates, APointAuditLeavesNoWayToEditOrLeave)
{
    const CommandStates states = ComputeCommandStates(
        With(WindowKind::Photo, {.hasSelection = true, .hasSelectedPoints = true},
             {.projectOpen = true, .processed = true, .hasPhotographs = true, .canUndo = true, .restricted = true}));
    EXPECT_EQ(states.enabled, (Commands{OpenPhotographs, OpenAllPhotos, ShowSurfaces, ShowPointIds, TileWindows,
                                        Cascade, ArrangeIcons, IconizeAll, ZoomToFit, ZoomToFitAll, ZoomIn, ZoomOut,
                                        ZoomToArea, Pan, ShowHelpContents, SearchHelp, ShowAbout}));
}

} // namespace
} // namespace quintor
