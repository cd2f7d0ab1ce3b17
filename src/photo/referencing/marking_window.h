#pragma once

#include "photo/overlay/overlay_state.h"
#include "photo/view/photo_mode.h"

#include <memory>
#include <vector>

class QString;

namespace quintor {

class ObjectPoint;
class Photograph;

/// A photo window as referencing and fiducial marking drive it.
class MarkingWindow {
public:
    virtual ~MarkingWindow() = default;

    virtual std::shared_ptr<Photograph> GetPhotograph() const = 0;
    virtual PhotoMode GetMode() const = 0;
    virtual void SetMode(PhotoMode mode) = 0;
    /// The first words of the title.
    virtual void SetCaption(const QString& text) = 0;
    virtual void BringToFront() = 0;
    /// Ends whatever the mouse is doing in it.
    virtual void Deactivate() = 0;

    /// The object points of the selected marks in the order of selection, then the other corners of the selected lines
    /// and surfaces.
    virtual std::vector<std::shared_ptr<ObjectPoint>> CollectSelectedPoints() const = 0;

    /// Nothing for a point that is not marked on the photograph.
    virtual void SetObjectState(const ObjectPoint& point, OverlayState state, bool on) = 0;
    virtual void ClearStateBits(OverlayState state) = 0;
    /// Scrolls to the marks in that state, unless all of them are visible.
    virtual void CenterOnState(OverlayState state) = 0;

    /// Draws rubber-band lines to the pointer from the other ends of the point's lines, where these are marked on the
    /// photograph. Answers whether there are any.
    virtual bool ShowLineEnds(const ObjectPoint& point) = 0;
};

} // namespace quintor
