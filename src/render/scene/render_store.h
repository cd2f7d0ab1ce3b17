#pragma once

#include "render/scene/render_list.h"

#include <optional>

namespace quintor {

/// The scene of one model, which any number of view points may draw. It does not watch the model: its owner does.
class RenderStore {
public:
    virtual ~RenderStore() = default;

    /// A rebuild may replace the list, so ask again each time.
    RenderList& GetRenderList() { return *renderList; }
    const RenderList& GetRenderList() const { return *renderList; }

    /// Brings the whole scene up to date with the model.
    virtual void Rebuild() = 0;
    /// The sphere around the shape that the scene is about, if it has one. A station's view fits its depth range to it.
    virtual std::optional<BoundingSphere> GetShapeSphere() const { return std::nullopt; }

protected:
    /// Starts an empty scene of scale 1. The objects of the previous one are then in no list.
    void ResetRenderList() { renderList = std::make_unique<RenderList>(); }

private:
    std::unique_ptr<RenderList> renderList = std::make_unique<RenderList>();
};

} // namespace quintor
