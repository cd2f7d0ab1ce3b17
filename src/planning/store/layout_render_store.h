#pragma once

#include "planning/store/center_point.h"
#include "render/scene/render_store.h"
#include "render/scene/shape_render_objects.h"

#include <memory>
#include <optional>
#include <vector>

namespace quintor {

class CameraLayout;
class CameraStation;
class Extents;
class PolygonData;
class RestrictionPlane;
class WorldObject;

/// The 3D scene of a camera layout that all layout views of one window draw and pick in: the shape placed in the
/// layout, a camera symbol for each station, an entry for each restriction plane (drawn over the scene by the layout
/// overlays), and the selection of the views: stations, planes, marked faces and the centre point of the selected
/// station.
///
/// It does not watch the model: the window that owns it hears of the layout's changes and calls the operations below.
/// The symbol of a station is the shape "camera.plg" at "StationSymbolSize" renderer units for each of its units, so
/// that it has one size whatever the layout's scale. Model objects are not kept alive.
class LayoutRenderStore : public RenderStore {
public:
    /// An empty scene, to which its owner adds objects itself.
    LayoutRenderStore() = default;
    /// Builds the scene of the layout. A layout without a shape, or a failure to read the camera symbol, throws and
    /// leaves nothing behind.
    explicit LayoutRenderStore(const std::shared_ptr<const CameraLayout>& layout);
    ~LayoutRenderStore() override;

    /// Brings the shape, the stations and the planes in step with the layout. Stations and planes that are still in
    /// it keep their symbols, highlights and selection flags, and the same shape keeps its marked faces.
    void Rebuild() override;
    /// Sets the scale afresh from the layout as it is now and rebuilds at it, keeping the selection, so that a station
    /// moved far from the shape since the scene was built gets a symbol in proportion to the layout again. Answers
    /// whether the scale changed.
    bool FitScaleToLayout();

    void AddStation(const std::shared_ptr<CameraStation>& station);
    void AddWorldObject(const std::shared_ptr<WorldObject>& worldObject);
    void AddRestriction(const std::shared_ptr<RestrictionPlane>& plane);
    /// Moves and turns the station's symbol to the station's pose; moves the centre point with a selected one.
    void UpdateStation(const CameraStation& station);
    /// Takes the vertices of the world object's shape as it is now, keeping the face marks.
    void UpdateWorldObject(const WorldObject& worldObject);
    /// Also deselects it. Without a symbol only the selection changes.
    void RemoveStation(const CameraStation& station);
    void RemoveRestriction(const RestrictionPlane& plane);
    void ScaleStationSymbols(double factor);
    void DeleteStationObjects();
    void DeleteRestrictionEntries();

    // Selection.

    /// When the object is a station's symbol: flips its highlight with `toggle`, else highlights it, and selects or
    /// deselects the station to match; a selected station gets the centre point. False for any other object.
    bool SelectStationObject(const RenderObject& object, bool toggle);
    /// The station must have a symbol.
    void SelectStation(const CameraStation& station);
    void SelectAllStations();
    /// The plane must have an entry.
    void SelectRestriction(const RestrictionPlane& plane);
    /// Flips the marks of the shape's faces.
    void ToggleFaceMarks(const std::vector<std::shared_ptr<PolygonData>>& faces);
    /// No station, plane or face selected, and no centre point.
    void ClearSelection();
    void DeselectAllStations();
    void DeselectAllRestrictions();
    void CreateCenterPoint(const CameraStation& station);
    void DeleteCenterPoint() { centerPoint.reset(); }
    bool IsCenterPointSelected() const { return centerPoint && centerPoint->IsSelected(); }

    // Queries.

    /// In the order of selection; stations that have left the model are skipped.
    std::vector<std::shared_ptr<CameraStation>> GetSelectedStations() const;
    bool HasSelectedStations() const { return !selection.empty(); }
    std::vector<std::shared_ptr<RestrictionPlane>> GetSelectedRestrictions() const;
    /// The indices of the shape's marked faces.
    std::vector<int> GetMarkedFaces() const;
    std::vector<RenderObject> GetSelectedStationObjects() const;
    /// The station of a symbol, or null.
    std::shared_ptr<CameraStation> GetStationOf(const RenderObject& object) const;
    bool HasSymbol(const CameraStation& station) const;
    std::shared_ptr<WorldObject> GetWorldObject() const { return worldObject.lock(); }
    const ThreeDShapeRenderObject* GetWorldObjectRenderObject() const { return worldObjectRenderObject.get(); }
    CenterPoint* GetCenterPoint() const { return centerPoint.get(); }

    /// One restriction plane and whether it is selected.
    struct RestrictionEntry {
        std::weak_ptr<RestrictionPlane> plane;
        bool selected = false;
    };
    /// In the order in which the planes were entered.
    std::vector<RestrictionEntry>& GetRestrictionTable() { return restrictionTable; }
    const std::vector<RestrictionEntry>& GetRestrictionTable() const { return restrictionTable; }

    bool HasStations() const { return !stationTable.empty(); }
    /// Whether the scene gives the station a symbol of its own accord.
    virtual bool ShowsStation(const CameraStation& /*station*/) const { return true; }
    std::optional<BoundingSphere> GetShapeSphere() const override;
    /// What a fitted view must show, in model space: the corners of the shape's box and the position of every station
    /// that has a symbol. Unlike the drawing, these points are known however far a station stands from the shape.
    std::vector<Point3DDouble> GetFramedPoints() const;
    /// Null once the layout has gone.
    std::shared_ptr<const CameraLayout> GetCameraLayout() const { return cameraLayout.lock(); }

protected:
    /// Sets the scale from the layout and adds all that it shows.
    virtual void Build();
    /// The box that gives the scene its scale: the layout with its stations, or three times the shape.
    virtual Extents SceneExtents(const CameraLayout& layout) const;
    std::weak_ptr<const CameraLayout> cameraLayout;

private:
    struct StationEntry {
        std::unique_ptr<ThreeDShapeRenderObject> symbol;
        std::weak_ptr<CameraStation> station;
    };

    StationEntry* FindEntry(const CameraStation& station);
    const StationEntry* FindEntry(const RenderObject& object) const;
    void PlaceSymbol(ThreeDShapeRenderObject& symbol, const CameraStation& station);
    /// Read once for each scene.
    const ThreeDShape& CameraSymbol();
    void RemoveWorldObject();
    void Deselect(const CameraStation& station);

    std::vector<StationEntry> stationTable;
    std::unique_ptr<ThreeDShapeRenderObject> worldObjectRenderObject;
    std::weak_ptr<WorldObject> worldObject;
    std::vector<RestrictionEntry> restrictionTable;
    std::vector<std::weak_ptr<CameraStation>> selection;
    std::unique_ptr<CenterPoint> centerPoint;
    std::shared_ptr<const ThreeDShape> cameraSymbol;
};

/// The scene of a layout in which one station has a symbol: that of a photograph's station in the manual-orientation
/// window, or of the printed station. Its box spans the origin and that station.
class CameraStnRenderStore : public LayoutRenderStore {
public:
    /// The station may be null: then no station has a symbol.
    CameraStnRenderStore(const std::shared_ptr<CameraStation>& station,
                         const std::shared_ptr<const CameraLayout>& layout);

    const std::shared_ptr<CameraStation> GetCameraStation() const { return cameraStation.lock(); }

    bool ShowsStation(const CameraStation& station) const override;

protected:
    Extents SceneExtents(const CameraLayout& layout) const override;

private:
    std::weak_ptr<CameraStation> cameraStation;
};

} // namespace quintor
