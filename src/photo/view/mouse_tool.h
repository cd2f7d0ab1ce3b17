#pragma once

#include <QPointF>

namespace quintor {

/// Where the pointer is, in the three systems of ImageViewport.
struct Pointer {
    QPointF window;
    QPointF image;
    QPointF photo;
    bool shift = false;
};

/// What one mouse mode does with one press of the button. A photo window makes a tool when the button goes down on the
/// image and drops it after Release or Cancel, of which exactly one comes, wherever the pointer is by then.
class MouseTool {
public:
    MouseTool() = default;
    virtual ~MouseTool() = default;
    MouseTool(const MouseTool&) = delete;
    MouseTool& operator=(const MouseTool&) = delete;

    virtual void Press(const Pointer& pointer) = 0;
    /// Only while the pointer is on the image.
    virtual void Drag(const Pointer& /*pointer*/) {}
    virtual void Release() {}
    /// The press ends without a release. What the drag has changed so far stays.
    virtual void Cancel() {}
    /// The user gives the press up: it ends as by Cancel, and what its drag has moved goes back.
    virtual void Abandon() { Cancel(); }
};

} // namespace quintor
