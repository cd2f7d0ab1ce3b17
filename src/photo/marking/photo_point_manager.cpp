/*
 * Carries the effects of a click or an activation from one photo window to the others. The
 * reference manager knows the active window and the point on offer; when the active window may
 * have changed, the fiducial dialog is given its photograph. The fiducial to be marked comes back
 * through SetFiducialToMark, which sets the modes of the windows.
 */
#include "photo/marking/photo_point_manager.h"

#include "model/photos/photograph.h"
#include "photo/marking/fiducial_marking_dlg.h"
#include "photo/referencing/marking_window.h"

namespace quintor {

void PhotoPointManager::ViewClosed(const MarkingWindow& window)
{
    // The list holds plain pointers, so a closed window must leave it before IdleOtherPhotoViews
    // walks it again. The dialog is updated last, when the reference manager already knows of the
    // closing.
    std::erase(windows, &window);
    referenceManager.ViewClosed(window);
    UpdateFiducialDialog();
}

void PhotoPointManager::SetActivePhotoView(MarkingWindow& window)
{
    referenceManager.ActivateView(window);
    UpdateFiducialDialog();
}

void PhotoPointManager::UpdateActiveView()
{
    if (MarkingWindow* const active = referenceManager.GetActiveView())
        SetActivePhotoView(*active);
}

void PhotoPointManager::PhotoViewActivated(const MarkingWindow& window) const
{
    if (referenceManager.IsReferenceView(window))
        IdleOtherPhotoViews(&window);
}

// Null spares no window.
void PhotoPointManager::IdleOtherPhotoViews(const MarkingWindow* window) const
{
    for (MarkingWindow* other : windows)
        if (other != window)
            other->SetMode(PhotoMode::None);
}

std::shared_ptr<MarkedPoint> PhotoPointManager::NewMark(Photograph& photograph, const Point2DDouble& pixel)
{
    // The reference is read before PointReferenced, which moves on to the next one.
    auto mark = AddMark(photograph, pixel, referenceManager.GetCurrentReference());
    referenceManager.PointReferenced();
    return mark;
}

void PhotoPointManager::MarkOnReferencePoint(const MarkedPoint& mark)
{
    const auto reference = referenceManager.GetCurrentReference();
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the merge takes the point from the mark
    const std::shared_ptr<ObjectPoint> merged = mark.GetObjectPoint();
    if (reference && ReferencePoints(*merged, *reference))
        referenceManager.PointReferenced();
}

void PhotoPointManager::CancelMarking()
{
    referenceManager.NextReference();
    if (fiducialDialog)
        fiducialDialog->AdvanceFiducial();
}

void PhotoPointManager::Delete(std::span<const std::shared_ptr<Feature>> features,
                               std::span<const std::shared_ptr<PhotoPoint>> marks) const
{
    RemoveFeatures(features);
    for (const auto& point : marks) {
        // RemoveMark applies the model's rules for object points and their features. Other marks,
        // such as fiducial ones, are taken straight from their photograph.
        if (auto* mark = dynamic_cast<MarkedPoint*>(point.get()))
            RemoveMark(*mark);
        else
            point->GetPhotograph()->RemovePhotoPoint(*point);
    }
}

void PhotoPointManager::SetFiducialDialog(FiducialMarkingDlg* dialog)
{
    // Stored first, since UpdateFiducialDialog works on the member.
    fiducialDialog = dialog;
    if (dialog)
        UpdateFiducialDialog();
    else
        SetFiducialToMark(nullptr);
}

void PhotoPointManager::UpdateFiducialDialog() const
{
    const MarkingWindow* const active = referenceManager.GetActiveView();
    if (fiducialDialog)
        fiducialDialog->SetPhotograph(active ? active->GetPhotograph() : nullptr);
}

// With three windows and the second active, the first and third go to None and the second to
// FiducialMark; a null fiducial sends the second to None as well.
void PhotoPointManager::SetFiducialToMark(const std::shared_ptr<Fiducial>& fiducial)
{
    fiducialToMark = fiducial;
    MarkingWindow* const active = referenceManager.GetActiveView();
    IdleOtherPhotoViews(active);
    if (active)
        active->SetMode(fiducial ? PhotoMode::FiducialMark : PhotoMode::None);
}

} // namespace quintor
