#pragma once

#include "model/project/point_manager.h"
#include "photo/referencing/modal_ref_manager.h"

#include <memory>
#include <span>
#include <vector>

namespace quintor {

class Fiducial;
class FiducialMarkingDlg;
class MarkingWindow;
class PhotoPoint;

/// The point manager of the photo windows. To the model's rules it adds what a click depends on beyond its own window:
/// which window is active, which point is being referenced and which fiducial is to be marked.
///
/// Windows are not owned; each that was added must be announced to ViewClosed before it goes.
class PhotoPointManager : public QNPointManager {
public:
    ModalRefManager& GetReferenceManager() { return referenceManager; }

    void AddView(MarkingWindow& window) { windows.push_back(&window); }
    void ViewClosed(const MarkingWindow& window);
    /// Referencing and fiducial marking go on in this window.
    void SetActivePhotoView(MarkingWindow& window);
    /// They start afresh in the active window, after its marks or its project have changed.
    void UpdateActiveView();
    /// A new selection in the reference window leaves the other windows idle until they are activated again.
    void PhotoViewActivated(const MarkingWindow& window) const;

    /// Marks the point that is being referenced, after which the next one is offered, or else a new point.
    std::shared_ptr<MarkedPoint> NewMark(Photograph& photograph, const Point2DDouble& pixel);
    /// Merges the mark's point into the one that is being referenced, if any. After a refusal that one stays on offer.
    void MarkOnReferencePoint(const MarkedPoint& mark);
    /// Passes over the point or the fiducial that is on offer.
    void CancelMarking();

    /// Removes the features, and the marks with the features that need them. The only mark of a point that defines the
    /// scale or the rotation stays, with a message.
    void Delete(std::span<const std::shared_ptr<Feature>> features,
                std::span<const std::shared_ptr<PhotoPoint>> marks) const;

    /// The dialog follows the active window from now on. Null ends fiducial marking.
    void SetFiducialDialog(FiducialMarkingDlg* dialog);
    /// Only the active window marks it; without one all windows are idle.
    void SetFiducialToMark(const std::shared_ptr<Fiducial>& fiducial);
    std::shared_ptr<Fiducial> GetFiducialToMark() const { return fiducialToMark.lock(); }

private:
    void IdleOtherPhotoViews(const MarkingWindow* window) const;
    void UpdateFiducialDialog() const;

    ModalRefManager referenceManager;
    std::vector<MarkingWindow*> windows;
    FiducialMarkingDlg* fiducialDialog = nullptr;
    std::weak_ptr<Fiducial> fiducialToMark;
};

} // namespace quintor
