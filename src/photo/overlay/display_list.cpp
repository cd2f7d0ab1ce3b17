/*
 * Keeps overlay points in step with the marks of a photograph and derives lines and surfaces from
 * them on demand. Notices from the model arrive in ModelChanged, which edits `points` at once but
 * merely marks the features stale; UpdateFeatures rebuilds them when they are next painted, hit or
 * listed. Code that reads a feature's geometry must therefore go through UpdateFeatures first,
 * while code that touches just its state need not. The Changed signal asks for a repaint.
 */
#include "photo/overlay/display_list.h"

#include "model/features/feature.h"
#include "model/photos/photograph.h"
#include "model/points/object_point.h"
#include "model/project/project.h"
#include "photo/overlay/overlay_canvas.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace quintor {

namespace {

using PointIndex = std::unordered_map<const ObjectPoint*, const DisplayPoint*>;

/// Nothing unless the feature has this kind's number of corners and all of them are marked.
template <class Display>
std::optional<typename Display::Corners> FindCorners(const Feature& feature, const PointIndex& index)
{
    typename Display::Corners corners{};
    // Keeps the loop below inside the array: a feature with 4 elements is neither a line (2) nor a
    // triangle (3) and gets no overlay.
    if (feature.GetNumElements() != std::ssize(corners))
        return std::nullopt;
    for (int i = 0; i < feature.GetNumElements(); ++i) {
        // Features refer to object points, not to marks, so the index leads from an object point
        // to its overlay on this photograph. A triangle with 2 of its 3 corners marked ends here.
        const auto found = index.find(feature.GetElements()[i].get());
        if (found == index.end())
            return std::nullopt;
        corners[i] = found->second;
    }
    return corners;
}

/// The overlays of one kind, in the state that they had among the `previous` ones.
template <class Display>
std::vector<Display> BuildFeatures(const Project& project, const PointIndex& index,
                                   const std::vector<Display>& previous)
{
    // The old overlays may be stale, so nothing but their state and feature is read. A feature
    // that no longer exists gives a null key, which matches nothing in the project.
    std::unordered_map<const Feature*, const DisplayObject*> selected;
    for (const Display& display : previous)
        if (display.IsSelected())
            selected.emplace(display.GetFeature().get(), &display);

    std::vector<Display> built;
    for (const auto& feature : project.GetFeatureCollection()) {
        const auto corners = FindCorners<Display>(*feature, index);
        if (!corners)
            continue;
        // The reference to the base class matters: the assignment below copies the states and the
        // selection order, and leaves the new feature and corners as they were built.
        DisplayObject& display = built.emplace_back(feature, *corners);
        if (const auto found = selected.find(feature.get()); found != selected.end())
            display = *found->second;
    }
    return built;
}

template <class Display>
const Display* AddressOf(const Display& display)
{
    // The two overloads let InOrderOfSelection take features, which are stored by value, as well
    // as points, which are stored by pointer.
    return &display;
}

const DisplayPoint* AddressOf(const std::unique_ptr<DisplayPoint>& display)
{
    return display.get();
}

template <class Displays>
auto InOrderOfSelection(const Displays& displays)
{
    std::vector<decltype(AddressOf(displays.front()))> selected;
    for (const auto& display : displays)
        if (AddressOf(display)->IsSelected())
            selected.push_back(AddressOf(display));
    // Sorts by the number given on selection: objects numbered 7, 3 and 5 come out as 3, 5, 7,
    // wherever they stand in the list.
    std::ranges::sort(selected, {}, &DisplayObject::GetSelectionOrder);
    return selected;
}

/// The element after this one in the collection that sent the notice, or null.
template <class T>
const T* FollowerIn(const Observable& sender, const T& element)
{
    const auto* collection = dynamic_cast<const ChangableCollection<T>*>(&sender);
    const int index = collection ? collection->IndexOf(&element) : -1;
    // The element must already be in the collection. In a collection of 4, index 1 gives the
    // element at 2, while index 3 has no follower and gives null, as does an element that isn't
    // found.
    return index >= 0 && index + 1 < collection->Count() ? (*collection)[index + 1].get() : nullptr;
}

} // namespace

DisplayList::DisplayList(PhotoToWindow converter) : observer(std::bind_front(&DisplayList::ModelChanged, this))
{
    style.toWindow = std::move(converter);
}

void DisplayList::SetPhotograph(const std::shared_ptr<Photograph>& photograph,
                                const std::shared_ptr<Project>& newProject)
{
    // Comes first so that the former photograph and project send no more notices to this list.
    observer.UnregisterFromAll();
    project = newProject;
    // Features are cleared and not just marked stale, because BuildFeatures would carry their
    // selection over. They also point into `points`, which goes next.
    lines.clear();
    surfaces.clear();
    points.clear();
    // Comes before the early return, so that an emptied list is repainted too.
    InvalidateFeatures();
    if (!photograph || !newProject)
        return;

    observer.RegisterWith(photograph->GetMarkedPoints());
    for (const auto& mark : photograph->GetMarkedPoints())
        AddMarkedPoint(mark);
    observer.RegisterWith(photograph->GetFiducialMarks());
    for (const auto& mark : photograph->GetFiducialMarks())
        AddPoint(std::make_unique<DisplayFiducial>(mark));
    // The collection reports features that come and go; the features themselves are observed for a
    // change of their corners.
    observer.RegisterWith(newProject->GetFeatureCollection());
    for (const auto& feature : newProject->GetFeatureCollection())
        observer.RegisterWith(*feature);
}

void DisplayList::SetOptions(const OverlayOptions& options)
{
    // No rebuild is needed: the flags are looked at when features are painted or hit, not when
    // they are built.
    style.options = options;
    emit Changed();
}

// Following the model

void DisplayList::ModelChanged(Observable& sender, const RegisteredChange* notice)
{
    // The type of the notice decides the branch. A null notice fails every cast and ends in the
    // last branch.
    if (const auto* marks = dynamic_cast<const CollectionRegChng<MarkedPoint>*>(notice)) {
        if (marks->kind == CollectionEdit::Added) {
            AddMarkedPoint(marks->element, FollowerIn(sender, *marks->element));
        } else {
            // Removing a mark deselects everything, features included; removing a fiducial mark
            // doesn't. It is done first, so that receivers of MarkRemoved find no selection left.
            ClearStateAll(OverlayState::Selected);
            RemovePoint(*marks->element);
        }
    } else if (const auto* fiducials = dynamic_cast<const CollectionRegChng<FiducialPoint>*>(notice)) {
        // A fiducial mark has no object point to observe, so it skips AddMarkedPoint.
        if (fiducials->kind == CollectionEdit::Added)
            AddPoint(std::make_unique<DisplayFiducial>(fiducials->element), FollowerIn(sender, *fiducials->element));
        else
            RemovePoint(*fiducials->element);
    } else if (const auto* features = dynamic_cast<const CollectionRegChng<Feature>*>(notice)) {
        // Precedes FeatureRemoved, so that a receiver which asks for features gets them rebuilt.
        InvalidateFeatures();
        if (features->kind == CollectionEdit::Added) {
            observer.RegisterWith(*features->element);
        } else {
            observer.UnregisterFrom(*features->element);
            emit FeatureRemoved();
        }
    } else if (dynamic_cast<const MovementRegChng*>(notice)) {
        // The cast is unchecked: it relies on movement notices coming from photo points alone.
        PointMoved(static_cast<PhotoPoint&>(sender));
    } else if (const auto* point = dynamic_cast<const ObjectPointRegChng*>(notice)) {
        // Control status alters the symbol and the label. Other changes to an object point matter
        // here while residuals are shown, as these depend on its projection.
        if (point->kind == ObjectPointRegChng::Kind::ControlSet || Shows(DisplayFlag::Residuals))
            emit Changed();
    } else {
        // A mark or a feature has been given another object point.
        if (const auto* mark = dynamic_cast<MarkedPoint*>(&sender); mark && mark->GetObjectPoint())
            observer.RegisterWith(*mark->GetObjectPoint());
        // Corners are looked up by object point, so either change can make lines and surfaces
        // appear or vanish.
        InvalidateFeatures();
    }
}

void DisplayList::AddMarkedPoint(const std::shared_ptr<MarkedPoint>& mark, const PhotoPoint* before)
{
    // Without this, changes to the object point's control status or projection would not reach
    // ModelChanged.
    if (const auto point = mark->GetObjectPoint())
        observer.RegisterWith(*point);
    AddPoint(std::make_unique<DisplayMarkedPoint>(mark), before);
}

void DisplayList::AddPoint(std::unique_ptr<DisplayPoint> point, const PhotoPoint* before)
{
    observer.RegisterWith(*point->GetModelObject());
    // The position must be known before InvalidateFeatures signals Changed, which may lead to a
    // repaint.
    point->UpdatePosition(style);
    const DisplayPoint* const follower = before ? Find(*before) : nullptr;
    // With A and C listed, a B whose follower is C gives A, B, C. A null follower matches no
    // element, so the search ends at the end and the point is appended. Insertion moves the owning
    // pointers, not the overlays, so the addresses held by features stay valid.
    points.insert(std::ranges::find(points, follower, &std::unique_ptr<DisplayPoint>::get), std::move(point));
    InvalidateFeatures();
}

void DisplayList::RemovePoint(const PhotoPoint& mark)
{
    observer.UnregisterFrom(mark);
    const DisplayPoint* const removed = Find(mark);
    // For a mark without an overlay `removed` is null, which equals no stored pointer, so nothing
    // is erased.
    std::erase_if(points, [removed](const auto& point) { return point.get() == removed; });
    InvalidateFeatures();
    // The overlay is gone by now, so FindDisplayPoint answers null for this mark.
    emit MarkRemoved(&mark);
}

void DisplayList::PointMoved(const PhotoPoint& mark)
{
    DisplayPoint* const point = Find(mark);
    if (!point)
        return;
    // Features stay valid, as they read the position through their corner pointers. A hidden point
    // is moved too, but needs no repaint.
    point->UpdatePosition(style);
    if (point->IsVisible())
        emit Changed();
}

void DisplayList::InvalidateFeatures()
{
    // The flag is cleared before the signal, so that a receiver that paints at once gets rebuilt
    // features.
    featuresValid = false;
    emit Changed();
}

void DisplayList::UpdateFeatures()
{
    if (featuresValid)
        return;
    PointIndex index(points.size());
    // Fiducial marks have no object point and are left out. If two marks share an object point,
    // emplace keeps the first, which then serves as the corner.
    for (const auto& point : points)
        if (const auto objectPoint = point->GetObjectPoint())
            index.emplace(objectPoint.get(), point.get());
    const auto shown = project.lock();
    // The old list is read to the end before the assignment replaces it, which is how the
    // selection survives. If the project is gone, both lists become empty.
    lines = shown ? BuildFeatures(*shown, index, lines) : std::vector<DisplayLine>();
    surfaces = shown ? BuildFeatures(*shown, index, surfaces) : std::vector<DisplaySEL>();
    featuresValid = true;
}

DisplayPoint* DisplayList::Find(const PhotoPoint& mark) const
{
    // Compares addresses. An overlay whose mark no longer exists yields null and so never matches.
    const auto found =
        std::ranges::find(points, &mark, [](const auto& point) { return point->GetModelObject().get(); });
    return found == points.end() ? nullptr : found->get();
}

/// In the order in which they are hit.
std::vector<DisplayFeature*> DisplayList::GetShownFeatures()
{
    // The pointers lead into `lines` and `surfaces` and hold until the next rebuild. Kinds that
    // are switched off are left out, so they can't be hit or toggled.
    UpdateFeatures();
    std::vector<DisplayFeature*> shown;
    const auto addressOf = [](DisplayFeature& feature) { return &feature; };
    if (Shows(DisplayFlag::Lines))
        std::ranges::transform(lines, std::back_inserter(shown), addressOf);
    if (Shows(DisplayFlag::Surfaces))
        std::ranges::transform(surfaces, std::back_inserter(shown), addressOf);
    return shown;
}

// Painting

void DisplayList::UpdateAllPositions()
{
    // Sends no signal, so the caller sees to the repaint. Lines and surfaces follow their corners
    // by themselves.
    for (const auto& point : points)
        point->UpdatePosition(style);
}

void DisplayList::SetPointVisible(const PhotoPoint& mark, bool visible)
{
    if (DisplayPoint* const point = Find(mark)) {
        // The features need no rebuild, since they check their corners' visibility when drawn.
        point->SetVisible(visible);
        emit Changed();
    }
}

void DisplayList::PaintDisplayList(QImage& picture, const QRect& part)
{
    UpdateFeatures();
    // Colours are read afresh for each painting, so a change of colour shows at the next one.
    style.ReadColours();
    OverlayCanvas canvas(picture, part, style.toWindow({0.0, 0.0}));
    if (Shows(DisplayFlag::Surfaces))
        for (const DisplaySEL& surface : surfaces)
            surface.Draw(canvas, style);
    if (Shows(DisplayFlag::Lines))
        for (const DisplayLine& line : lines)
            line.Draw(canvas, style);
    if (Shows(DisplayFlag::Points))
        for (const auto& point : points)
            if (point->IsVisible())
                point->Draw(canvas, style);
}

// Hitting and selecting

std::shared_ptr<PhotoPoint> DisplayList::HitPoint(QPointF pointer) const
{
    // The first match in model order wins where marks overlap. Hidden points take part, but with
    // the Points flag off none does.
    if (Shows(DisplayFlag::Points))
        for (const auto& point : points)
            if (point->HitTest(pointer, style))
                return point->GetModelObject();
    return nullptr;
}

std::shared_ptr<Feature> DisplayList::HitFeature(QPointF pointer)
{
    for (const DisplayFeature* feature : GetShownFeatures())
        if (feature->HitTest(pointer))
            return feature->GetFeature();
    return nullptr;
}

void DisplayList::ToggleSelected(const PhotoPoint& mark)
{
    if (DisplayPoint* const point = Find(mark))
        point->ToggleSelected();
    emit Changed();
}

void DisplayList::ToggleSelected(const Feature& feature)
{
    for (DisplayFeature* display : GetShownFeatures())
        if (display->GetFeature().get() == &feature)
            display->ToggleSelected();
    emit Changed();
}

bool DisplayList::ToggleInRegion(const QRect& region)
{
    // Points are gathered before lines and surfaces, and since toggling numbers newly selected
    // objects in that sequence, it also sets their order of selection.
    std::vector<DisplayObject*> inside;
    if (Shows(DisplayFlag::Points))
        for (const auto& point : points)
            if (point->IsInRegion(region))
                inside.push_back(point.get());
    for (DisplayFeature* feature : GetShownFeatures())
        if (feature->IsInsideRegion(region))
            inside.push_back(feature);
    std::ranges::for_each(inside, &DisplayObject::ToggleSelected);
    emit Changed();
    return !inside.empty();
}

void DisplayList::SelectAll()
{
    // Clears kinds that aren't shown as well. It also makes the loops below number everything anew
    // in list order, since SetState leaves an already selected object's number alone.
    ClearStateAll(OverlayState::Selected);
    // Marks without an object point stay unselected, like fiducial marks.
    if (Shows(DisplayFlag::Points))
        for (const auto& point : points)
            point->SetState(OverlayState::Selected, point->GetObjectPoint() != nullptr);
    for (DisplayFeature* feature : GetShownFeatures())
        feature->SetState(OverlayState::Selected, true);
    emit Changed();
}

void DisplayList::SetPointState(const ObjectPoint& point, OverlayState state, bool on)
{
    const auto found =
        std::ranges::find(points, &point, [](const auto& shown) { return shown->GetObjectPoint().get(); });
    // Acts on the first overlay with this object point, and signals just for a real change.
    if (found != points.end() && (*found)->SetState(state, on))
        emit Changed();
}

void DisplayList::ClearStateAll(OverlayState state)
{
    // The `|=` calls SetState on every object; a short-circuiting `||` would stop clearing after
    // the first change. Stale features may be treated here because their corners aren't touched.
    bool changed = false;
    for (const auto& point : points)
        changed |= point->SetState(state, false);
    for (DisplayLine& line : lines)
        changed |= line.SetState(state, false);
    for (DisplaySEL& surface : surfaces)
        changed |= surface.SetState(state, false);
    if (changed)
        emit Changed();
}

QRect DisplayList::GetBoundsOfState(OverlayState state) const
{
    // Uniting with a null rectangle gives the other one, so the first match sets the bounds.
    QRect bounds;
    for (const auto& point : points)
        if (point->HasState(state))
            bounds |= point->GetBounds(style);
    return bounds;
}

bool DisplayList::HasSelection()
{
    // A selected point settles the answer without rebuilding the features.
    return std::ranges::any_of(points, &DisplayPoint::IsSelected) || !GetSelectedFeatures().empty();
}

bool DisplayList::HasSelectedMarks() const
{
    // One selected marked point is enough, while fiducial marks alone count from three: two of
    // them give false.
    return GetSelectedModelObjects().size() > 2 || !GetSelectedMarkedPoints().empty();
}

std::vector<std::shared_ptr<PhotoPoint>> DisplayList::GetSelectedModelObjects() const
{
    std::vector<std::shared_ptr<PhotoPoint>> selected;
    for (const DisplayPoint* point : InOrderOfSelection(points))
        if (auto mark = point->GetModelObject())
            selected.push_back(std::move(mark));
    return selected;
}

std::vector<std::shared_ptr<MarkedPoint>> DisplayList::GetSelectedMarkedPoints() const
{
    std::vector<std::shared_ptr<MarkedPoint>> selected;
    // Filters the ordered list, so the order of selection is kept.
    for (const auto& object : GetSelectedModelObjects())
        if (auto mark = std::dynamic_pointer_cast<MarkedPoint>(object))
            selected.push_back(std::move(mark));
    return selected;
}

std::vector<std::shared_ptr<Feature>> DisplayList::GetSelectedFeatures()
{
    UpdateFeatures();
    std::vector<std::shared_ptr<Feature>> selected;
    // Each kind is sorted by itself: a line with number 9 still comes before a surface with number
    // 2.
    const auto append = [&selected](const auto& displays) {
        for (const DisplayFeature* display : InOrderOfSelection(displays))
            if (auto feature = display->GetFeature())
                selected.push_back(std::move(feature));
    };
    append(lines);
    append(surfaces);
    return selected;
}

} // namespace quintor
