/*
 * Keeps a drawable scene in step with a camera layout. Build sets the scale of the render list
 * first and then adds the shape, the station symbols and the restriction entries, because sizes
 * and positions are worked out from that scale. Rebuild repeats this against the current layout
 * but carries over symbols, marks and flags. Model objects are held by weak pointers, so lookups
 * lock them and compare addresses. The selection of stations is kept twice, as the highlight of
 * the symbol and as a list in order of selection, and the methods that change one must change the
 * other.
 */
#include "planning/store/layout_render_store.h"

#include "core/check.h"
#include "core/preferences.h"
#include "core/texts/planning_window_texts.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/layout/world_object.h"
#include "model/plg/plg_file.h"
#include "numerics/extents.h"
#include "planning/store/selection_iterator.h"
#include "render/scene/render_list.h"
#include "render/scene/scene_mapping.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace quintor {
namespace {

// Applied to the box of the shape only where no station can give the scene its size.
constexpr double framingFactor = 3.0;

// A preference that is zero, negative, infinite or NaN gives way to the standard size. It is read
// for each new symbol, so a changed preference does not resize the symbols already in the table.
double StationSymbolSize()
{
    constexpr double standardSize = 4.0;
    const double size = gPreferences.ReadDouble("StationSymbolSize", standardSize);
    return size > 0.0 && std::isfinite(size) ? size : standardSize;
}

/// Whole degrees, towards zero, as the symbols are turned.
int TwistDegrees(const CameraStation& station)
{
    const double twist = station.GetTwist();
    // The remainder is taken before the cast, so that a large twist fits an int, and it keeps its
    // sign: 725.9 gives 5 and -370.9 gives -10.
    return std::isfinite(twist) ? static_cast<int>(std::fmod(std::trunc(twist), 360.0)) : 0;
}

Extents ShapeExtents(const CameraLayout& layout)
{
    return layout.GetShapeExtents();
}

} // namespace

LayoutRenderStore::LayoutRenderStore(const std::shared_ptr<const CameraLayout>& layout)
{
    cameraLayout = layout;
    // A virtual call from a constructor does not reach a derived class, so this builds with the
    // ShowsStation and SceneExtents of this class. A derived scene uses the default constructor
    // and calls Build itself.
    Build();
}

LayoutRenderStore::~LayoutRenderStore() = default;

Extents LayoutRenderStore::SceneExtents(const CameraLayout& layout) const
{
    if (!layout.GetStations().IsEmpty())
        return layout.GetExtents();
    Extents extents = ShapeExtents(layout);
    extents *= framingFactor;
    return extents;
}

void LayoutRenderStore::Build()
{
    const auto layout = cameraLayout.lock();
    QUINTOR_CHECK(layout);
    // Must come before any object is added: AddWorldObject sizes the shape by the scale in force
    // at that moment.
    GetRenderList().SetLayoutScale(SceneExtents(*layout));
    if (const auto& worldObjectOfLayout = layout->GetWorldObject())
        AddWorldObject(worldObjectOfLayout);
    for (const auto& station : layout->GetStations().Elements())
        if (ShowsStation(*station))
            AddStation(station);
    for (const auto& plane : layout->GetRestrictions().Elements())
        AddRestriction(plane);
}

// Read at the first station that needs a symbol, so a scene without symbols never opens the file.
// If reading throws, the pointer stays null and the next call tries again.
const ThreeDShape& LayoutRenderStore::CameraSymbol()
{
    if (!cameraSymbol)
        cameraSymbol = ReadPlgShape(texts::cameraSymbolFile.pattern);
    return *cameraSymbol;
}

void LayoutRenderStore::AddStation(const std::shared_ptr<CameraStation>& station)
{
    QUINTOR_CHECK(station);
    // One symbol for each station: adding a station again changes nothing, not even its pose,
    // which is the work of UpdateStation.
    if (FindEntry(*station))
        return;
    auto symbol = std::make_unique<ThreeDShapeRenderObject>(CameraSymbol(), StationSymbolSize());
    GetRenderList().AddObjectAtPose(*symbol, station->GetPosition().values(), station->GetDirectionVector());
    // The twist is applied on top of the pose, in the same order as in PlaceSymbol.
    symbol->RotateBy(TwistDegrees(*station));
    stationTable.push_back({std::move(symbol), station});
}

// Without a shape the call does nothing. The pointer is replaced here without taking an earlier
// object out of the render list, which is why Rebuild calls RemoveWorldObject first.
void LayoutRenderStore::AddWorldObject(const std::shared_ptr<WorldObject>& newWorldObject)
{
    if (!newWorldObject || !newWorldObject->HasShape())
        return;
    auto object = std::make_unique<ThreeDShapeRenderObject>(*newWorldObject->GetShape(), GetRenderList().GetScale());
    GetRenderList().AddObjectAt(*object, newWorldObject->GetPosition());
    worldObjectRenderObject = std::move(object);
    worldObject = newWorldObject;
}

void LayoutRenderStore::AddRestriction(const std::shared_ptr<RestrictionPlane>& plane)
{
    QUINTOR_CHECK(plane);
    const bool entered = std::ranges::any_of(
        restrictionTable, [&](const RestrictionEntry& entry) { return entry.plane.lock() == plane; });
    if (!entered)
        restrictionTable.push_back({plane, false});
}

void LayoutRenderStore::PlaceSymbol(ThreeDShapeRenderObject& symbol, const CameraStation& station)
{
    // Only the position is multiplied by the scale; the direction has no place in the scene and
    // needs just the change of axes. At scale 0.5 a station 8 metres along an axis stands at 4.
    const double scale = GetRenderList().GetScale();
    symbol.SetPose(SceneMapping::SwappedYZ(station.GetPosition().values() * scale),
                   SceneMapping::SwappedYZ(station.GetDirectionVector()));
    symbol.RotateBy(TwistDegrees(station));
}

void LayoutRenderStore::UpdateStation(const CameraStation& station)
{
    StationEntry* entry = FindEntry(station);
    if (!entry)
        return;
    PlaceSymbol(*entry->symbol, station);
    // An unselected station leaves the centre point alone, since that belongs to a selected one.
    if (centerPoint && entry->symbol->IsSelected()) {
        centerPoint->SetPosition(station.GetPosition().values());
        centerPoint->SetTarget(station.GetTarget());
    }
}

void LayoutRenderStore::UpdateWorldObject(const WorldObject& changed)
{
    // The caller must know that the scene has a shape object; unlike the station update, this one
    // does not pass over a missing one.
    QUINTOR_CHECK(worldObjectRenderObject && changed.HasShape());
    worldObjectRenderObject->SetShape(*changed.GetShape());
}

void LayoutRenderStore::RemoveWorldObject()
{
    // The object leaves the render list before the reset destroys it.
    if (worldObjectRenderObject && worldObjectRenderObject->GetSegment())
        GetRenderList().RemoveObject(*worldObjectRenderObject);
    worldObjectRenderObject.reset();
    worldObject.reset();
}

// Drops expired entries along the way. It changes only the list, so a caller that keeps the symbol
// has to see to its highlight.
void LayoutRenderStore::Deselect(const CameraStation& station)
{
    std::erase_if(selection, [&](const std::weak_ptr<CameraStation>& selected) {
        const auto held = selected.lock();
        return !held || held.get() == &station;
    });
}

void LayoutRenderStore::RemoveStation(const CameraStation& station)
{
    Deselect(station);
    const auto found = std::ranges::find_if(
        stationTable, [&](const StationEntry& entry) { return entry.station.lock().get() == &station; });
    if (found == stationTable.end())
        return;
    // The symbol has to be out of the render list before erasing the entry destroys it.
    if (found->symbol->GetSegment())
        GetRenderList().RemoveObject(*found->symbol);
    stationTable.erase(found);
}

void LayoutRenderStore::RemoveRestriction(const RestrictionPlane& plane)
{
    std::erase_if(restrictionTable, [&](const RestrictionEntry& entry) { return entry.plane.lock().get() == &plane; });
}

// Reaches only the symbols present now; one added later starts at StationSymbolSize again.
void LayoutRenderStore::ScaleStationSymbols(double factor)
{
    for (auto& entry : stationTable)
        entry.symbol->ScaleVertices(factor);
}

void LayoutRenderStore::DeleteStationObjects()
{
    for (auto& entry : stationTable)
        if (entry.symbol->GetSegment())
            GetRenderList().RemoveObject(*entry.symbol);
    stationTable.clear();
    selection.clear();
}

void LayoutRenderStore::DeleteRestrictionEntries()
{
    restrictionTable.clear();
}

std::vector<Point3DDouble> LayoutRenderStore::GetFramedPoints() const
{
    std::vector<Point3DDouble> points;
    if (const auto layout = cameraLayout.lock()) {
        // An empty box has no corners to give. With a shape and two stations the result has 8 + 2
        // = 10 points.
        if (const Extents shape = layout->GetShapeExtents(); !shape.IsEmpty()) {
            const Point3DDouble& low = shape.GetMinCorner();
            const Point3DDouble& high = shape.GetMaxCorner();
            for (const double x : {low.x(), high.x()})
                for (const double y : {low.y(), high.y()})
                    for (const double z : {low.z(), high.z()})
                        points.emplace_back(x, y, z);
        }
    }
    for (const StationEntry& entry : stationTable)
        if (const auto station = entry.station.lock())
            points.push_back(station->GetPosition().values());
    return points;
}

bool LayoutRenderStore::FitScaleToLayout()
{
    const auto layout = cameraLayout.lock();
    if (!layout)
        return false;
    const double before = GetRenderList().GetScale();
    GetRenderList().SetLayoutScale(SceneExtents(*layout));
    // An exact comparison is enough: the question is only whether the new scale is the same
    // number, in which case everything already stands where it should.
    if (GetRenderList().GetScale() == before)
        return false;
    // Needed after a change of scale, because the shape is made anew at the new scale and the kept
    // symbols are placed again by UpdateStation.
    Rebuild();
    return true;
}

void LayoutRenderStore::Rebuild()
{
    const auto layout = cameraLayout.lock();
    if (!layout)
        return;
    // The same shape keeps its marked faces: a drag that reshapes it ends with a rebuild.
    const auto& worldObjectOfLayout = layout->GetWorldObject();
    // Has to be read before RemoveWorldObject, which discards the marks with the object. Another
    // shape starts unmarked, since the indices would mean other faces there.
    const std::vector<int> marked = worldObject.lock() == worldObjectOfLayout ? GetMarkedFaces() : std::vector<int>{};
    RemoveWorldObject();
    if (worldObjectOfLayout)
        AddWorldObject(worldObjectOfLayout);
    if (worldObjectRenderObject)
        for (const int face : marked)
            worldObjectRenderObject->TogglePolygonMark(face);

    // Stations still in the layout keep their symbols, and with them their highlights; an owner may have added
    // symbols of stations that the scene does not show by itself, and these stay too.
    std::vector<StationEntry> previous = std::move(stationTable);
    stationTable.clear();
    // The table is refilled in the order of the layout, whatever order it had before.
    for (const auto& station : layout->GetStations().Elements()) {
        const auto kept =
            std::ranges::find_if(previous, [&](const StationEntry& entry) { return entry.station.lock() == station; });
        if (kept != previous.end()) {
            // The entry goes into the table before UpdateStation is called, because that looks the
            // station up there.
            stationTable.push_back(std::move(*kept));
            // Taking out each kept entry leaves in the old list just those whose stations have
            // gone from the layout.
            previous.erase(kept);
            UpdateStation(*station);
        } else if (ShowsStation(*station)) {
            AddStation(station);
        }
    }
    for (auto& gone : previous)
        if (gone.symbol->GetSegment())
            GetRenderList().RemoveObject(*gone.symbol);
    // Runs once the table is complete, since a station stays selected only if FindEntry finds it
    // there.
    std::erase_if(selection, [&](const std::weak_ptr<CameraStation>& selected) {
        const auto held = selected.lock();
        return !held || !FindEntry(*held);
    });

    std::vector<RestrictionEntry> entries;
    for (const auto& plane : layout->GetRestrictions().Elements()) {
        const auto kept = std::ranges::find_if(
            restrictionTable, [&](const RestrictionEntry& entry) { return entry.plane.lock() == plane; });
        // A plane without an earlier entry comes in unselected; the others keep their flag.
        entries.push_back({plane, kept != restrictionTable.end() && kept->selected});
    }
    restrictionTable = std::move(entries);
}

LayoutRenderStore::StationEntry* LayoutRenderStore::FindEntry(const CameraStation& station)
{
    const auto found = std::ranges::find_if(
        stationTable, [&](const StationEntry& entry) { return entry.station.lock().get() == &station; });
    // The pointer leads into the vector, so it must not be held across a change to the table.
    return found == stationTable.end() ? nullptr : &*found;
}

const LayoutRenderStore::StationEntry* LayoutRenderStore::FindEntry(const RenderObject& object) const
{
    if (!object.HasMesh())
        return nullptr;
    const auto found =
        std::ranges::find_if(stationTable, [&](const StationEntry& entry) { return *entry.symbol == object; });
    return found == stationTable.end() ? nullptr : &*found;
}

bool LayoutRenderStore::HasSymbol(const CameraStation& station) const
{
    return std::ranges::any_of(stationTable,
                               [&](const StationEntry& entry) { return entry.station.lock().get() == &station; });
}

std::shared_ptr<CameraStation> LayoutRenderStore::GetStationOf(const RenderObject& object) const
{
    const StationEntry* entry = FindEntry(object);
    return entry ? entry->station.lock() : nullptr;
}

bool LayoutRenderStore::SelectStationObject(const RenderObject& object, bool toggle)
{
    const StationEntry* entry = FindEntry(object);
    const auto station = entry ? entry->station.lock() : nullptr;
    if (!station)
        return false;
    if (toggle)
        entry->symbol->ToggleHighlight();
    else
        entry->symbol->Highlight();
    // The highlight after the change decides, so with toggle a first call selects the station and
    // a second one deselects it.
    if (entry->symbol->IsSelected()) {
        CreateCenterPoint(*station);
        const bool listed = std::ranges::any_of(
            selection, [&](const std::weak_ptr<CameraStation>& selected) { return selected.lock() == station; });
        // A station already listed keeps its place, so the list holds no duplicates and stays in
        // order of first selection.
        if (!listed)
            selection.push_back(station);
    } else {
        Deselect(*station);
    }
    return true;
}

// Unlike SelectStationObject this creates no centre point; a caller that wants one calls
// CreateCenterPoint.
void LayoutRenderStore::SelectStation(const CameraStation& station)
{
    StationEntry* entry = FindEntry(station);
    QUINTOR_CHECK(entry);
    entry->symbol->Highlight();
    const auto held = entry->station.lock();
    const bool listed = std::ranges::any_of(
        selection, [&](const std::weak_ptr<CameraStation>& selected) { return selected.lock() == held; });
    if (!listed)
        selection.push_back(held);
}

void LayoutRenderStore::SelectAllStations()
{
    // Starting from an empty list avoids duplicates and makes the order that of the table.
    selection.clear();
    for (auto& entry : stationTable) {
        entry.symbol->Highlight();
        selection.push_back(entry.station);
    }
}

void LayoutRenderStore::SelectRestriction(const RestrictionPlane& plane)
{
    const auto found = std::ranges::find_if(
        restrictionTable, [&](const RestrictionEntry& entry) { return entry.plane.lock().get() == &plane; });
    QUINTOR_CHECK(found != restrictionTable.end());
    found->selected = true;
}

void LayoutRenderStore::ToggleFaceMarks(const std::vector<std::shared_ptr<PolygonData>>& faces)
{
    const auto held = worldObject.lock();
    if (!worldObjectRenderObject || !held || !held->HasShape())
        return;
    // Null faces are skipped. A face given twice is flipped twice and ends as it began.
    for (const auto& face : faces)
        if (face)
            worldObjectRenderObject->TogglePolygonMark(held->GetShape()->IndexOfFeature(*face));
}

// Faces, stations, planes and the centre point are held separately, so each has its own step here.
void LayoutRenderStore::ClearSelection()
{
    if (worldObjectRenderObject)
        worldObjectRenderObject->Unhighlight();
    DeselectAllStations();
    DeselectAllRestrictions();
    DeleteCenterPoint();
}

void LayoutRenderStore::DeselectAllStations()
{
    for (auto& entry : stationTable)
        entry.symbol->Unhighlight();
    selection.clear();
}

void LayoutRenderStore::DeselectAllRestrictions()
{
    for (auto& entry : restrictionTable)
        entry.selected = false;
}

void LayoutRenderStore::CreateCenterPoint(const CameraStation& station)
{
    // Replaces any earlier centre point, which ends pointers obtained from GetCenterPoint; the new
    // one starts unselected.
    centerPoint = std::make_unique<CenterPoint>(station.GetTarget(), station.GetPosition().values());
}

std::vector<std::shared_ptr<CameraStation>> LayoutRenderStore::GetSelectedStations() const
{
    std::vector<std::shared_ptr<CameraStation>> stations;
    for (const auto& selected : selection)
        if (auto held = selected.lock())
            stations.push_back(std::move(held));
    return stations;
}

std::vector<std::shared_ptr<RestrictionPlane>> LayoutRenderStore::GetSelectedRestrictions() const
{
    std::vector<std::shared_ptr<RestrictionPlane>> planes;
    for (const auto& entry : restrictionTable)
        if (auto plane = entry.plane.lock(); plane && entry.selected)
            planes.push_back(std::move(plane));
    return planes;
}

std::vector<int> LayoutRenderStore::GetMarkedFaces() const
{
    return worldObjectRenderObject ? worldObjectRenderObject->GetMarkedPolygons() : std::vector<int>{};
}

std::vector<RenderObject> LayoutRenderStore::GetSelectedStationObjects() const
{
    std::vector<RenderObject> objects;
    // Goes by the symbols and not by the selection list, so the result is in table order. The view
    // refers to the pointers in the table without copying them.
    for (const auto& symbol : SelectedOf(stationTable | std::views::transform(&StationEntry::symbol)))
        objects.push_back(*symbol);
    return objects;
}

std::optional<BoundingSphere> LayoutRenderStore::GetShapeSphere() const
{
    if (!worldObjectRenderObject || !worldObjectRenderObject->HasMesh())
        return std::nullopt;
    return worldObjectRenderObject->GetMesh()->GetMeshBoundingSphere();
}

CameraStnRenderStore::CameraStnRenderStore(const std::shared_ptr<CameraStation>& station,
                                           const std::shared_ptr<const CameraLayout>& layout)
    : cameraStation(station)
{
    cameraLayout = layout;
    // The station is already set by the initialiser list, as it must be: Build asks ShowsStation
    // and SceneExtents, which both depend on it.
    Build();
}

// The box starts as the origin alone and grows by the station and the corners of the shape. A
// station at (10, 0, 2) and a shape from (-1, -1, 0) to (1, 1, 3) give a box from (-1, -1, 0) to
// (10, 1, 3).
Extents CameraStnRenderStore::SceneExtents(const CameraLayout& layout) const
{
    const auto station = cameraStation.lock();
    if (layout.GetStations().IsEmpty() || !station) {
        Extents extents = ShapeExtents(layout);
        extents *= framingFactor;
        return extents;
    }
    // The shape too: a station at or near the origin would otherwise give the scene no size.
    Extents extents(Point3DDouble{0.0, 0.0, 0.0});
    extents.AddPoint(station->GetPosition().values());
    const Extents shape = ShapeExtents(layout);
    if (!shape.IsEmpty()) {
        extents.AddPoint(shape.GetMinCorner());
        extents.AddPoint(shape.GetMaxCorner());
    }
    return extents;
}

bool CameraStnRenderStore::ShowsStation(const CameraStation& station) const
{
    // A null or expired station yields a null pointer, which equals the address of no station, so
    // none is shown.
    return cameraStation.lock().get() == &station;
}

} // namespace quintor
