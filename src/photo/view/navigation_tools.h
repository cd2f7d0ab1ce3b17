#pragma once

#include "photo/geometry/box_lasso.h"
#include "photo/view/mouse_tool.h"
#include "photo/view/photo_mode.h"

#include <memory>
#include <optional>

namespace quintor {

class PhotoView;

/// The tool that zooms or pans the view in this mode; null for any other mode.
std::unique_ptr<MouseTool> MakeNavigationTool(PhotoMode mode, PhotoView& view);

/// The base of the tools that drag out a box. A click without movement makes none.
class BoxTool : public MouseTool {
public:
    explicit BoxTool(PhotoView& view) : view(view) {}

    void Press(const Pointer& pointer) override { anchor = pointer.window; }
    void Drag(const Pointer& pointer) override;
    void Release() override;
    void Cancel() override;

protected:
    virtual void UseBox(const QRect& box) = 0;

    PhotoView& view;

private:
    QPointF anchor;
    std::optional<BoxLasso> lasso;
};

} // namespace quintor
