/*
 * Joins the mouse tools of a photo window to the overlay's display list, which keeps the selection
 * and highlights, and to the point manager, which changes the model. CreateImageView makes the
 * graphic view through which the selection, highlights and rubber-band lines are reached, so it
 * has to run before they are used. A tool's click arrives as a selection step, a status change or
 * a rubber-band line, and the owner hears of it through callbacks. Removals in the overlay come
 * back as signals, which drop references to the mark or line that went.
 */
#include "photo/marking/mark_photo_view.h"

#include "core/check.h"
#include "core/suspended_updates.h"
#include "model/features/feature.h"
#include "model/photos/photograph.h"
#include "model/points/object_point.h"
#include "model/project/project.h"
#include "photo/marking/mark_status.h"
#include "photo/marking/marking_tools.h"
#include "photo/marking/photo_point_manager.h"
#include "photo/overlay/image_graphic_view.h"
#include "photo/view/mouse_tool.h"
#include "uikit/guard.h"

#include <algorithm>
#include <unordered_set>

namespace quintor {

MarkPhotoView::MarkPhotoView(const std::shared_ptr<Photograph>& photograph, PhotoPointManager& pointManager,
                             ImageCache& imageCache, QWidget* parent)
    : PhotoView(photograph, imageCache, parent), pointManager(pointManager)
{}

MarkPhotoView::~MarkPhotoView() = default;

ImageView* MarkPhotoView::CreateImageView(const ImageViewport& viewport)
{
    graphicView = new ImageGraphicView(viewport, this);
    DisplayList& displayList = graphicView->GetDisplayList();
    displayList.SetPhotograph(GetPhotograph(), pointManager.GetProject());
    Connect(&displayList, &DisplayList::MarkRemoved, this, &MarkPhotoView::MarkRemoved);
    // Only Undo takes a line away under a chain, whose undo action cannot go on after that.
    Connect(&displayList, &DisplayList::FeatureRemoved, this, [this] {
        // Outside a chain the line ends come from ShowLineEnds and are left as they are.
        if (IsChainInProgress())
            EndRubberLines();
    });
    return graphicView;
}

DisplayList& MarkPhotoView::GetDisplayList() const
{
    QUINTOR_CHECK(graphicView);
    return graphicView->GetDisplayList();
}

void MarkPhotoView::AttachPhotograph(const std::shared_ptr<Photograph>& photograph)
{
    // Rubber-band lines and status contents refer to marks of the old photograph, so they go
    // before it is replaced.
    Deactivate();
    ShowStatus(nullptr);
    ReplacePhotograph(photograph);
    GetDisplayList().SetPhotograph(photograph, pointManager.GetProject());
}

void MarkPhotoView::Detach()
{
    // Without a graphic view GetDisplayList would fail its check.
    if (!graphicView)
        return;
    Deactivate();
    // Has to precede the clearing of the callbacks: without statusCallback, ShowStatus returns at
    // once and the owner would keep a pointer to contents that it was never told to drop.
    ShowStatus(nullptr);
    selectionCallback = nullptr;
    statusCallback = nullptr;
    GetDisplayList().SetPhotograph(nullptr, nullptr);
    ForgetPicture();
}

void MarkPhotoView::MarkRemoved(const PhotoPoint* mark)
{
    // It may be the one that is being dragged.
    CancelPress();
    // Works on a copy that is then set again. If the removed mark was the only end, the list
    // becomes empty, which also ends a chain, since IsChainInProgress tests for that.
    auto lineEnds = graphicView->GetLineEnds();
    std::erase_if(lineEnds, [mark](const auto& end) { return end.lock().get() == mark; });
    graphicView->SetLineEnds(std::move(lineEnds));
    if (statusMark.lock().get() == mark)
        ShowStatus(nullptr);
}

// The mouse

void MarkPhotoView::SetMode(PhotoMode newMode)
{
    // Setting LineMark again ends a chain too; only a change to LineReference keeps the lines on
    // show.
    if (newMode != PhotoMode::LineReference)
        EndRubberLines();
    PhotoView::SetMode(newMode);
}

void MarkPhotoView::Deactivate()
{
    PhotoView::Deactivate();
    EndRubberLines();
}

void MarkPhotoView::CancelAction()
{
    // Comes first because a tool's Cancel ends a move and keeps the new position; an Abandon after
    // that would find no move to take back.
    AbandonPress();
    Deactivate();
    pointManager.CancelMarking();
}

std::unique_ptr<MouseTool> MarkPhotoView::MakeTool()
{
    // The click tools dereference the photograph, so none is made without one. Modes for which
    // MakeMarkingTool returns null fall back to the base class as well.
    auto tool = GetPhotograph() ? MakeMarkingTool(GetMode(), *this) : nullptr;
    return tool ? std::move(tool) : PhotoView::MakeTool();
}

void MarkPhotoView::DoubleClicked()
{
    // Treated like Esc first, so a double click ends a chain of lines and also passes over what is
    // on offer.
    CancelAction();
    PhotoView::DoubleClicked();
}

void MarkPhotoView::PointerMoved(std::optional<QPointF> windowPoint)
{
    graphicView->DragTo(windowPoint);
}

void MarkPhotoView::SetCallbacks(std::function<void()> started, std::function<void()> ended)
{
    moveStarted = std::move(started);
    moveEnded = std::move(ended);
}

std::unique_ptr<SuspendedUpdates> MarkPhotoView::SuspendForMove() const
{
    return std::make_unique<SuspendedUpdates>(moveStarted, moveEnded);
}

// Rubber-band lines

bool MarkPhotoView::IsChainInProgress() const
{
    // The mode is tested too, because line ends are also shown while SelectTool drags a mark, when
    // there is no chain.
    return GetMode() == PhotoMode::LineMark && !graphicView->GetLineEnds().empty();
}

void MarkPhotoView::StartRubberLine(const std::shared_ptr<MarkedPoint>& mark)
{
    // Replaces the earlier end, so that the chain has a single rubber-band line, from its latest
    // mark.
    graphicView->SetLineEnds({mark});
}

void MarkPhotoView::EndRubberLines()
{
    if (graphicView)
        graphicView->SetLineEnds({});
}

// Puts a line end at each neighbour of the point that is marked on this photograph. With three
// lines, of which two have their other end marked here, two ends are shown and the result is true.
// With none, earlier line ends are cleared and the result is false.
bool MarkPhotoView::ShowLineEnds(const ObjectPoint& point)
{
    const auto photograph = GetPhotograph();
    std::vector<std::weak_ptr<PhotoPoint>> lineEnds;
    for (const auto& feature : pointManager.GetProject()->GetFeatureCollection().GetFeaturesOf(point)) {
        if (!dynamic_cast<const Line*>(feature.get()))
            continue;
        // A line has elements 0 and 1, so 1 minus the point's index is the other end. Surfaces are
        // skipped above because they have no single other end.
        if (const auto otherEnd = feature->GetElement(1 - feature->IndexOf(point))->GetMarkedPointOnPhoto(*photograph))
            lineEnds.emplace_back(otherEnd);
    }
    graphicView->SetLineEnds(std::move(lineEnds));
    return !graphicView->GetLineEnds().empty();
}

// The selection

bool MarkPhotoView::HasSelection() const
{
    return GetDisplayList().HasSelection();
}

bool MarkPhotoView::HasSelectedPoints() const
{
    return GetDisplayList().HasSelectedMarks();
}

std::vector<std::shared_ptr<Feature>> MarkPhotoView::GetSelectedObjects() const
{
    return GetDisplayList().GetSelectedFeatures();
}

// Lists the points of selected marks first, then those of selected lines and surfaces, each point
// once. Marks A and B with a line from B to C give A, B, C, which SurfaceTool accepts as three
// corners.
std::vector<std::shared_ptr<ObjectPoint>> MarkPhotoView::CollectSelectedPoints() const
{
    std::vector<std::shared_ptr<ObjectPoint>> points;
    std::unordered_set<const ObjectPoint*> seen;
    const auto add = [&](const std::shared_ptr<ObjectPoint>& point) {
        if (seen.insert(point.get()).second)
            points.push_back(point);
    };
    for (const auto& mark : GetDisplayList().GetSelectedMarkedPoints())
        add(mark->GetObjectPoint());
    for (const auto& feature : GetSelectedObjects())
        std::ranges::for_each(feature->GetElements(), add);
    return points;
}

void MarkPhotoView::NotifySelection(SelectionNotice notice) const
{
    if (selectionCallback)
        selectionCallback(notice);
}

void MarkPhotoView::SelectAll()
{
    GetDisplayList().SelectAll();
    NotifySelection({});
}

void MarkPhotoView::ClearSelection()
{
    GetDisplayList().ClearStateAll(OverlayState::Selected);
    // If this is the reference view, the point manager now sets the other windows to
    // PhotoMode::None.
    pointManager.PhotoViewActivated(*this);
}

void MarkPhotoView::ClearSelectionUnlessShift(const Pointer& pointer)
{
    // With Shift the status bar is left alone as well.
    if (pointer.shift)
        return;
    ClearSelection();
    NotifySelection({.keepOtherSelections = false});
    // Whichever window's contents it shows.
    if (statusCallback)
        statusCallback(nullptr, false);
}

// A point takes precedence over a line or surface under the same pointer position. A miss notifies
// nobody and returns an empty Hit, which SelectTool takes as the start of a box. The status bar
// describes a hit point even when the toggle has just deselected it.
MarkPhotoView::Hit MarkPhotoView::SelectAt(const Pointer& pointer)
{
    DisplayList& displayList = GetDisplayList();
    if (const auto point = displayList.HitPoint(pointer.window)) {
        displayList.ToggleSelected(*point);
        NotifySelection({});
        ShowStatus(point);
        return {.point = point};
    }
    const auto feature = displayList.HitFeature(pointer.window);
    if (feature) {
        displayList.ToggleSelected(*feature);
        NotifySelection({});
    }
    return {.feature = feature};
}

void MarkPhotoView::SelectInBox(const QRect& box)
{
    if (GetDisplayList().ToggleInRegion(box))
        NotifySelection({});
}

void MarkPhotoView::DeleteSelected()
{
    pointManager.Delete(GetSelectedObjects(), GetDisplayList().GetSelectedModelObjects());
    // A mark that the point manager declined to remove is deselected here too.
    GetDisplayList().ClearStateAll(OverlayState::Selected);
    NotifySelection({.keepOtherSelections = false});
}

void MarkPhotoView::UnreferenceSelected()
{
    // Called once before the loop, so that the changes to all the marks fall into the same undo
    // action.
    pointManager.ClearChanges();
    for (const auto& mark : GetDisplayList().GetSelectedMarkedPoints())
        pointManager.UnreferenceMark(*mark);
    // The marks now have other object points, so referencing has to start afresh.
    pointManager.UpdateActiveView();
}

// Highlights and the status bar

void MarkPhotoView::SetObjectState(const ObjectPoint& point, OverlayState state, bool on)
{
    GetDisplayList().SetPointState(point, state, on);
}

void MarkPhotoView::ClearStateBits(OverlayState state)
{
    GetDisplayList().ClearStateAll(state);
}

void MarkPhotoView::CenterOnState(OverlayState state)
{
    EnsureVisible(GetDisplayList().GetBoundsOfState(state));
}

// Replaces the status contents by those for the mark's type; null, or a mark of another type,
// leaves none. Without a callback nothing is recorded, not even statusMark.
void MarkPhotoView::ShowStatus(const std::shared_ptr<PhotoPoint>& mark)
{
    if (!statusCallback)
        return;
    // The owner gets a plain pointer, so the old contents are withdrawn before the assignments
    // below destroy them.
    if (status)
        statusCallback(status.get(), false);
    statusMark = mark;
    if (const auto marked = std::dynamic_pointer_cast<MarkedPoint>(mark))
        status = std::make_unique<MarkedPointStatusBar>(marked);
    else if (const auto fiducial = std::dynamic_pointer_cast<FiducialPoint>(mark))
        status = std::make_unique<FiducialPointStatusBar>(fiducial);
    else
        status.reset();
    if (status)
        statusCallback(status.get(), true);
}

} // namespace quintor
