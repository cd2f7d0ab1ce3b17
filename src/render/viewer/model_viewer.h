#pragma once

#include "render/view_points/polar_view_point.h"
#include "render/viewer/view_navigator.h"
#include "render/viewer/zoom_mode.h"

#include <QAbstractScrollArea>

#include <memory>

namespace quintor {

/// A 3D window onto one store, which the user turns with the control panel and zooms with clicks. It selects nothing.
/// Until it is first painted, it fits the drawing to each size that it is given.
class ModelViewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    /// The eye's distance is the setting "PerRadius", or else `defaultDistance`, in renderer units.
    ModelViewer(std::unique_ptr<RenderStore> store, double defaultDistance, bool withOptions, QWidget* parent);
    ~ModelViewer() override;

    /// ZoomMode::None is reported as ZoomMode::Select.
    ZoomMode GetZoomMode() const { return zoomMode == ZoomMode::None ? ZoomMode::Select : zoomMode; }
    void SetZoomMode(ZoomMode mode);
    void ZoomIn();
    void ZoomOut();
    virtual void FitView();
    virtual void ShowOptions() {}

    /// The drawing area, if the point of the screen lies in it.
    QWidget* HitWindow(const QPoint& screenPoint) const;
    PolarViewPoint& GetViewPoint() { return viewPoint; }
    RenderStore& GetRenderStore() { return *renderStore; }

    QSize sizeHint() const override { return {560, 440}; }

protected:
    /// How the viewer frames its model when it first appears.
    virtual void ShowFirstView() { ModelViewer::FitView(); }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void CreateViewPointControl(bool withOptions);
    void FollowNavigator();

    std::unique_ptr<RenderStore> renderStore;
    PolarViewPoint viewPoint;
    ViewNavigator navigator;
    RegisteredObject viewPointObserver;
    ZoomMode zoomMode = ZoomMode::Select;
    bool updatingScrollBars = false;
    bool painted = false;
};

} // namespace quintor
