#pragma once

#include "photo/view/photo_mode.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollBar;
class QTimer;

namespace quintor {

class DragWatch;
class Enhancement;
class ImageCache;
class ImageView;
class ImageViewport;
class MouseTool;
class Photograph;
class PhotoPicture;
class ZoomLadder;
struct Pointer;

/// Shows one photograph, zooms, scrolls and pans it, and hands each press of the button to the tool of the mouse mode.
///
/// The image view lies at the top left corner, so this widget's coordinates are window coordinates (see ImageViewport).
/// The view is empty, and its operations do nothing, until LoadImage has succeeded. It fits the image when it is first
/// shown. Its window title names the photograph and the zoom.
class PhotoView : public QWidget {
    Q_OBJECT

public:
    /// The cache must outlive the view.
    PhotoView(const std::shared_ptr<Photograph>& photograph, ImageCache& imageCache, QWidget* parent = nullptr);
    ~PhotoView() override;

    /// Reads the picture, no finer than the view's present size needs, and fits it. With `useChip` a chip may stand
    /// in for it. Throws as ImageFile::Load does, and then leaves the view as it was; a damaged file has had its
    /// message.
    void LoadImage(bool useChip);
    /// Replaces a chip by the photograph itself.
    void ReloadFullImage();
    bool IsLoaded() const { return imageView != nullptr; }
    bool ShowsChip() const;

    /// Null once the project has dropped it.
    std::shared_ptr<Photograph> GetPhotograph() const { return photograph.lock(); }
    ImageView* GetImageView() const { return imageView; }

    PhotoMode GetMode() const { return mode; }
    virtual void SetMode(PhotoMode newMode);

    /// The first words of the title.
    void SetCaption(const QString& text);

    /// One step of the zoom ladder, which puts this point of the image in the middle.
    void ZoomIn(QPoint imagePoint);
    void ZoomOut(QPoint imagePoint);
    void FitWindowToImage();
    /// Zooms so that a rectangle of the window fills it. An empty one is ignored.
    void ZoomToRect(const QRect& rect);
    /// Moves the picture by a distance in window pixels.
    void PanBy(QPointF distance);
    /// Centres a rectangle of the window, unless all of it is visible.
    void EnsureVisible(const QRect& rect);

    bool IsOnImage(QPointF windowPoint) const;

    /// The accepted enhancement, whatever is previewed.
    Enhancement GetEnhancement() const;
    /// Only shows it. Both may read the file.
    void PreviewEnhancement(const Enhancement& enhancement);
    /// Keeps it: with the chip where one is shown, else for the photograph.
    void SetEnhancement(const Enhancement& enhancement);

    /// Ends the press in progress, if any.
    virtual void Deactivate();
    /// Ends it as Esc does, without its release, and takes back what its drag has moved: for a command that must
    /// meet the project as it was before the press.
    void AbandonPress();
    /// Whether the next press counts as the one that activated the window.
    void SetActivationClick(bool expected);
    /// Shows another cursor than the mode's until the press ends.
    void SetDragCursor(const QCursor& cursor);

    QSize sizeHint() const override { return {640, 480}; }

protected:
    /// Follows another photograph, whose picture is loaded only when its file differs.
    void ReplacePhotograph(const std::shared_ptr<Photograph>& newPhotograph);
    /// Gives up the picture and its enhancement.
    void ForgetPicture();
    /// Ends the press in progress, if any, without its release.
    void CancelPress();

    virtual ImageView* CreateImageView(const ImageViewport& viewport);
    /// The tool for a press in the present mode; null when a press does nothing.
    virtual std::unique_ptr<MouseTool> MakeTool();
    /// In the zoom modes, fits the image.
    virtual void DoubleClicked();
    /// Where the pointer is on the image, or nothing when it is elsewhere.
    virtual void PointerMoved(std::optional<QPointF> /*windowPoint*/) {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using ViewportEdit = std::function<void(ImageViewport&)>;

    QScrollBar* MakeScrollBar(Qt::Orientation direction);
    ImageViewport Fitted(ImageViewport viewport) const;
    QSize GetClientArea(const ImageViewport& viewport) const;
    QSize GetShownSize(const ImageViewport& viewport) const;
    void Rezoom(const ViewportEdit& zoom, const ViewportEdit& scroll);
    void Scroll(const ViewportEdit& scroll);
    void UpdateScrollBars();
    void UpdateTitle();
    void LoadNeededPixels();
    void ShowPixels();

    Pointer PointerOf(const QMouseEvent& event) const;
    void TrackPointer(std::optional<QPointF> windowPoint);
    void EndPress(void (MouseTool::*end)());
    void HandleInput(const std::function<void()>& handle);
    void SetModeCursor();

    std::weak_ptr<Photograph> photograph;
    ImageCache& imageCache;
    std::unique_ptr<PhotoPicture> picture;
    std::unique_ptr<ZoomLadder> ladder;
    ImageView* imageView = nullptr;
    QScrollBar* horizontalBar;
    QScrollBar* verticalBar;
    QTimer* pixelTimer;
    QString caption;
    PhotoMode mode = PhotoMode::None;
    /// Shared with the call in progress, in which the tool may end its own press.
    std::shared_ptr<MouseTool> tool;
    /// Releases the tool when its button is gone.
    std::unique_ptr<DragWatch> dragWatch;
    bool dragCursorShown = false;
    bool activationClick = false;
    bool pointerOutside = false;
    bool wasShown = false;
};

} // namespace quintor
