#pragma once

#include "photo/marking/mark_photo_view.h"
#include "uikit/frame/ondo_mdi_view.h"

namespace quintor {

/// The child window of the frame that holds one marking view and passes the frame's requests on to it.
class MdiPhotoView : public OndoMdiView {
    Q_OBJECT

public:
    /// Takes over the view, whose title becomes the window's.
    explicit MdiPhotoView(MarkPhotoView* photoView);

    MarkPhotoView& GetPhotoView() const { return *photoView; }

    /// A window that loses the activation never stays in a referencing mode.
    void Activate(OndoMdiView* previous) override;
    void Deactivate(OndoMdiView* next) override;
    void NotifySelectionChanged() override;
    bool IsReady() const override { return photoView->IsLoaded(); }
    int GetMouseMode() const override { return static_cast<int>(photoView->GetMode()); }
    void ZoomToFit() override { photoView->FitWindowToImage(); }
    void SetStatusCallback(const StatusCallback& callback) override { photoView->SetStatusCallback(callback); }
    void ClearSelection() override { photoView->ClearSelection(); }
    void SelectAll() override { photoView->SelectAll(); }
    /// Null off the image.
    QWidget* HitTest(const QPoint& screenPoint) override;
    void DeleteSelected() override;

signals:
    /// The window has closed and its view has let go of the model. Comes before the closing callback.
    void Closed();

protected:
    void OnClosing() override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BringToFront();

    MarkPhotoView* photoView;
};

} // namespace quintor
