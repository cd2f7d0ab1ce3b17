#pragma once

#include "numerics/extents.h"
#include "render/scene/project_render_objects.h"
#include "render/scene/render_store.h"

#include <unordered_map>

namespace quintor {

class Project;

/// The scene of a project: its located points, lines and surface elements, centred on the model's box.
///
/// The operations on one point or feature answer whether the scene changed. Adding what is there updates it, and
/// updating what is not there adds it, as it may have become locatable; so notices may arrive in any order. A rebuild
/// reports its progress, and when the user stops it, what was added so far stays.
class ProjectRenderStore : public RenderStore {
public:
    /// Builds the scene. The project is not kept alive; without it the scene is empty.
    explicit ProjectRenderStore(const std::shared_ptr<Project>& project);

    /// These five take full effect at the next Rebuild.
    void SetProject(const std::shared_ptr<Project>& newProject) { project = newProject; }
    /// Null draws the model's own coordinates.
    void SetTransform(std::shared_ptr<const BasicAffine> newTransform) { transform = std::move(newTransform); }
    void SetShowPoints(bool show) { showPoints = show; }
    void SetShowLines(bool show) { showLines = show; }
    void SetShowSurfaces(bool show) { showSurfaces = show; }
    const BasicAffine* GetTransform() const { return transform.get(); }

    void Rebuild() final;
    void Clear();

    /// The model's box when the scene was built, as drawn.
    const Extents& GetExtents() const { return extents; }
    /// Whether a rebuild would choose another scale or centre. It looks at every point.
    bool HasModelBoxChanged() const;
    /// From the scene's origin to its farthest vertex, in renderer units.
    double GetSceneRadius() const;

    bool AddPoint(const std::shared_ptr<ObjectPoint>& point);
    /// Also updates the features of the point.
    bool UpdatePoint(const std::shared_ptr<ObjectPoint>& point);
    bool RemovePoint(const ObjectPoint& point);
    bool AddFeature(const std::shared_ptr<Feature>& feature) { return UpdateFeature(feature); }
    bool UpdateFeature(const std::shared_ptr<Feature>& feature);
    bool RemoveFeature(const Feature& feature);

    bool SetPointState(const ObjectPoint& point, PointState state, bool set);
    void SetPointsState(std::span<const std::shared_ptr<ObjectPoint>> changed, PointState state, bool set);

private:
    template <class Element, class Object>
    using Entries = std::unordered_map<const Element*, Object>;

    template <class Element, class Object>
    bool Show(Entries<Element, Object>& entries, const std::shared_ptr<Element>& element);
    template <class Element, class Object>
    bool Remove(Entries<Element, Object>& entries, const Element& element);
    Extents ComputeExtents() const;
    bool IsShown(const Feature& feature) const;

    std::weak_ptr<Project> project;
    std::shared_ptr<const BasicAffine> transform;
    bool showPoints = true;
    bool showLines = true;
    bool showSurfaces = false;
    SceneColours colours;
    Extents extents;
    Entries<ObjectPoint, ObjectPointRO> points;
    Entries<Feature, ObjectPointFeatureRO> features;
};

} // namespace quintor
