#include "raster/pipeline/renderer.h"

#include "raster/pipeline/clipping.h"
#include "raster/pipeline/shading.h"
#include "raster/pipeline/view_projection.h"
#include "raster/scene/render_mesh_list.h"

#include <algorithm>

namespace quintor {
namespace {

/// Deeper than any point can lie.
constexpr std::int64_t backgroundDepth = std::int64_t{1} << 40;

/// The polygons of one frame between gathering and output.
class Frame {
public:
    Frame(const RenderView& view, const PixelBox& clipBox) : projection(view, clipBox), clip(clipBox) {}

    void Gather(const RenderMeshList& meshes);
    void Deliver(PolygonSink& sink) const;

private:
    struct PolygonRecord {
        /// Its points are a run of `pixels`.
        std::size_t firstPixel;
        std::size_t pixelCount;
        ScreenPolygon polygon;
    };

    /// A run of `records` that takes one place in the order: one polygon, or a mesh that is sorted as one.
    struct SortEntry {
        std::int64_t depth;
        std::size_t firstRecord;
        std::size_t recordCount;
    };

    void RenderMeshObject(RenderMesh& mesh);
    bool ChooseRepresentation(RenderMesh& mesh, std::int64_t centreDepth) const;
    void ProcessPolygon(RenderMesh& mesh, int index);
    std::int64_t DepthOfCorners(const MeshSortFlags& flags) const;
    void KeepOutline();

    ViewProjection projection;
    PixelBox clip;
    std::vector<Pixel> pixels;
    std::vector<PolygonRecord> records;
    std::vector<SortEntry> order;

    // Working space, kept so that a polygon costs no allocation.
    std::vector<CameraPoint> vertices;
    /// Of the polygons of one mesh; none for those that are not drawn.
    std::vector<std::optional<std::int64_t>> depths;
    std::vector<CameraPoint> corners;
    std::vector<CameraPoint> cornerScratch;
    std::vector<ScreenPoint> outline;
    std::vector<ScreenPoint> outlineScratch;
};

void Frame::Gather(const RenderMeshList& meshes)
{
    records.reserve(meshes.size());
    order.reserve(meshes.size());
    for (const auto& mesh : meshes) {
        if (projection.MeshVisibility(*mesh) == Visibility::PotentiallyVisible)
            RenderMeshObject(*mesh);
    }
    std::ranges::stable_sort(order, std::greater{}, &SortEntry::depth);
}

void Frame::RenderMeshObject(RenderMesh& mesh)
{
    const std::int64_t centreDepth = projection.DepthOf(mesh.GetMeshBoundingSphere().centre);
    if (!ChooseRepresentation(mesh, centreDepth))
        return;
    mesh.PlaceCurrentRep();
    const RenderMeshRep& rep = mesh.GetCurrentRep();
    vertices.clear();
    for (const RenderVertex& vertex : rep.vertices)
        vertices.push_back(projection.ToCamera(vertex.world));
    depths.assign(rep.polygons.size(), std::nullopt);

    const std::size_t first = records.size();
    for (int index = 0; index < std::ssize(rep.polygons); ++index)
        ProcessPolygon(mesh, index);

    if (mesh.sortFlags.sortedAsOne) {
        std::ranges::stable_sort(std::span(records).subspan(first), std::greater{},
                                 [](const PolygonRecord& record) { return record.polygon.depth; });
        order.push_back(
            {centreDepth + (mesh.sortFlags.background ? backgroundDepth : 0), first, records.size() - first});
        return;
    }
    for (std::size_t record = first; record < records.size(); ++record)
        order.push_back({records[record].polygon.depth, record, 1});
}

bool Frame::ChooseRepresentation(RenderMesh& mesh, std::int64_t centreDepth) const
{
    const bool veryNear = centreDepth < projection.GetView().hither;
    return mesh.SelectMeshRep(veryNear ? INT64_MAX
                                       : projection.LengthToPixels(mesh.GetMeshBoundingSphere().radius, centreDepth));
}

void Frame::ProcessPolygon(RenderMesh& mesh, int index)
{
    const RenderMeshRep& rep = mesh.GetCurrentRep();
    const RenderPolygon& polygon = rep.polygons[index];
    if (polygon.points.empty())
        return;
    const RenderPoint& firstCorner = rep.vertices[polygon.points.front()].world;
    const Chain chain = polygon.points.size() >= 3 ? Chain::Closed : Chain::Open;
    if (chain == Chain::Closed && !projection.FacesEye(polygon.worldNormal, firstCorner))
        return;

    corners.clear();
    for (const int vertex : polygon.points)
        corners.push_back(vertices[vertex]);
    // There is no clipping at the far end: a polygon is either wholly beyond it or drawn.
    if (std::ranges::all_of(corners, [this](const CameraPoint& corner) { return corner.z > projection.GetYonDepth(); }))
        return;
    ClipToHither(corners, chain, projection.GetHitherDepth(), cornerScratch);

    outline.clear();
    for (const CameraPoint& corner : corners)
        outline.push_back(projection.ToScreen(corner));
    ClipToBox(outline, chain, clip, outlineScratch);
    if (outline.empty())
        return;

    const Lighting& lighting = projection.GetView().lighting;
    const int light = PolygonLight(polygon.worldNormal, firstCorner, lighting);
    const ColourWord shaded = ShadeSurfaceColour(polygon.colour, light, lighting);
    const std::optional<std::int64_t> backingDepth = polygon.backing ? depths[*polygon.backing] : std::nullopt;
    const std::int64_t depth = backingDepth.value_or(DepthOfCorners(mesh.sortFlags));
    depths[index] = depth;
    records.push_back({pixels.size(), outline.size(), {{}, shaded, polygon.colour, depth, &mesh, index}});
    KeepOutline();
}

std::int64_t Frame::DepthOfCorners(const MeshSortFlags& flags) const
{
    std::int64_t sum = 0;
    std::int64_t farthest = INT64_MIN;
    for (const CameraPoint& corner : corners) {
        sum += corner.z;
        farthest = std::max(farthest, corner.z);
    }
    return (flags.averageDepth ? sum / std::ssize(corners) : farthest) + (flags.background ? backgroundDepth : 0);
}

void Frame::KeepOutline()
{
    const RenderView& view = projection.GetView();
    if (view.mirrorHorizontally != view.mirrorVertically)
        std::ranges::reverse(outline); // keeps the winding
    for (const ScreenPoint& point : outline)
        pixels.push_back({Saturated(RoundShift(point.x, 2)), Saturated(RoundShift(point.y, 2))});
}

void Frame::Deliver(PolygonSink& sink) const
{
    sink.BeginFrame();
    for (const SortEntry& entry : order) {
        for (const PolygonRecord& record : std::span(records).subspan(entry.firstRecord, entry.recordCount)) {
            ScreenPolygon polygon = record.polygon;
            polygon.points = std::span(pixels).subspan(record.firstPixel, record.pixelCount);
            sink.DrawRendererPolygon(polygon);
        }
    }
    sink.EndFrame();
}

} // namespace

void DrawMeshList(const RenderView& view, const RenderMeshList& meshes, PolygonSink& sink)
{
    DrawMeshList(view, meshes, sink, view.window);
}

void DrawMeshList(const RenderView& view, const RenderMeshList& meshes, PolygonSink& sink, const PixelBox& clip)
{
    if (meshes.empty())
        return;
    Frame frame(view, clip);
    if (!clip.IsEmpty())
        frame.Gather(meshes);
    frame.Deliver(sink);
}

} // namespace quintor
