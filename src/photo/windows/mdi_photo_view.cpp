#include "photo/windows/mdi_photo_view.h"

#include "core/texts/photo_window_texts.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QEvent>
#include <QMdiArea>

namespace quintor {

MdiPhotoView::MdiPhotoView(MarkPhotoView* photoView) : OndoMdiView("photo_window"), photoView(photoView)
{
    setObjectName("photoWindow");
    setWidget(photoView);
    photoView->SetCaption(ToQString(texts::photoWindowCaption));
    Connect(photoView, &QWidget::windowTitleChanged, this, &MdiPhotoView::setWindowTitle);
    Connect(photoView, &MarkPhotoView::FrontRequested, this, &MdiPhotoView::BringToFront);
    photoView->installEventFilter(this);
}

void MdiPhotoView::Activate(OndoMdiView* previous)
{
    if (const auto* other = qobject_cast<MdiPhotoView*>(previous); other && IsReferencing(other->photoView->GetMode()))
        other->photoView->SetMode(PhotoMode::Select);
    photoView->SetActivationClick(!isMinimized());
    NotifyActivation(GetMouseMode());
}

void MdiPhotoView::Deactivate(OndoMdiView* /*next*/)
{
    photoView->Deactivate();
}

void MdiPhotoView::NotifySelectionChanged()
{
    photoView->NotifySelection({.selectionChanged = false});
}

QWidget* MdiPhotoView::HitTest(const QPoint& screenPoint)
{
    return photoView->IsOnImage(photoView->mapFromGlobal(screenPoint)) ? photoView : nullptr;
}

void MdiPhotoView::DeleteSelected()
{
    const SuspendedUpdates suspended = SuspendAllUpdates();
    photoView->DeleteSelected();
}

void MdiPhotoView::OnClosing()
{
    photoView->Detach();
    emit Closed();
}

/// The view accepts its own presses, so this one is on the frame, and has been the activating click.
void MdiPhotoView::mousePressEvent(QMouseEvent* event)
{
    OndoMdiView::mousePressEvent(event);
    Guarded([this] { photoView->SetActivationClick(false); });
}

bool MdiPhotoView::eventFilter(QObject* watched, QEvent* event)
{
    // Qt activates a child window by its focus, which comes too late while a modeless dialog still has it.
    if (watched == photoView && event->type() == QEvent::MouseButtonPress)
        BringToFront();
    return OndoMdiView::eventFilter(watched, event);
}

void MdiPhotoView::BringToFront()
{
    if (mdiArea() && mdiArea()->currentSubWindow() != this)
        mdiArea()->setActiveSubWindow(this);
}

} // namespace quintor
