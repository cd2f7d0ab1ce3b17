#pragma once

#include "photo/overlay/display_list.h"
#include "photo/view/image_view.h"

#include <optional>
#include <vector>

namespace quintor {

/// The image view of a marking window: the picture, the overlay of its display list, and the rubber-band lines that run
/// from marks to the pointer.
class ImageGraphicView : public ImageView {
    Q_OBJECT

public:
    ImageGraphicView(const ImageViewport& viewport, QWidget* parent);

    DisplayList& GetDisplayList() { return displayList; }

    /// The marks at which rubber-band lines start.
    const std::vector<std::weak_ptr<PhotoPoint>>& GetLineEnds() const { return lineEnds; }
    void SetLineEnds(std::vector<std::weak_ptr<PhotoPoint>> marks);
    /// Their common free end. While there is none they are not drawn.
    void DragTo(std::optional<QPointF> windowPoint);

protected:
    void DrawIntoPicture(QImage& picture, const QRect& part) override;
    void DrawOverPicture(QPainter& painter) override;
    void OnViewportChanged() override;

private:
    DisplayList displayList;
    std::vector<std::weak_ptr<PhotoPoint>> lineEnds;
    std::optional<QPointF> dragEnd;
};

} // namespace quintor
