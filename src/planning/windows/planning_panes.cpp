// How the planning tool view creates its panes and places them in its client area.

#include "planning/windows/planning_tool_view.h"

#include "core/preferences.h"
#include "planning/store/layout_render_store.h"
#include "planning/views/layout_edit_view.h"
#include "planning/views/layout_view_point.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QResizeEvent>

namespace quintor {
namespace {

// The eye distance of the three orthographic panes, and that of the perspective pane when the
// preferences hold none.
constexpr double orthographicDistance = 400000.0;
// Frames are left, top, width and height as fractions of the client area: this one is the upper
// right quarter.
const QRectF perspectiveFrame(0.5, 0.0, 0.5, 0.5);
// Half as wide, from 0.5 to 0.75, which frees the strip at the right edge while the view finder is
// open.
const QRectF narrowedPerspectiveFrame(0.5, 0.0, 0.25, 0.5);

} // namespace

/// Holds the panes and places them whenever its size changes.
class PlanningToolView::ClientArea : public QWidget {
public:
    // Parented at once, so that a constructor that refuses the project leaves nothing behind.
    explicit ClientArea(PlanningToolView& owner) : QWidget(&owner), owner(owner) { setObjectName("planning_client"); }

    QSize sizeHint() const override { return {960, 680}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        Guarded([&] { owner.ArrangePanes(event->size()); });
    }

private:
    PlanningToolView& owner;
};

// ClientArea is a complete type only in this file, so the constructor has to get its instance from
// here. The window is its Qt parent and deletes it.
PlanningToolView::ClientArea* PlanningToolView::MakeClientArea()
{
    return new ClientArea(*this);
}

QWidget* PlanningToolView::GetClientArea() const
{
    return clientArea;
}

void PlanningToolView::CreatePerspectiveView()
{
    perspectiveView = new ControlView(renderStore.get(), layoutCentre, clientArea);
    perspectiveView->setObjectName("perspective_view");
    perspectiveView->SetViewAnglesAndDistance(gPreferences.ReadDouble("PerRadius", orthographicDistance), -10.0, 25.0);
    perspectiveView->SetTitle(ToQString(texts::perspectiveViewTitle));
    SetPaneFrame(perspectiveView, perspectiveFrame);
}

// The order of the placements matters: each view's index is its place in editViews, and ZoomToFit
// takes its steps on the first view, here the top one.
void PlanningToolView::CreateOrthographicViews(const QRectF& topFrame, const QRectF& frontFrame,
                                               const QRectF& rightFrame)
{
    struct Placement {
        const char* name;
        QRectF frame;
        double rotation;
        double tilt;
        Text title;
    };
    const Placement placements[] = {
        {"top_view", topFrame, 0.0, 90.0, texts::topViewTitle},
        {"front_view", frontFrame, 0.0, 0.0, texts::frontViewTitle},
        {"right_view", rightFrame, -90.0, 0.0, texts::rightViewTitle},
    };
    for (const auto& placement : placements) {
        auto* view = new CameraLayoutEditView(this, renderStore.get(), layoutCentre, clientArea);
        view->setObjectName(placement.name);
        view->SetViewAnglesAndDistance(orthographicDistance, placement.rotation, placement.tilt);
        view->SetTitle(ToQString(placement.title));
        view->SetViewIndex(static_cast<int>(editViews.size()));
        // A mouse mode set before these panes existed reaches them here.
        view->SetMouseMode(static_cast<ZoomMode>(mouseMode));
        editViews.push_back(view);
        SetPaneFrame(view, placement.frame);
    }
}

void PlanningToolView::CreateViewFinder(const QRectF& frame)
{
    // The perspective pane gives up its right half before the finder is placed.
    if (perspectiveView)
        SetPaneFrame(perspectiveView, narrowedPerspectiveFrame);
    viewFinder = new ViewFinder(renderStore.get(), clientArea);
    viewFinder->setObjectName("view_finder");
    viewFinder->SetTitle(ToQString(texts::viewFinderTitle));
    SetPaneFrame(viewFinder, frame);
    // Qt leaves a child hidden when it is created after its parent has been shown, so the finder
    // has to be shown explicitly.
    viewFinder->show();
}

void PlanningToolView::CloseViewFinder()
{
    if (!viewFinder)
        return;
    // The entry must go before the widget does, or the next ArrangePanes would move a deleted
    // pane.
    std::erase_if(paneFrames, [this](const auto& pane) { return pane.first == viewFinder; });
    viewFinder->hide();
    // Deletion waits for the event loop, since this can run while an event of the finder is still
    // being handled; until then the pane is merely hidden.
    viewFinder->deleteLater();
    viewFinder = nullptr;
    if (perspectiveView)
        SetPaneFrame(perspectiveView, perspectiveFrame);
}

// Keeps one frame per pane: a known pane gets its frame replaced, a new one is added. All panes
// are placed again at once, so the client area must exist by then.
void PlanningToolView::SetPaneFrame(QWidget* pane, const QRectF& frame)
{
    const auto found = std::ranges::find(paneFrames, pane, &std::pair<QWidget*, QRectF>::first);
    if (found != paneFrames.end())
        found->second = frame;
    else
        paneFrames.emplace_back(pane, frame);
    ArrangePanes(clientArea->size());
}

void PlanningToolView::ArrangePanes(QSize client)
{
    for (const auto& [pane, frame] : paneFrames) {
        // A pane with an empty frame keeps the geometry it has.
        if (frame.isEmpty())
            continue;
        // The edges are rounded, not the sizes, so neighbours share an edge without gap or
        // overlap. At a width of 961 the middle is 481: the left pane is 481 wide, and the right
        // one runs from 481 to 961, 480 wide.
        const int left = static_cast<int>(std::lround(frame.left() * client.width()));
        const int top = static_cast<int>(std::lround(frame.top() * client.height()));
        const int right = static_cast<int>(std::lround(frame.right() * client.width()));
        const int bottom = static_cast<int>(std::lround(frame.bottom() * client.height()));
        pane->setGeometry(left, top, right - left, bottom - top);
    }
    // Sizes are known only once the window shows, and settle only after that: then the views are fitted.
    if (!fitted && isReady && client.width() > 0 && client.height() > 0 && isVisible()) {
        // Set before the fit is queued, so that further resizes do not queue another one and later
        // resizes keep the user's zoom.
        fitted = true;
        Later(this, [this] { ZoomToFit(); });
    }
}

// Visits the edit views, then the perspective pane and the view finder if they exist. Changes of
// store and full redraws go through here, so a new kind of pane has to be added here as well.
void PlanningToolView::ForEachView(const std::function<void(CameraLayoutView&)>& action) const
{
    for (auto* view : editViews)
        action(*view);
    if (perspectiveView)
        action(*perspectiveView);
    if (viewFinder)
        action(*viewFinder);
}

} // namespace quintor
