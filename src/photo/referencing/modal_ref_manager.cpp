/*
 * Leads referencing with two window pointers, a queue of pending points and the current point.
 * Activating a window refills the queue from the reference window's selection and offers the first
 * point it lacks; PointReferenced and NextReference then move along the queue. Points are held
 * weakly, so one that is deleted meanwhile just drops out.
 */
#include "photo/referencing/modal_ref_manager.h"

#include "core/texts/photo_window_texts.h"
#include "model/photos/photograph.h"
#include "model/points/object_point.h"
#include "photo/referencing/marking_window.h"
#include "uikit/qt_text.h"

#include <utility>

namespace quintor {

void ModalRefManager::SetReferenceView(MarkingWindow& window)
{
    // First, so that the old reference window gets its own mode back before `savedMode` is
    // overwritten. If the same window is set again, this also keeps Select from being saved as its
    // mode.
    EndReferencing();
    referenceView = &window;
    savedMode = window.GetMode();
    window.SetCaption(ToQString(texts::referenceWindowCaption));
    window.SetMode(PhotoMode::Select);
    // Not so if the active window is itself the new reference window; then nothing is offered
    // until another one is activated.
    if (MarkingWindow* const active = activeView; IsReferencingInto(active)) {
        active->BringToFront();
        ActivateView(*active);
    }
}

void ModalRefManager::EndReferencing()
{
    if (!referenceView)
        return;
    // Needs `referenceView` still set, as it removes the highlight through it.
    ClearCurrent();
    pendingPoints.clear();
    if (activeView)
        activeView->ClearStateBits(OverlayState::Reference);
    // Already null when the window is called, so a call back from there finds referencing ended.
    MarkingWindow* const released = std::exchange(referenceView, nullptr);
    released->SetCaption(ToQString(texts::photoWindowCaption));
    released->SetMode(savedMode);
}

void ModalRefManager::ActivateView(MarkingWindow& window)
{
    MarkingWindow* const previous = std::exchange(activeView, &window);
    if (!referenceView)
        return;
    if (previous && previous != &window) {
        previous->ClearStateBits(OverlayState::Reference);
        previous->Deactivate();
    }
    // Also for the same window again: the offer starts over with a fresh queue.
    ClearCurrent();
    if (!IsReferencingInto(activeView))
        return;
    ResetReferences();
    NextReference();
}

void ModalRefManager::ViewClosed(const MarkingWindow& window)
{
    // This still calls the closing window to restore its title and mode, so it must be announced
    // while it can take calls.
    if (&window == referenceView)
        EndReferencing();
    if (&window == activeView) {
        ClearCurrent();
        activeView = nullptr;
    }
}

void ModalRefManager::PointReferenced()
{
    if (const auto point = GetCurrentReference()) {
        // A current point implies an active window, because ViewClosed clears both together.
        activeView->SetObjectState(*point, OverlayState::Reference, true);
        NextReference();
    }
}

void ModalRefManager::NextReference()
{
    if (IsReferencingInto(activeView) && !FindNextReference())
        activeView->SetMode(PhotoMode::None);
}

bool ModalRefManager::IsReferencingInto(const MarkingWindow* window) const
{
    return referenceView && window && window != referenceView && window->GetPhotograph() &&
           referenceView->GetPhotograph();
}

void ModalRefManager::ResetReferences()
{
    const auto selected = referenceView->CollectSelectedPoints();
    pendingPoints.assign(selected.begin(), selected.end());
    HighlightReferenced();
}

void ModalRefManager::HighlightReferenced()
{
    activeView->ClearStateBits(OverlayState::Reference);
    const auto activePhotograph = activeView->GetPhotograph();
    for (const auto& mark : referenceView->GetPhotograph()->GetMarkedPoints())
        if (const auto point = mark->GetObjectPoint(); point && point->GetMarkedPointOnPhoto(*activePhotograph))
            activeView->SetObjectState(*point, OverlayState::Reference, true);
}

bool ModalRefManager::FindNextReference()
{
    ClearCurrent();
    while (!pendingPoints.empty()) {
        const auto point = pendingPoints.front().lock();
        // Removed before the test, so that skipped points leave the queue too.
        pendingPoints.pop_front();
        if (!point || point->GetMarkedPointOnPhoto(*activeView->GetPhotograph()))
            continue;
        currentReference = point;
        referenceView->SetObjectState(*point, OverlayState::Reference, true);
        referenceView->CenterOnState(OverlayState::Reference);
        // ShowLineEnds both shows the lines and, by its answer, chooses the mode.
        activeView->SetMode(activeView->ShowLineEnds(*point) ? PhotoMode::LineReference : PhotoMode::PointReference);
        return true;
    }
    return false;
}

void ModalRefManager::ClearCurrent()
{
    if (referenceView)
        referenceView->ClearStateBits(OverlayState::Reference);
    currentReference.reset();
}

} // namespace quintor
