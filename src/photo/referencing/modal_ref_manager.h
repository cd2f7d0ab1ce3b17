#pragma once

#include "photo/view/photo_mode.h"

#include <deque>
#include <memory>

namespace quintor {

class MarkingWindow;
class ObjectPoint;

/// Leads the user through referencing. The user selects points in the reference window and activates another window.
/// Each selected point that this window lacks is then offered in turn: highlighted in the reference window, and taken
/// to be what the next click in the active window means. After the last one the active window rests in mode None.
///
/// Windows are not owned; each must be announced to ViewClosed before it goes.
class ModalRefManager {
public:
    /// Starts referencing, or goes on with another reference window. The active window stays the active one.
    void SetReferenceView(MarkingWindow& window);
    /// Gives the reference window its mode and title back and removes the highlights.
    void EndReferencing();

    /// A window has become active, or its marks have changed: offer its missing points from the first one.
    void ActivateView(MarkingWindow& window);
    void ViewClosed(const MarkingWindow& window);

    /// The offered point now has a mark in the active window.
    void PointReferenced();
    /// Offers the next point. The skipped one comes again when the window is next activated.
    void NextReference();

    /// Null when no point is on offer.
    std::shared_ptr<ObjectPoint> GetCurrentReference() const { return currentReference.lock(); }
    MarkingWindow* GetReferenceView() const { return referenceView; }
    bool IsReferenceView(const MarkingWindow& window) const { return &window == referenceView; }
    /// Null when the window that was last activated has closed.
    MarkingWindow* GetActiveView() const { return activeView; }

private:
    bool IsReferencingInto(const MarkingWindow* window) const;
    void ResetReferences();
    void HighlightReferenced();
    bool FindNextReference();
    void ClearCurrent();

    MarkingWindow* activeView = nullptr;
    MarkingWindow* referenceView = nullptr;
    PhotoMode savedMode = PhotoMode::Select;
    std::deque<std::weak_ptr<ObjectPoint>> pendingPoints;
    std::weak_ptr<ObjectPoint> currentReference;
};

} // namespace quintor
