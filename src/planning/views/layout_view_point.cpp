/*
 * Draws the restriction lines and the centre point over the scene of the base view point, and
 * turns a click into a change of selection in the layout render store. The store pointer is not
 * owned and is held by this object and by both overlays, so the two store setters pass each
 * replacement on. The overlays are made when first shown or first picked, and from then on live as
 * long as this object. Window points come in from the view's corner and are moved to its centre
 * before they are projected back into the model.
 */
#include "planning/views/layout_view_point.h"

#include "model/layout/world_object.h"
#include "planning/store/layout_render_store.h"

namespace quintor {

LayoutViewPoint::LayoutViewPoint(LayoutRenderStore* store, int width, int height)
    : PolarViewPoint(store, width, height), layoutStore(store)
{}

LayoutViewPoint::~LayoutViewPoint() = default;

void LayoutViewPoint::SetLayoutStore(LayoutRenderStore* store)
{
    layoutStore = store;
    RenderViewPoint::SetRenderStore(store);
    if (restrictionRender)
        restrictionRender->SetStore(store);
    if (centrePointRender)
        centrePointRender->SetStore(store);
}

// Another layout render store counts as foreign here too: picking and overlays go dead until
// SetLayoutStore names it. Handing in the store already held changes nothing for them.
void LayoutViewPoint::SetRenderStore(const RenderStore* store)
{
    // The overlays need the layout store's own entries: any other store has none.
    if (store != layoutStore) {
        layoutStore = nullptr;
        if (restrictionRender)
            restrictionRender->SetStore(nullptr);
        if (centrePointRender)
            centrePointRender->SetStore(nullptr);
    }
    RenderViewPoint::SetRenderStore(store);
}

bool LayoutViewPoint::ShowRestrictions(bool show)
{
    // Hiding only clears the flag. The overlay stays, and later store changes still reach it, so
    // showing it again needs no setup.
    showRestrictions = show;
    if (show && !restrictionRender)
        restrictionRender = std::make_unique<RestrictionRender>(layoutStore, this);
    return show;
}

bool LayoutViewPoint::ShowCentrePoint(bool show)
{
    showCentrePoint = show;
    if (show && !centrePointRender)
        centrePointRender = std::make_unique<CenterPointRender>(layoutStore, this);
    return show;
}

QSize LayoutViewPoint::ViewSize() const
{
    return GetWindowSize();
}

void LayoutViewPoint::Draw(QPainter& painter)
{
    RenderViewPoint::Draw(painter);
    if (showRestrictions && restrictionRender)
        restrictionRender->Draw(painter, ViewSize());
    if (showCentrePoint && centrePointRender)
        centrePointRender->Draw(painter, ViewSize());
}

LayoutViewPoint::Item LayoutViewPoint::SelectItemAt(int x, int y)
{
    if (!layoutStore)
        return Item::None;
    // A symbol that the store does not select falls through to the faces behind it.
    if (const auto picked = PickAt(x, y); picked && layoutStore->SelectStationObject(*picked, true))
        return Item::Station;
    if (PickWorldObject(x, y, true))
        return Item::Face;
    // With restrictions shown, a miss on them ends the search, so the centre point is then not
    // tried even if it is shown too.
    if (showRestrictions)
        return restrictionRender && restrictionRender->HitTest(x, y, ViewSize()) ? Item::Restriction : Item::None;
    return showCentrePoint && PickCentrePoint(x, y) ? Item::CentrePoint : Item::None;
}

bool LayoutViewPoint::PickCameraStation(int x, int y)
{
    const auto picked = layoutStore ? PickAt(x, y) : std::nullopt;
    return picked && layoutStore->SelectStationObject(*picked, false);
}

bool LayoutViewPoint::PickWorldObject(int x, int y, bool select)
{
    const auto worldObject = layoutStore ? layoutStore->GetWorldObject() : nullptr;
    const auto* editable = dynamic_cast<const EditWorldObject*>(worldObject.get());
    if (!editable || editable->GetFlag() || !editable->HasShape())
        return false;
    const QSize size = ViewSize();
    // The halves are whole pixels, as in the overlays' hit tests: in a view 401 wide the centre is
    // 200, so x = 250 becomes 50.
    const double windowX = x - size.width() / 2;
    const double windowY = y - size.height() / 2;
    // Two points under the same pixel, at depth 0 and at half the view's width, give the picking
    // ray. Without a direction there is nothing to test.
    const Point3DDouble nearPoint = WindowToWorld(windowX, windowY, 0.0, true);
    Point3DDouble direction = WindowToWorld(windowX, windowY, size.width() / 2, true) - nearPoint;
    if (!direction.normalize())
        return false;
    // The reach is 4 pixels turned into model units, so it stays the same on screen at different
    // zooms.
    const auto faces = editable->FindFaceAt(nearPoint, direction, PixelsToModelUnits(4.0));
    if (faces.empty())
        return false;
    if (select)
        layoutStore->ToggleFaceMarks(faces);
    return true;
}

bool LayoutViewPoint::PickCentrePoint(int x, int y)
{
    // Picking works while the centre point is hidden, so the overlay may not exist yet.
    if (!centrePointRender)
        centrePointRender = std::make_unique<CenterPointRender>(layoutStore, this);
    return centrePointRender->HitTest(x, y, ViewSize());
}

void LayoutViewPoint::SelectCentrePoint()
{
    if (!centrePointRender)
        centrePointRender = std::make_unique<CenterPointRender>(layoutStore, this);
    centrePointRender->SelectCenterPoint();
}

} // namespace quintor
