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
    Connect(photoView, &MarkPhotoView::FrontRequested, this, [this] {
        if (mdiArea())
            mdiArea()->setActiveSubWindow(this);
    });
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

bool MdiPhotoView::event(QEvent* event)
{
    const bool handled = OndoMdiView::event(event);
    // The view accepts its own mouse events, so these are on the frame: the user has not activated it by a click on the
    // image, and the next one counts.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::WindowStateChange)
        Guarded([this] { photoView->SetActivationClick(false); });
    return handled;
}

} // namespace quintor
