#pragma once

#include "numerics/points.h"
#include "render/viewer/zoom_mode.h"

#include <QWidget>

#include <memory>

namespace quintor {

class CameraStation;
class CameraStnViewPoint;
class LayoutRenderStore;
class LayoutViewPoint;
class RenderViewPoint;
class ViewPointControl;

/// A pane of a planning window that draws the window's layout render store through a view point of its own. The
/// view point's window is the pane's whole area, and window points count from the pane's corner. The pane's title is
/// drawn in its upper left corner.
///
/// Zooming changes only the view point's zoom, within what the renderer can draw: repeated steps stop at the limits.
class CameraLayoutView : public QWidget {
    Q_OBJECT

public:
    /// The store is not owned; it may be null until the window has one.
    CameraLayoutView(LayoutRenderStore* store, QWidget* parent);
    ~CameraLayoutView() override;

    void SetTitle(const QString& text);
    const QString& GetTitle() const { return title; }

    /// Also hands it to the view point.
    virtual void SetRenderStore(LayoutRenderStore* store);
    LayoutRenderStore* GetRenderStore() const { return renderStore; }
    RenderViewPoint* GetViewPoint() const { return viewPoint.get(); }

    /// Angles in degrees, the distance in renderer units.
    void SetViewAnglesAndDistance(double distance, double rotation, double tilt);
    void PlaceViewPoint(const Point3DDouble& position, const Point3DDouble& direction);
    void SetViewPlacement(const Point3DDouble& position, double rotation, double tilt);
    void SetWindowSize(int width, int height);

    /// The zoom at which the scene fits the pane, every station and the whole shape in it; 1 without a view point.
    double GetFitZoom() const;
    void SetZoom(double zoom);
    double GetZoom() const;
    /// By 4/3 and 3/4. They do not repaint.
    virtual void ZoomIn();
    virtual void ZoomOut();

    /// Clears the selection of the store.
    void DeselectAll();
    /// This pane, if the point of the screen lies in it.
    CameraLayoutView* ContainsScreenPoint(const QPoint& screenPoint);

    /// Takes the mode and shows its cursor.
    void SetZoomMode(ZoomMode mode);
    ZoomMode GetZoomMode() const { return zoomMode; }

protected:
    /// Replaces the view point; the pane sizes it.
    void SetViewPoint(std::unique_ptr<RenderViewPoint> newViewPoint);
    /// The scene and the title.
    void DrawNow(QPainter& painter);
    void DrawTitle(QPainter& painter) const;
    /// A thin line that sets the pane off from its neighbours.
    void DrawFrame(QPainter& painter) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    LayoutRenderStore* renderStore;
    std::unique_ptr<RenderViewPoint> viewPoint;
    ZoomMode zoomMode = ZoomMode::Select;

private:
    /// At most `limit`: the zoom of an orthographic view, at its trial zoom, at which the store's framed points lie
    /// well inside the pane.
    double FramingZoom(double limit) const;

    QString title;
};

/// The perspective pane, with the panel that turns and tilts it in its lower right corner.
class ControlView : public CameraLayoutView {
    Q_OBJECT

public:
    /// Looks at the target, a model point.
    ControlView(LayoutRenderStore* store, const Point3DDouble& target, QWidget* parent);

    LayoutViewPoint& GetLayoutViewPoint() const;
    ViewPointControl* GetViewControl() const { return viewControl; }

    /// Steps of 10 degrees, wrapped into 0 to 360.
    void TiltUp();
    void TiltDown();
    void RotatePlus();
    void RotateMinus();
    /// Half a degree for each pixel.
    void Drag(int dx, int dy);

private:
    ViewPointControl* viewControl;
};

/// The layout as the camera at a station would photograph it. The picture keeps the photograph's shape; the strip
/// that is left over, below or at the right, is filled grey.
class ViewFinder : public CameraLayoutView {
    Q_OBJECT

public:
    ViewFinder(LayoutRenderStore* store, QWidget* parent);

    /// A new station refits the picture and repaints; the same one again does neither. Null shows nothing.
    void SetStation(const std::shared_ptr<CameraStation>& newStation);
    std::shared_ptr<CameraStation> GetStation() const { return station.lock(); }
    /// Fits the picture to the camera and the photograph of the station, after a change of either.
    void Refit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CameraStnViewPoint* StationViewPoint() const;

    std::weak_ptr<CameraStation> station;
};

} // namespace quintor
