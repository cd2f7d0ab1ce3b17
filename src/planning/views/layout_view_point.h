#pragma once

#include "planning/views/layout_overlays.h"
#include "render/view_points/polar_view_point.h"

#include <memory>

namespace quintor {

class LayoutRenderStore;

/// The view point of the layout views: a polar view point on the window's layout render store that also draws the
/// restriction planes and the centre point over the scene, and turns a click into a selection in the store.
///
/// Orthographic layout views do not clip by depth, so that a station behind the eye or far beyond the shape still
/// shows and can be picked. Window points are the view's pixels from its corner.
class LayoutViewPoint : public PolarViewPoint {
public:
    LayoutViewPoint(LayoutRenderStore* store, int width, int height);
    ~LayoutViewPoint() override;

    /// Also hands the store to the overlays.
    void SetLayoutStore(LayoutRenderStore* store);
    LayoutRenderStore* GetLayoutStore() const { return layoutStore; }

    bool ShowRestrictions(bool show);
    bool ShowCentrePoint(bool show);

    /// The scene, then the overlays that are shown.
    void Draw(QPainter& painter) override;

    /// What a click took.
    enum class Item { None, Station, Face, Restriction, CentrePoint };
    /// The first hit wins: a station's symbol (its selection flipped), a face of the shape (its marks flipped), a
    /// restriction plane (when shown), else the centre point (when shown).
    Item SelectItemAt(int x, int y);
    bool SelectAt(int x, int y) override { return SelectItemAt(x, y) != Item::None; }
    /// Selects the station whose symbol lies under the point, without flipping.
    bool PickCameraStation(int x, int y);
    /// Whether a face of an unlocked editable shape lies under the point; with `select` its marks are flipped.
    bool PickWorldObject(int x, int y, bool select);
    bool PickCentrePoint(int x, int y);
    void SelectCentrePoint();

    /// A store that is not a layout store shows no overlays and selects nothing.
    void SetRenderStore(const RenderStore* store) override;

private:
    QSize ViewSize() const;

    LayoutRenderStore* layoutStore;
    std::unique_ptr<RestrictionRender> restrictionRender;
    std::unique_ptr<CenterPointRender> centrePointRender;
    bool showCentrePoint = false;
    bool showRestrictions = false;
};

} // namespace quintor
