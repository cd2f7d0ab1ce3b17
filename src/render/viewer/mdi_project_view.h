#pragma once

#include "render/viewer/zoom_mode.h"
#include "uikit/frame/ondo_mdi_view.h"

#include <memory>

namespace quintor {

class Project;
class ProjectViewer;

/// The "3D Viewer" window. While it is minimised, its viewer only notes the model's changes.
class MdiProjectView : public OndoMdiView {
    Q_OBJECT

public:
    /// Throws what building the scene throws; the user may have stopped it.
    explicit MdiProjectView(const std::shared_ptr<Project>& project, QWidget* parent = nullptr);

    ProjectViewer& GetViewer() const { return *viewer; }
    void SetProject(const std::shared_ptr<Project>& project);
    /// The planning views' own modes are ignored.
    void SetZoomMode(ZoomMode mode);

    void Activate(OndoMdiView* previous) override;
    void NotifySelectionChanged() override {}
    bool IsReady() const override { return true; }
    QSize GetMinimumSize() const override { return {160, 140}; }
    int GetMouseMode() const override;
    void ZoomToFit() override;
    void SetDeferUpdates(bool defer) override;
    QWidget* HitTest(const QPoint& screenPoint) override;

protected:
    void OnClosing() override;
    void changeEvent(QEvent* event) override;

private:
    ProjectViewer* viewer;
};

} // namespace quintor
