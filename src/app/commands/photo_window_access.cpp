/*
 * Remembers, for each kind of highlight, the points to be marked in the photo windows.
 * HighlightPoints clears the state from the windows, replaces the stored list and applies it
 * again; a window opened later gets the same marks through the manager's signal. The points are
 * held weakly, so one that has been deleted is skipped.
 */
#include "app/commands/photo_window_access.h"

#include "app/commands/photo_commands.h"
#include "app/ondo_view.h"
#include "photo/windows/mdi_photo_view.h"
#include "photo/windows/photo_view_manager.h"
#include "uikit/guard.h"

namespace quintor {
namespace {

OverlayState StateOf(PhotoWindows::Highlight highlight)
{
    // Any kind other than ScaleRotation maps to Reference, so such kinds would share one state and
    // be cleared together.
    return highlight == PhotoWindows::Highlight::ScaleRotation ? OverlayState::Scale : OverlayState::Reference;
}

} // namespace

PhotoWindowAccess::PhotoWindowAccess(OndoView& view)
    : CommandGroup(view), photoManager(view.Commands<PhotoCommands>().GetPhotoManager())
{
    Connect(&photoManager, &PhotoViewManager::WindowOpened, this, &PhotoWindowAccess::RestoreHighlights);
}

ObjectPoints PhotoWindowAccess::GetPhotoSelection() const
{
    return photoManager.GetAllSelected();
}

void PhotoWindowAccess::HighlightPoints(Highlight highlight, const ObjectPoints& points)
{
    // Clearing by state rather than by point also reaches marks that have been given to another point meanwhile.
    for (MdiPhotoView* window : photoManager.GetWindows())
        window->GetPhotoView().ClearStateBits(StateOf(highlight));
    // An empty list simply leaves this highlight cleared.
    highlighted[highlight].assign(points.begin(), points.end());
    RestoreHighlights();
}

void PhotoWindowAccess::ScrollTo(Highlight highlight)
{
    photoManager.CenterOnState(StateOf(highlight));
}

void PhotoWindowAccess::RestoreHighlights()
{
    for (const auto& [highlight, points] : highlighted)
        for (const auto& weakPoint : points)
            if (const auto point = weakPoint.lock())
                photoManager.SetObjectHighlight(*point, StateOf(highlight), true);
}

} // namespace quintor
