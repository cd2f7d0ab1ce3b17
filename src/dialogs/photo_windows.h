#pragma once

#include <memory>
#include <vector>

namespace quintor {

class ObjectPoint;

using ObjectPoints = std::vector<std::shared_ptr<ObjectPoint>>;

/// What the measuring, scaling and auditing dialogs need of the open photo windows.
class PhotoWindows {
public:
    enum class Highlight { ScaleRotation, PointAudit };

    virtual ~PhotoWindows() = default;

    /// The points of the marks, lines and surfaces selected in any window, each once.
    virtual ObjectPoints GetPhotoSelection() const = 0;

    /// From now on exactly these points carry the highlight.
    virtual void HighlightPoints(Highlight highlight, const ObjectPoints& points) = 0;
    /// Every window scrolls so that the highlighted marks are in view.
    virtual void ScrollTo(Highlight highlight) = 0;
};

} // namespace quintor
