/*
 * Keeps the picture, the viewport held by the image view and the press in progress in step. A zoom
 * or scroll edits a copy of the viewport, sets it back and updates the scroll bars; a zoom also
 * starts a timer that fetches pixels to suit. Button, move and leave events go through
 * HandleInput, which needs a picture and cancels the press when a handler fails, and presses end
 * in EndPress. The image view is made by the first successful load and outlives ForgetPicture, so
 * picture and imageView are tested separately.
 */
#include "photo/view/photo_view.h"

#include "core/errors.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/texts/photo_window_texts.h"
#include "imaging/image_cache.h"
#include "model/photos/photograph.h"
#include "photo/view/image_view.h"
#include "photo/view/navigation_tools.h"
#include "photo/view/photo_picture.h"
#include "uikit/controls/drag_watch.h"
#include "uikit/guard.h"
#include "uikit/icons.h"
#include "uikit/qt_text.h"
#include "uikit/scoped.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>

namespace quintor {

namespace {

constexpr int scrollLineStep = 5;
constexpr int scrollPageStep = 10;

Cursor CursorOf(PhotoMode mode)
{
    switch (mode) {
    case PhotoMode::Select: return Cursor::Arrow;
    case PhotoMode::ZoomIn: return Cursor::Plus;
    case PhotoMode::ZoomOut: return Cursor::Minus;
    case PhotoMode::PointMark: return Cursor::Point;
    case PhotoMode::LineMark: return Cursor::Line;
    case PhotoMode::PointReference:
    case PhotoMode::LineReference: return Cursor::PointRef;
    case PhotoMode::Pan: return Cursor::Pan;
    case PhotoMode::None: return Cursor::None;
    case PhotoMode::Measure: return Cursor::Measure;
    case PhotoMode::SurfaceSelect: return Cursor::Sel;
    case PhotoMode::FiducialMark: return Cursor::Fiducial;
    case PhotoMode::ZoomArea: return Cursor::ZoomArea;
    case PhotoMode::ControlMark: return Cursor::Control;
    }
    // Reached only by a value that is no enumerator. Without a default label, a compiler can warn
    // of a mode left out above.
    return Cursor::Arrow;
}

ImageFile FileOf(const Photograph& photograph)
{
    const auto [width, height] = photograph.GetImageSize();
    return {photograph.GetFileName(), QSize(width, height)};
}

} // namespace

PhotoView::PhotoView(const std::shared_ptr<Photograph>& photograph, ImageCache& imageCache, QWidget* parent)
    : QWidget(parent), photograph(photograph), imageCache(imageCache), ladder(std::make_unique<ZoomLadder>()),
      horizontalBar(MakeScrollBar(Qt::Horizontal)), verticalBar(MakeScrollBar(Qt::Vertical)),
      pixelTimer(new QTimer(this)),
      dragWatch(std::make_unique<DragWatch>(*this, [this] { HandleInput([this] { EndPress(&MouseTool::Release); }); }))
{
    setObjectName("photoView");
    // Moves with no button down are needed too: they change the cursor at the edge of the image
    // and clear the activation click.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    // No interval is set, so the timer fires when the event loop gets its turn. A start while it
    // is pending restarts it, and several zooms in a row can share one load.
    pixelTimer->setSingleShot(true);
    Connect(pixelTimer, &QTimer::timeout, this, &PhotoView::LoadNeededPixels);
}

PhotoView::~PhotoView() = default;

QScrollBar* PhotoView::MakeScrollBar(Qt::Orientation direction)
{
    auto* bar = new QScrollBar(direction, this);
    bar->setObjectName(direction == Qt::Horizontal ? "horizontalBar" : "verticalBar");
    bar->setSingleStep(scrollLineStep);
    bar->setPageStep(scrollPageStep);
    bar->setCursor(Qt::ArrowCursor);
    // Keeps mouse events that the bar does not accept from going on to the view, which would take
    // them for input on the photograph.
    bar->setAttribute(Qt::WA_NoMousePropagation);
    bar->hide();
    // Only scrolling by the bar itself arrives here, because UpdateScrollBars blocks the signal
    // while it sets the bars. The bars are therefore right already and need no update.
    Connect(bar, &QScrollBar::valueChanged, this, [this, direction](int position) {
        ImageViewport viewport = imageView->GetViewport();
        viewport.SetScrollPosition(direction, position);
        imageView->SetViewport(viewport);
        SetActivationClick(false);
    });
    return bar;
}

// The picture

void PhotoView::LoadImage(bool useChip)
{
    const auto shown = GetPhotograph();
    if (!shown)
        return;
    Progress progress("Open Photo", 1, 2);
    auto loaded = std::make_unique<PhotoPicture>(imageCache, FileOf(*shown));
    if (useChip)
        loaded->ChooseChip(size());
    const ImageViewport viewport = Fitted({loaded->GetImageSize(), loaded->GetPhotoSize()});
    auto pixels = loaded->Load(GetShownSize(viewport));
    progress.Step(1);

    // The file has been read into locals, so a failure up to here leaves the old picture, its
    // pixels and the press untouched. The members change only from this line on.
    CancelPress();
    picture = std::move(loaded);
    if (!imageView) {
        imageView = CreateImageView(viewport);
        // The device pixel ratio is a factor in GetShownSize, so another screen scale may need
        // other pixels at the same zoom.
        Connect(imageView, &ImageView::ScreenScaleChanged, this, [this] { pixelTimer->start(); });
        imageView->show();
    }
    imageView->SetImage(std::move(pixels));
    imageView->SetViewport(viewport);
    // The viewport is fitted already; this brings the ladder, the scroll bars and the title into
    // line with it.
    FitWindowToImage();
}

ImageView* PhotoView::CreateImageView(const ImageViewport& viewport)
{
    return new ImageView(viewport, this);
}

void PhotoView::ReloadFullImage()
{
    if (ShowsChip())
        LoadImage(false);
}

bool PhotoView::ShowsChip() const
{
    return picture && picture->IsChip();
}

// The new photograph must not be null while a picture is loaded, because its file is compared with
// the picture's.
void PhotoView::ReplacePhotograph(const std::shared_ptr<Photograph>& newPhotograph)
{
    CancelPress();
    // Comes before the load, since LoadImage reads the photograph that this member refers to.
    photograph = newPhotograph;
    if (picture && picture->GetFile() != FileOf(*newPhotograph))
        LoadImage(ShowsChip());
    UpdateTitle();
}

void PhotoView::ForgetPicture()
{
    // A chip's enhancement is kept in the picture and goes with it; a photograph's is kept in the
    // cache and has to be dropped there.
    if (picture && !picture->IsChip())
        imageCache.ForgetEnhancement(picture->GetFile());
    picture.reset();
    if (imageView)
        imageView->SetImage(nullptr);
}

QSize PhotoView::GetShownSize(const ImageViewport& viewport) const
{
    // The whole image in device pixels: 640 x 426 at a device pixel ratio of 1.5 gives 960 x 639.
    // A very thin image, zoomed far out, could round to a side of 0, so each side is at least 1.
    return (viewport.GetZoomedImageSize() * devicePixelRatio()).toSize().expandedTo({1, 1});
}

/// A zoom is painted at once from the pixels at hand, and this follows it with those that suit the new zoom.
void PhotoView::LoadNeededPixels()
{
    // The picture may have been given up since the timer was started. Equal sizes mean that the
    // pixels at hand suit the zoom, and nothing is read.
    if (!picture || picture->GetNeededSize(GetShownSize(imageView->GetViewport())) == imageView->GetImage()->GetSize())
        return;
    // A progress display would drop the clicks of a user who is still zooming.
    ProgressSink* const sink = SetProgressSink(nullptr);
    const auto restoreSink = qScopeGuard([sink] { SetProgressSink(sink); });
    try {
        const WaitCursor wait;
        ShowPixels();
    } catch (const FileException& exception) {
        // A failed load throws before SetImage is called, so the old pixels stay on show.
        if (!IsNamedByThePhotoWindow(exception))
            MessageBoxFromId(texts::cannotOpenPhotograph);
    }
}

void PhotoView::ShowPixels()
{
    imageView->SetImage(picture->Load(GetShownSize(imageView->GetViewport())));
}

Enhancement PhotoView::GetEnhancement() const
{
    return picture ? picture->GetEnhancement() : Enhancement();
}

void PhotoView::PreviewEnhancement(const Enhancement& enhancement)
{
    if (!picture)
        return;
    picture->PreviewEnhancement(enhancement);
    ShowPixels();
}

void PhotoView::SetEnhancement(const Enhancement& enhancement)
{
    if (!picture)
        return;
    picture->SetEnhancement(enhancement);
    ShowPixels();
}

// Zooming and scrolling

ImageViewport PhotoView::Fitted(ImageViewport viewport) const
{
    viewport.SetZoom(ZoomToFitSize(viewport.GetImageSize(), size()));
    return viewport;
}

/// What the scroll bars leave of the view.
QSize PhotoView::GetClientArea(const ImageViewport& viewport) const
{
    // Takes from the view the room of the given bars. With bars 15 thick, a view of 640 x 480 and
    // a zoomed image of 630 x 600, only the height overflows at first, which leaves 625 x 480. Now
    // the width overflows too, and the second pass gives 625 x 465.
    const auto leftBy = [this](Qt::Orientations bars) {
        return size() - QSize(bars & Qt::Vertical ? verticalBar->sizeHint().width() : 0,
                              bars & Qt::Horizontal ? horizontalBar->sizeHint().height() : 0);
    };
    // One bar may take the room that made the other needless.
    return leftBy(viewport.GetOverflow(leftBy(viewport.GetOverflow(size()))));
}

void PhotoView::Rezoom(const ViewportEdit& zoom, const ViewportEdit& scroll)
{
    // The zoom comes first, because GetClientArea decides on the bars by the zoomed image, and the
    // scroll last, on a viewport with its new zoom and client area. All three edit one copy, so
    // the image view is set once.
    Scroll([&](ImageViewport& viewport) {
        zoom(viewport);
        viewport.FitToZoomedImage(GetClientArea(viewport));
        if (scroll)
            scroll(viewport);
    });
    UpdateTitle();
    pixelTimer->start();
}

void PhotoView::Scroll(const ViewportEdit& scroll)
{
    if (!imageView)
        return;
    ImageViewport viewport = imageView->GetViewport();
    scroll(viewport);
    imageView->SetViewport(viewport);
    UpdateScrollBars();
}

void PhotoView::UpdateScrollBars()
{
    const ImageViewport& viewport = imageView->GetViewport();
    const QSize area = GetClientArea(viewport);
    // Each bar fills the strip that the area leaves free, which has no thickness where no bar is
    // needed. With an area of 625 x 465 in a view of 640 x 480, both strips are 15 thick and the
    // corner between them stays empty.
    horizontalBar->setGeometry(0, area.height(), area.width(), height() - area.height());
    verticalBar->setGeometry(area.width(), 0, width() - area.width(), area.height());
    for (QScrollBar* bar : {horizontalBar, verticalBar}) {
        // Otherwise setting the range or value could run the valueChanged handler, which would
        // write the viewport again and clear the activation click.
        const QSignalBlocker notByTheUser(bar);
        bar->setRange(1, viewport.GetScrollRange(bar->orientation()));
        bar->setValue(viewport.GetScrollPosition(bar->orientation()));
        bar->setVisible(viewport.GetOverflow(area).testFlag(bar->orientation()));
    }
}

void PhotoView::ZoomIn(QPoint imagePoint)
{
    // The point is given in image coordinates, so it still names the same spot once the zoom has
    // changed.
    Rezoom([this](ImageViewport& viewport) { viewport.SetZoom(ladder->StepIn(viewport.GetZoom())); },
           [imagePoint](ImageViewport& viewport) { viewport.CenterOn(imagePoint); });
}

void PhotoView::ZoomOut(QPoint imagePoint)
{
    Rezoom([this](ImageViewport& viewport) { viewport.SetZoom(ladder->StepOut(viewport.GetZoom())); },
           [imagePoint](ImageViewport& viewport) { viewport.CenterOn(imagePoint); });
}

void PhotoView::FitWindowToImage()
{
    Rezoom(
        [this](ImageViewport& viewport) {
            viewport = Fitted(viewport);
            *ladder = ZoomLadder();
            // The next ZoomIn or ZoomOut steps from the fitted zoom.
            ladder->PlaceAt(viewport.GetZoom());
        },
        {});
}

void PhotoView::ZoomToRect(const QRect& rect)
{
    if (!imageView || rect.isEmpty())
        return;
    // The rectangle is in window coordinates, which refer to the present zoom and scroll position,
    // so its corner is converted before Rezoom changes them.
    const QPoint origin = IntegerPart(imageView->GetViewport().WindowPointToImage(rect.topLeft()));
    Rezoom(
        [&](ImageViewport& viewport) {
            // At a magnification of 2, a rectangle of 200 x 100 window pixels covers 100 x 50
            // image pixels.
            const QSizeF imagePart = QSizeF(rect.size()) / viewport.GetZoom().GetMagnification();
            viewport.SetZoom(ZoomToFillView(imagePart, viewport.GetClientSize()));
            ladder->PlaceAt(viewport.GetZoom());
        },
        [origin](ImageViewport& viewport) { viewport.ScrollTo(origin); });
}

void PhotoView::PanBy(QPointF distance)
{
    Scroll([distance](ImageViewport& viewport) { viewport.PanBy(distance); });
}

void PhotoView::EnsureVisible(const QRect& rect)
{
    if (!imageView || rect.isEmpty() || imageView->rect().contains(rect))
        return;
    Scroll([centre = QRectF(rect).center()](ImageViewport& viewport) {
        viewport.CenterOn(IntegerPart(viewport.WindowPointToImage(centre)));
    });
}

void PhotoView::resizeEvent(QResizeEvent* /*event*/)
{
    // Only the client area changes. The zoom stays, so no other pixels are asked for.
    Guarded(
        [this] { Scroll([this](ImageViewport& viewport) { viewport.FitToZoomedImage(GetClientArea(viewport)); }); });
}

void PhotoView::showEvent(QShowEvent* /*event*/)
{
    // A picture loaded earlier was fitted to the size the view had then. Later shows leave the
    // user's zoom alone.
    if (!std::exchange(wasShown, true))
        Guarded([this] { FitWindowToImage(); });
}

void PhotoView::wheelEvent(QWheelEvent* event)
{
    const QPoint turn = event->angleDelta();
    QScrollBar* const bar = std::abs(turn.x()) > std::abs(turn.y()) ? horizontalBar : verticalBar;
    // The bar's own valueChanged handler moves the picture. During a press the wheel does nothing,
    // so the picture does not scroll under a tool.
    if (bar->isVisible() && !tool)
        QCoreApplication::sendEvent(bar, event);
    // An ignored wheel event would go on to the parent widget, so it is accepted even when no bar
    // has used it.
    event->accept();
}

// The title

void PhotoView::SetCaption(const QString& text)
{
    caption = text;
    UpdateTitle();
}

void PhotoView::UpdateTitle()
{
    const auto shown = GetPhotograph();
    if (!imageView || !shown || caption.isEmpty())
        return;
    setWindowTitle(
        ToQString(fmt::sprintf("%s: %d (%s)%s", ToStdString(caption), shown->GetNumber(),
                               imageView->GetViewport().GetZoom().GetRatioText(), ShowsChip() ? " Low Res" : "")));
}

// Modes and cursors

void PhotoView::SetMode(PhotoMode newMode)
{
    // A press in progress goes on with the tool it began with; the new mode counts from the next
    // press.
    mode = newMode;
    SetModeCursor();
}

void PhotoView::Deactivate()
{
    CancelPress();
}

void PhotoView::SetActivationClick(bool expected)
{
    if (std::exchange(activationClick, expected) != expected)
        SetModeCursor();
}

void PhotoView::SetDragCursor(const QCursor& cursor)
{
    dragCursorShown = true;
    setCursor(cursor);
}

void PhotoView::SetModeCursor()
{
    // EndPress clears the flag and calls this again, so a change of mode or pointer position
    // during the drag shows then.
    if (dragCursorShown)
        return;
    const bool pressIsIgnored = pointerOutside || (activationClick && IgnoresActivatingClick(mode));
    setCursor(LoadCursor(pressIsIgnored ? Cursor::Arrow : CursorOf(mode)));
}

// The mouse

bool PhotoView::IsOnImage(QPointF windowPoint) const
{
    // The signs are tested before the fraction is dropped, so that a coordinate such as -0.4
    // cannot pass for pixel 0.
    return picture && windowPoint.x() >= 0.0 && windowPoint.y() >= 0.0 &&
           imageView->rect().contains(IntegerPart(windowPoint));
}

Pointer PhotoView::PointerOf(const QMouseEvent& event) const
{
    const ImageViewport& viewport = imageView->GetViewport();
    return {.window = event.position(),
            .image = viewport.WindowPointToImage(event.position()),
            .photo = viewport.WindowPointToPhoto(event.position()),
            .shift = event.modifiers().testFlag(Qt::ShiftModifier)};
}

std::unique_ptr<MouseTool> PhotoView::MakeTool()
{
    return MakeNavigationTool(mode, *this);
}

void PhotoView::DoubleClicked()
{
    if (mode == PhotoMode::ZoomIn || mode == PhotoMode::ZoomOut || mode == PhotoMode::ZoomArea)
        FitWindowToImage();
}

void PhotoView::HandleInput(const std::function<void()>& handle)
{
    // A failed handler must not leave a tool waiting for more moves. The cancelling is guarded as
    // well, since a tool's Cancel may throw. If the tool's own ending failed, EndPress has already
    // taken it out, and it is not ended twice.
    if (picture && !Guarded(handle))
        Guarded([this] { CancelPress(); });
}

// Sets pointerOutside, which the press and move handlers test, so they call this first.
void PhotoView::TrackPointer(std::optional<QPointF> windowPoint)
{
    if (windowPoint && !IsOnImage(*windowPoint))
        windowPoint.reset();
    const bool outside = !windowPoint;
    if (std::exchange(pointerOutside, outside) != outside)
        SetModeCursor();
    PointerMoved(windowPoint);
}

void PhotoView::EndPress(void (MouseTool::*end)())
{
    // The tool is taken out before it hears of the end. If its Release leads back here, the inner
    // call finds no tool, so the tool gets one ending, and the local pointer keeps it alive until
    // that returns.
    const auto ending = std::exchange(tool, nullptr);
    dragWatch->Stop();
    // The flag has to be cleared first, because SetModeCursor does nothing while it is set.
    if (std::exchange(dragCursorShown, false))
        SetModeCursor();
    if (ending)
        (*ending.*end)();
}

void PhotoView::CancelPress()
{
    EndPress(&MouseTool::Cancel);
}

void PhotoView::AbandonPress()
{
    EndPress(&MouseTool::Abandon);
}

void PhotoView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    HandleInput([&] {
        // A tool still here has missed its release, so it gets it before the new press begins.
        EndPress(&MouseTool::Release);
        TrackPointer(event->position());
        // Read before the next line clears the flag: this press uses up the activation whether or
        // not it is ignored.
        const bool onlyActivates = activationClick && IgnoresActivatingClick(mode);
        SetActivationClick(false);
        if (onlyActivates || pointerOutside)
            return;
        tool = MakeTool();
        if (const auto pressed = tool)
            pressed->Press(PointerOf(*event));
        // Not before: a press that opens a box has its release taken by the box, and ends at the next move.
        if (tool)
            dragWatch->Start(Qt::LeftButton);
    });
}

void PhotoView::mouseMoveEvent(QMouseEvent* event)
{
    HandleInput([&] {
        TrackPointer(event->position());
        if (!event->buttons().testFlag(Qt::LeftButton)) {
            // The window is active already, so the next click cannot be the one that activates it.
            SetActivationClick(false);
        } else if (const auto pressed = tool; pressed && !pointerOutside) {
            // Off the image the tool hears nothing but stays. Once the pointer is back, a pan
            // makes up the whole distance since its last Drag.
            pressed->Drag(PointerOf(*event));
        }
    });
}

void PhotoView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        HandleInput([this] { EndPress(&MouseTool::Release); });
}

void PhotoView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so no tool is made for it. In a click zoom
    // the first click has already zoomed by a step, which the fit then replaces.
    if (event->button() == Qt::LeftButton)
        HandleInput([this] { DoubleClicked(); });
}

void PhotoView::leaveEvent(QEvent* /*event*/)
{
    // No further move tells of a pointer that has left, so the cursor and PointerMoved learn it
    // here. A press in progress is not ended.
    HandleInput([this] { TrackPointer(std::nullopt); });
}

} // namespace quintor
