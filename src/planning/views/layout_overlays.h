#pragma once

#include <QSize>

class QPainter;

namespace quintor {

class LayoutRenderStore;
class RenderViewPoint;
class RestrictionPlane;

// What a layout view draws over its rendered scene and picks by window distance: the restriction planes, as lines
// across the view, and the centre point of the selected station. Window points are the view's pixels from its corner.

/// The restriction planes of a store, in one view. Neither is owned; without either it draws and hits nothing.
class RestrictionRender {
public:
    RestrictionRender() = default;
    RestrictionRender(LayoutRenderStore* store, const RenderViewPoint* viewPoint)
        : renderStore(store), viewPoint(viewPoint)
    {}

    void SetStore(LayoutRenderStore* store) { renderStore = store; }
    /// A plane that faces the view squarely is not drawn; a selected one has a thin line in its thick one.
    void Draw(QPainter& painter, QSize view) const;
    /// Flips the selection of the first plane, in table order, whose line passes within 9 pixels of the point.
    bool HitTest(int x, int y, QSize view) const;

private:
    LayoutRenderStore* renderStore = nullptr;
    const RenderViewPoint* viewPoint = nullptr;
};

/// One plane as a view sees it: a line through the view's whole width or height, or nothing.
class VisibleRestriction {
public:
    VisibleRestriction(const RestrictionPlane& plane, bool selected) : plane(plane), selected(selected) {}

    /// Whether the view shows the plane edge-on enough to draw it.
    bool IsSeen(const RenderViewPoint& viewPoint) const;
    void Draw(QPainter& painter, const RenderViewPoint& viewPoint, QSize view) const;
    bool HitTest(int x, int y, const RenderViewPoint& viewPoint, QSize view) const;

private:
    struct Line {
        bool vertical;
        /// x of a vertical line, y of a horizontal one, from the view's corner.
        double at;
    };

    Line LineIn(const RenderViewPoint& viewPoint, QSize view) const;

    const RestrictionPlane& plane;
    bool selected;
};

/// The store's centre point, in one view.
class CenterPointRender {
public:
    CenterPointRender() = default;
    CenterPointRender(LayoutRenderStore* store, const RenderViewPoint* viewPoint)
        : renderStore(store), viewPoint(viewPoint)
    {}

    void SetStore(LayoutRenderStore* store) { renderStore = store; }
    void Draw(QPainter& painter, QSize view) const;
    /// Within 4 pixels of the projected target on both axes; selects the centre point on a hit.
    bool HitTest(int x, int y, QSize view) const;
    void SelectCenterPoint() const;

private:
    LayoutRenderStore* renderStore = nullptr;
    const RenderViewPoint* viewPoint = nullptr;
};

} // namespace quintor
