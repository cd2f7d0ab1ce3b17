#pragma once

#include "photo/referencing/marking_window.h"
#include "photo/view/photo_view.h"
#include "uikit/frame/status_contents.h"

#include <functional>
#include <memory>
#include <vector>

namespace quintor {

class DisplayList;
class Feature;
class ImageGraphicView;
class MarkedPoint;
class PhotoPoint;
class PhotoPointManager;
class SuspendedUpdates;

/// What a marking window tells its owner about its selection.
struct SelectionNotice {
    /// False when the user starts a new selection, which the other windows should give way to.
    bool keepOtherSelections = true;
    /// False when the selection is only announced again.
    bool selectionChanged = true;
};

/// The photo window in which the user builds the model. It shows the photograph's overlay and holds its selection; what
/// a click does in each mode is up to the tools (marking_tools.h, select_tool.h), and the rules to the point manager.
///
/// LoadImage must succeed before anything else is asked of it.
class MarkPhotoView : public PhotoView, public MarkingWindow {
    Q_OBJECT

public:
    /// The point manager must outlive the view.
    MarkPhotoView(const std::shared_ptr<Photograph>& photograph, PhotoPointManager& pointManager,
                  ImageCache& imageCache, QWidget* parent = nullptr);
    ~MarkPhotoView() override;

    /// Shows this photograph of the point manager's project instead, at the same zoom if it has the same file.
    void AttachPhotograph(const std::shared_ptr<Photograph>& photograph);
    /// For closing: ends what the mouse is doing and lets go of the model and the picture.
    void Detach();

    void SetSelectionCallback(std::function<void(SelectionNotice)> callback)
    {
        selectionCallback = std::move(callback);
    }
    void SetStatusCallback(StatusCallback callback) { statusCallback = std::move(callback); }
    /// For the drag of a fiducial mark, which changes every point of the photograph at each step.
    void SetCallbacks(std::function<void()> moveStarted, std::function<void()> moveEnded);

    std::shared_ptr<Photograph> GetPhotograph() const override { return PhotoView::GetPhotograph(); }
    PhotoMode GetMode() const override { return PhotoView::GetMode(); }
    void SetMode(PhotoMode newMode) override;
    void SetCaption(const QString& text) override { PhotoView::SetCaption(text); }
    void BringToFront() override { emit FrontRequested(); }
    void Deactivate() override;

    /// Esc: abandons a drag, which puts back the mark that it moved, ends a chain of lines, and passes over the point
    /// or the fiducial that is on offer.
    void CancelAction();

    bool HasSelection() const;
    /// Whether a mark, or more than two points of any kind, are selected.
    bool HasSelectedPoints() const;
    std::vector<std::shared_ptr<ObjectPoint>> CollectSelectedPoints() const override;
    /// The selected lines, then the selected surfaces.
    std::vector<std::shared_ptr<Feature>> GetSelectedObjects() const;
    void SelectAll();
    /// Does not tell the owner.
    void ClearSelection();
    void NotifySelection(SelectionNotice notice) const;

    /// Adds to the undo action that the caller has started.
    void DeleteSelected();
    /// Gives each selected mark an object point of its own, as one undo action.
    void UnreferenceSelected();

    void SetObjectState(const ObjectPoint& point, OverlayState state, bool on) override;
    void ClearStateBits(OverlayState state) override;
    void CenterOnState(OverlayState state) override;
    bool ShowLineEnds(const ObjectPoint& point) override;

    DisplayList& GetDisplayList() const;
    PhotoPointManager& GetPointManager() const { return pointManager; }

    // The steps of which the tools are made.

    /// Without Shift, starts a new selection in all windows and empties the status bar.
    void ClearSelectionUnlessShift(const Pointer& pointer);
    /// Toggles the selection of the point under the pointer, or else of the line or surface there.
    struct Hit {
        std::shared_ptr<PhotoPoint> point;
        std::shared_ptr<Feature> feature;
    };
    Hit SelectAt(const Pointer& pointer);
    void SelectInBox(const QRect& box);
    /// Describes the mark in the status bar; null empties that.
    void ShowStatus(const std::shared_ptr<PhotoPoint>& mark);

    /// A chain of lines lasts as long as its rubber-band line.
    bool IsChainInProgress() const;
    void StartRubberLine(const std::shared_ptr<MarkedPoint>& mark);
    void EndRubberLines();
    [[nodiscard]] std::unique_ptr<SuspendedUpdates> SuspendForMove() const;

signals:
    void FrontRequested();

protected:
    ImageView* CreateImageView(const ImageViewport& viewport) override;
    std::unique_ptr<MouseTool> MakeTool() override;
    void DoubleClicked() override;
    void PointerMoved(std::optional<QPointF> windowPoint) override;

private:
    void MarkRemoved(const PhotoPoint* mark);

    PhotoPointManager& pointManager;
    ImageGraphicView* graphicView = nullptr;
    std::function<void(SelectionNotice)> selectionCallback;
    StatusCallback statusCallback;
    std::function<void()> moveStarted;
    std::function<void()> moveEnded;
    std::unique_ptr<StatusContents> status;
    std::weak_ptr<PhotoPoint> statusMark;
};

} // namespace quintor
