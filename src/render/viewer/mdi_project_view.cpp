/*
 * Wraps a project viewer as the content of an MDI window and forwards the frame's calls to it,
 * holding its updates back while the window is minimised or the frame asks for it.
 */
#include "render/viewer/mdi_project_view.h"

#include "render/viewer/project_viewer.h"
#include "uikit/guard.h"

#include <QEvent>

namespace quintor {

MdiProjectView::MdiProjectView(const std::shared_ptr<Project>& project, QWidget* parent)
    : OndoMdiView("window_viewer", "3D Viewer", parent), viewer(new ProjectViewer(project))
{
    viewer->setFrameShape(QFrame::NoFrame);
    setWidget(viewer);
    resize(sizeHint());
}

void MdiProjectView::SetProject(const std::shared_ptr<Project>& project)
{
    viewer->SetProject(project);
}

void MdiProjectView::SetZoomMode(ZoomMode mode)
{
    if (mode <= ZoomMode::None)
        viewer->SetZoomMode(mode);
}

void MdiProjectView::Activate(OndoMdiView* /*previous*/)
{
    NotifyActivation(GetMouseMode());
}

int MdiProjectView::GetMouseMode() const
{
    return static_cast<int>(viewer->GetZoomMode());
}

void MdiProjectView::ZoomToFit()
{
    viewer->FitView();
}

void MdiProjectView::SetDeferUpdates(bool defer)
{
    OndoMdiView::SetDeferUpdates(defer);
    // Minimised counts as deferring even when the frame says otherwise. Restoring the window leads
    // through changeEvent back to here, and the viewer then draws what it missed.
    viewer->SetDeferUpdates(defer || isMinimized());
}

QWidget* MdiProjectView::HitTest(const QPoint& screenPoint)
{
    return viewer->HitWindow(screenPoint);
}

void MdiProjectView::OnClosing()
{
    // A null project makes the viewer unregister from the model, so later edits no longer reach
    // it.
    viewer->SetProject(nullptr);
}

void MdiProjectView::changeEvent(QEvent* event)
{
    OndoMdiView::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Guarded([this] { SetDeferUpdates(deferUpdates); });
}

} // namespace quintor
