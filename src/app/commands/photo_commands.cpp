/*
 * Connects the photo windows to the main view. Opening goes through Open, which wraps the
 * manager's work in error reporting; the manager announces a new window by its WindowOpened
 * signal, and AttachPhotoWindow then gives it callbacks, hooks and an entry in the reference
 * chooser. From there the main view drives the window through the hooks, and the window reports
 * its selection back. OnLeavingMode ends fiducial marking and referencing, so the commands that
 * enter those modes set the mode before anything that belongs to it.
 */
#include "app/commands/photo_commands.h"

#include "app/frame/reference_photo_chooser.h"
#include "app/ondo_view.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/texts/photo_window_texts.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "photo/dialogs/image_process.h"
#include "photo/marking/fiducial_marking_dlg.h"
#include "photo/view/photo_picture.h"
#include "photo/windows/mdi_photo_view.h"
#include "uikit/guard.h"
#include "uikit/scoped.h"

#include <QMdiArea>
#include <QStyle>

namespace quintor {

namespace {

bool UsesFiducials(const MarkPhotoView& photoView)
{
    const auto photograph = photoView.GetPhotograph();
    return photograph && photograph->UsesFiducials();
}

PhotoMode PhotoModeOf(InteractionMode mode, const MarkPhotoView& photoView)
{
    switch (mode) {
    case InteractionMode::Select: return PhotoMode::Select;
    case InteractionMode::ZoomIn: return PhotoMode::ZoomIn;
    case InteractionMode::ZoomOut: return PhotoMode::ZoomOut;
    case InteractionMode::PointMark: return PhotoMode::PointMark;
    case InteractionMode::LineMark: return PhotoMode::LineMark;
    case InteractionMode::Pan: return PhotoMode::Pan;
    case InteractionMode::Measure: return PhotoMode::Measure;
    case InteractionMode::SurfaceMark: return PhotoMode::SurfaceSelect;
    // Until the reference manager has a point to offer.
    case InteractionMode::PointReference: return PhotoMode::Select;
    // A photograph without fiducials falls back to selecting, so under this one mode some windows
    // mark while others select.
    case InteractionMode::FiducialMark: return UsesFiducials(photoView) ? PhotoMode::FiducialMark : PhotoMode::Select;
    case InteractionMode::ZoomArea: return PhotoMode::ZoomArea;
    case InteractionMode::ControlMark: return PhotoMode::ControlMark;
    }
    // Reached only by a value outside the enumeration. With no default label above, a compiler can
    // warn when a new mode has no case.
    return PhotoMode::None;
}

} // namespace

PhotoCommands::PhotoCommands(OndoView& view) : CommandGroup(view), photoManager(view.GetMdiArea(), view.GetImageCache())
{
    // The signal triggers the attaching, not Open, so a window that the manager opens for another
    // caller is tied in as well.
    Connect(&photoManager, &PhotoViewManager::WindowOpened, this, &PhotoCommands::AttachPhotoWindow);
}

PhotoCommands::~PhotoCommands()
{
    // Done in the body, while photoManager still exists: the dialog was given its point manager.
    CloseFiducialDialog();
}

// Opening windows

void PhotoCommands::OpenAllPhotos()
{
    // Locating comes first, so that a photograph whose file is found again passes the existence
    // test below.
    view.LocateMissingPhotos();
    std::vector<std::shared_ptr<Photograph>> photographs;
    for (const auto& photograph : view.GetProject()->GetPhotoCollection())
        if (photograph->GetCamera() && FileExists(photograph->GetFileName()))
            photographs.push_back(photograph);
    OpenPhotoWindows(photographs, true, true);
}

void PhotoCommands::OpenPhotoWindows(const std::vector<std::shared_ptr<Photograph>>& photographs, bool useChip,
                                     bool retile)
{
    for (OndoMdiView* window : view.GetWindows())
        if (!qobject_cast<MdiPhotoView*>(window))
            window->showMinimized();
    // A maximized window would cover the tiles.
    if (OndoMdiView* active = view.GetActiveWindow(); active && active->isMaximized())
        active->showNormal();
    Open([&] { photoManager.OpenPhotoWindows(photographs, useChip, retile); });
}

void PhotoCommands::OpenSelectedPhotoWindow(const std::shared_ptr<Photograph>& photograph, bool useChip)
{
    if (FileExists(photograph->GetFileName()))
        Open([&] { photoManager.OpenPhotoWindow(photograph, NextCascadeFrame(), useChip); });
}

void PhotoCommands::Open(const std::function<void()>& open)
{
    // Entering PointReference turned on the manager's placement hold. Going back to Select turns
    // it off before windows are opened.
    if (view.GetMode() == InteractionMode::PointReference)
        view.SelectItems();
    // A FileException is dealt with inside, where it gets the message about photographs; other
    // exceptions pass on to the guard.
    Guarded([&] {
        try {
            const WaitCursor waiting;
            open();
        } catch (const FileException& exception) {
            // A damaged file, or one too costly to draw, has been named already.
            if (!IsNamedByThePhotoWindow(exception))
                MessageBoxFromId(texts::cannotOpenPhotograph);
        }
    });
    view.Refresh();
}

// Sizes the window by the area's height alone and shifts it by one title bar per call, starting
// again at the corner when the next window would pass the bottom. With a height of 1000 and a step
// of 30, the size is 1070 by 800 and the offsets run from 0 to 180; index 7 would reach down to
// 1010, so it becomes 0.
QRect PhotoCommands::NextCascadeFrame()
{
    const int areaHeight = view.GetMdiArea().maximumViewportSize().height();
    const QSize size(static_cast<int>(1.07 * areaHeight), static_cast<int>(0.8 * areaHeight));
    const int step = view.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    if (cascadeIndex * step + size.height() > areaHeight)
        cascadeIndex = 0;
    const int offset = cascadeIndex++ * step;
    return {QPoint(offset, offset), size};
}

// The photograph is used without a null test here and in GiveMarkStdDev, so a window must already
// hold one when WindowOpened is emitted.
void PhotoCommands::AttachPhotoWindow(MdiPhotoView* window)
{
    MarkPhotoView& photoView = window->GetPhotoView();
    GiveMarkStdDev(photoView);
    photoView.SetSelectionCallback([this](SelectionNotice notice) {
        view.PhotoSelectionChanged(notice.keepOtherSelections, notice.selectionChanged);
    });
    photoView.SetCallbacks([this] { view.SuspendChildUpdates(); }, [this] { view.ResumeChildUpdates(); });
    view.GetReferencePhotoChooser().AddPhotoWindow(window, photoView.GetPhotograph()->GetNumber());
    view.AddWindow(window, MakeHooks(photoView));
}

// The hooks capture the photo view and the point manager by reference, so they may be called only
// while both exist.
WindowHooks PhotoCommands::MakeHooks(MarkPhotoView& photoView)
{
    PhotoPointManager& points = photoManager.GetPointManager();
    const ModalRefManager& references = points.GetReferenceManager();
    return {
        .kind = WindowKind::Photo,
        .applyMode = [&photoView](InteractionMode mode) { photoView.SetMode(PhotoModeOf(mode, photoView)); },
        .getState =
            [&photoView] {
                return WindowState{.hasSelection = photoView.HasSelection(),
                                   .hasSelectedPoints = photoView.HasSelectedPoints(),
                                   .cameraHasFiducials = UsesFiducials(photoView)};
            },
        .isReference = [&references, &photoView] { return references.IsReferenceView(photoView); },
        .activated = [&points, &photoView] { points.SetActivePhotoView(photoView); },
        .cancelAction = [&photoView] { photoView.CancelAction(); },
        .abandonPress = [&photoView] { photoView.AbandonPress(); },
        .edited = [&points] { points.UpdateActiveView(); },
        .closed =
            [this, &references] {
                // Closing an ordinary window leaves the mode alone. Referencing ends only when no
                // reference view remains.
                if (view.GetMode() == InteractionMode::PointReference && !references.GetReferenceView())
                    view.SelectItems();
            },
    };
}

void PhotoCommands::GiveMarkStdDev(const MarkPhotoView& photoView) const
{
    photoView.GetPhotograph()->SetMarkStdDev(view.GetDocument().GetWeights().pw);
}

// Commands on the active window

MarkPhotoView* PhotoCommands::GetActivePhotoView() const
{
    // Null both when no window is active and when the active one is of another kind, as
    // qobject_cast passes null through.
    const auto* window = qobject_cast<MdiPhotoView*>(view.GetActiveWindow());
    return window ? &window->GetPhotoView() : nullptr;
}

void PhotoCommands::ImageEnhance()
{
    if (MarkPhotoView* photoView = GetActivePhotoView())
        ImageProcess(*photoView, &view).exec();
}

void PhotoCommands::UnreferenceSelected()
{
    if (MarkPhotoView* photoView = GetActivePhotoView()) {
        const SuspendedUpdates suspended = view.SuspendUpdates();
        photoView->UnreferenceSelected();
    }
}

// Modes

void PhotoCommands::ReferencePoints()
{
    // Ends any earlier referencing through OnLeavingMode before the new window is looked up.
    view.SelectItems();
    const auto* chosen = qobject_cast<MdiPhotoView*>(view.GetReferencePhotoChooser().GetSelectedPhotoWindow());
    if (!chosen)
        return;
    // The mode must come before the reference view: changing it runs EndReferencing for the mode
    // being left, which would end a reference set earlier.
    view.SetMode(InteractionMode::PointReference);
    photoManager.GetPointManager().GetReferenceManager().SetReferenceView(chosen->GetPhotoView());
}

void PhotoCommands::MarkFiducials()
{
    // Set before the dialog is made, because OnLeavingMode closes whatever fiducialDialog points
    // to.
    view.SetMode(InteractionMode::FiducialMark);
    fiducialDialog = new FiducialMarkingDlg(photoManager.GetPointManager(), &view);
    Connect(fiducialDialog.data(), &QDialog::rejected, this, [this] { view.SelectItems(); });
    fiducialDialog->show();
}

void PhotoCommands::CloseFiducialDialog()
{
    // The member is cleared and the signal disconnected before reject, so that the rejection does
    // not call SelectItems and lead back here. When the user dismisses the dialog, this runs
    // inside its own rejected signal, so deletion is left to the event loop.
    if (FiducialMarkingDlg* const dialog = std::exchange(fiducialDialog, nullptr)) {
        dialog->disconnect(this);
        dialog->reject();
        dialog->deleteLater();
    }
}

// Both steps run whichever mode is left; the first does nothing when no fiducial dialog is open.
void PhotoCommands::OnLeavingMode(InteractionMode /*mode*/)
{
    CloseFiducialDialog();
    photoManager.GetPointManager().GetReferenceManager().EndReferencing();
}

void PhotoCommands::OnModeEntered(InteractionMode mode)
{
    photoManager.SetHoldPlacement(mode == InteractionMode::PointReference);
}

// Following the application

void PhotoCommands::OnProjectChanged(const std::shared_ptr<Project>& project)
{
    photoManager.GetPointManager().SetNewPointStdDev(view.GetDocument().GetWeights().su);
    photoManager.SetProject(project);
    // The value comes from the document's weights, so windows already open are given it again.
    // Later ones get it in AttachPhotoWindow.
    for (const MdiPhotoView* window : photoManager.GetWindows())
        GiveMarkStdDev(window->GetPhotoView());
}

void PhotoCommands::OnProjectClosing()
{
    photoManager.SetProject(nullptr);
}

void PhotoCommands::OnDisplayOptionsChanged(const DisplayOptions& options)
{
    photoManager.SetDisplayFlag(DisplayFlag::Surfaces, options.surfaces);
    photoManager.SetDisplayFlag(DisplayFlag::PointIds, options.pointIds);
}

} // namespace quintor
