#pragma once

#include "core/notification.h"
#include "photo/marking/photo_point_manager.h"
#include "photo/overlay/overlay_state.h"

#include <QObject>
#include <QRect>

#include <memory>
#include <optional>
#include <vector>

class QMdiArea;

namespace quintor {

class ImageCache;
class MdiPhotoView;
class ObjectPoint;
class Photograph;
class Project;

/// Opens the marking windows of a project, at most one for each photograph, and does whatever concerns all of them. It
/// keeps their point manager. The windows belong to the area; each leaves the list when it closes, and is closed when
/// its photograph leaves the project.
class PhotoViewManager : public QObject {
    Q_OBJECT

public:
    /// The area and the cache must outlive the manager.
    PhotoViewManager(QMdiArea& area, ImageCache& imageCache);
    /// Closes the windows that are still open.
    ~PhotoViewManager() override;

    /// Follows another project, or none. Each open window moves to the same photograph there, or else closes.
    void SetProject(const std::shared_ptr<Project>& project);
    PhotoPointManager& GetPointManager() { return pointManager; }

    /// In the order in which they were opened.
    const std::vector<MdiPhotoView*>& GetWindows() const { return windows; }
    MdiPhotoView* FindWindow(const Photograph& photograph) const;

    /// Answers the new window. A photograph that has one already gets it brought forward, at full resolution, and the
    /// answer is null. Fails as PhotoView::LoadImage does, and then leaves no window.
    MdiPhotoView* OpenPhotoWindow(const std::shared_ptr<Photograph>& photograph, const std::optional<QRect>& placement,
                                  bool useChip);
    /// Opens them as tiles, under a progress stage. Windows that are open already move to their tile with `retile`, and
    /// are otherwise brought forward. A failure ends it; the windows opened so far stay.
    void OpenPhotoWindows(const std::vector<std::shared_ptr<Photograph>>& photographs, bool useChip, bool retile);

    /// The object points selected in any window, the corners of selected lines and surfaces included, each once.
    std::vector<std::shared_ptr<ObjectPoint>> GetAllSelected() const;

    /// Sets or clears a state of the point's marks in every window.
    void SetObjectHighlight(const ObjectPoint& point, OverlayState state, bool on);
    /// Scrolls every window to its marks in that state.
    void CenterOnState(OverlayState state);
    /// For a change that the point does not announce, such as its label flag.
    void RedrawPoint(const ObjectPoint& point);

    /// For the open windows and those opened later.
    void SetDisplayFlag(DisplayFlag flag, bool on);
    /// The residuals are switched in the open windows only; the magnification holds for later ones too.
    void ShowResiduals(int magnification, bool on);
    /// While it is set, activating a window neither moves nor resizes it, even if the previous one was maximised.
    void SetHoldPlacement(bool hold);

signals:
    /// The window is loaded, in the area and in the list, but not yet shown.
    void WindowOpened(quintor::MdiPhotoView* window);

private:
    void WindowClosed(MdiPhotoView* window);
    void PhotoCollectionChanged(Observable& sender, const RegisteredChange* notice);

    QMdiArea& area;
    ImageCache& imageCache;
    PhotoPointManager pointManager;
    std::vector<MdiPhotoView*> windows;
    OverlayOptions options;
    RegisteredObject collectionObserver;
};

} // namespace quintor
