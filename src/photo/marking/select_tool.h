#pragma once

#include "photo/view/navigation_tools.h"

#include <memory>

namespace quintor {

class MarkPhotoView;
class PhotoPoint;
class SuspendedUpdates;

/// Selects what is under the pointer. A drag from a mark moves it, as one undo action, which abandoning the drag takes
/// back without a trace; a drag from where there is nothing selects what lies in its box.
class SelectTool : public BoxTool {
public:
    explicit SelectTool(MarkPhotoView& view);
    ~SelectTool() override;

    void Press(const Pointer& pointer) override;
    void Drag(const Pointer& pointer) override;
    void Release() override;
    void Cancel() override;
    void Abandon() override;

protected:
    void UseBox(const QRect& box) override;

private:
    bool IsOnlySelection(const std::shared_ptr<PhotoPoint>& point) const;
    void StartMove(const std::shared_ptr<PhotoPoint>& point);
    void EndMove();

    MarkPhotoView& markView;
    QPointF pressAnchor;
    bool pressedOnNothing = false;
    std::weak_ptr<PhotoPoint> pressedPoint;
    bool movingPoint = false;
    /// Whether the project had unsaved changes when the move began.
    bool wasModified = false;
    std::unique_ptr<SuspendedUpdates> suspended;
};

} // namespace quintor
