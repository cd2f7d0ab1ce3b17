#include "raster/pipeline/renderer.h"

#include "raster/pipeline/clipping.h"
#include "raster/pipeline/shading.h"
#include "raster/pipeline/view_projection.h"
#include "raster/scene/render_mesh_list.h"

#include <algorithm>
#include <unordered_map>

namespace quintor {
namespace {

/// Deeper than any point can lie.
constexpr std::int64_t backgroundDepth = std::int64_t{1} << 40;

/// A side of a drawn surface, by where its ends lie, in whichever direction. Only the edges of surfaces that are
/// ordered together meet: those of one mesh that is sorted as one, or those of meshes that are not.
struct Edge {
    const RenderMesh* unit;
    RenderPoint from;
    RenderPoint to;

    Edge(const RenderMesh* sortUnit, const RenderPoint& first, const RenderPoint& second) : unit(sortUnit)
    {
        const auto key = [](const RenderPoint& point) { return std::tuple(point.x, point.y, point.z); };
        const bool ordered = key(first) < key(second);
        from = ordered ? first : second;
        to = ordered ? second : first;
    }

    bool operator==(const Edge&) const = default;
};

struct EdgeHash {
    std::size_t operator()(const Edge& edge) const
    {
        auto hash = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(edge.unit));
        for (const Coordinate coordinate : {edge.from.x, edge.from.y, edge.from.z, edge.to.x, edge.to.y, edge.to.z})
            hash = (hash ^ static_cast<std::uint32_t>(coordinate)) * 0x100000001B3ULL;
        return static_cast<std::size_t>(hash ^ (hash >> 32));
    }
};

/// Farther first; of equal depths, a line that lies on a surface after the rest.
bool DrawnEarlier(std::int64_t depth, bool onFace, std::int64_t otherDepth, bool otherOnFace)
{
    return depth != otherDepth ? depth > otherDepth : !onFace && otherOnFace;
}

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
        /// A line along a side of a drawn surface.
        bool onFace = false;
    };

    /// The records that one mesh gave.
    struct MeshRun {
        const RenderMesh* mesh;
        std::int64_t centreDepth;
        std::size_t firstRecord;
        std::size_t recordCount;
    };

    /// A run of `records` that takes one place in the order: one polygon, or a mesh that is sorted as one.
    struct SortEntry {
        std::int64_t depth;
        std::size_t firstRecord;
        std::size_t recordCount;
        bool onFace;
    };

    void RenderMeshObject(RenderMesh& mesh);
    void LiftEdgesOntoFaces();
    void Order();
    bool ChooseRepresentation(RenderMesh& mesh, std::int64_t centreDepth) const;
    void ProcessPolygon(RenderMesh& mesh, int index);
    std::int64_t DepthOfCorners(const MeshSortFlags& flags) const;
    void KeepOutline();

    ViewProjection projection;
    PixelBox clip;
    std::vector<Pixel> pixels;
    std::vector<PolygonRecord> records;
    std::vector<MeshRun> runs;
    std::vector<SortEntry> order;
    int lineCount = 0;
    int surfaceCount = 0;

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
    runs.reserve(meshes.size());
    for (const auto& mesh : meshes) {
        if (projection.MeshVisibility(*mesh) == Visibility::PotentiallyVisible)
            RenderMeshObject(*mesh);
    }
    if (lineCount > 0 && surfaceCount > 0)
        LiftEdgesOntoFaces();
    Order();
}

void Frame::LiftEdgesOntoFaces()
{
    // By depth alone, a surface whose middle is nearer than its side would be drawn over the line along that side
    // and hide half of its pixels. Such a line goes right after the nearest surface that it borders; surfaces before
    // that one still hide it.
    const auto unitOf = [](const RenderMesh& mesh) { return mesh.sortFlags.sortedAsOne ? &mesh : nullptr; };
    std::unordered_map<Edge, std::int64_t, EdgeHash> nearestFace;
    nearestFace.reserve(3 * static_cast<std::size_t>(surfaceCount));
    for (const PolygonRecord& record : records) {
        const RenderMeshRep& rep = record.polygon.mesh->GetCurrentRep();
        const std::vector<int>& corners = rep.polygons[record.polygon.index].points;
        if (corners.size() < 3)
            continue;
        for (std::size_t corner = 0; corner < corners.size(); ++corner) {
            const Edge edge(unitOf(*record.polygon.mesh), rep.vertices[corners[corner]].world,
                            rep.vertices[corners[(corner + 1) % corners.size()]].world);
            const auto [entry, added] = nearestFace.try_emplace(edge, record.polygon.depth);
            entry->second = std::min(entry->second, record.polygon.depth);
        }
    }
    for (PolygonRecord& record : records) {
        const RenderMeshRep& rep = record.polygon.mesh->GetCurrentRep();
        const std::vector<int>& ends = rep.polygons[record.polygon.index].points;
        if (ends.size() != 2)
            continue;
        const auto face = nearestFace.find(
            Edge(unitOf(*record.polygon.mesh), rep.vertices[ends.front()].world, rep.vertices[ends.back()].world));
        if (face != nearestFace.end()) {
            record.polygon.depth = std::min(record.polygon.depth, face->second);
            record.onFace = true;
        }
    }
}

void Frame::Order()
{
    order.reserve(records.size());
    for (const MeshRun& run : runs) {
        if (!run.mesh->sortFlags.sortedAsOne) {
            for (std::size_t record = run.firstRecord; record < run.firstRecord + run.recordCount; ++record)
                order.push_back({records[record].polygon.depth, record, 1, records[record].onFace});
            continue;
        }
        std::ranges::stable_sort(std::span(records).subspan(run.firstRecord, run.recordCount),
                                 [](const PolygonRecord& first, const PolygonRecord& second) {
                                     return DrawnEarlier(first.polygon.depth, first.onFace, second.polygon.depth,
                                                         second.onFace);
                                 });
        order.push_back({run.centreDepth + (run.mesh->sortFlags.background ? backgroundDepth : 0), run.firstRecord,
                         run.recordCount, false});
    }
    std::ranges::stable_sort(order, [](const SortEntry& first, const SortEntry& second) {
        return DrawnEarlier(first.depth, first.onFace, second.depth, second.onFace);
    });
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
    runs.push_back({&mesh, centreDepth, first, records.size() - first});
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
    if (chain == Chain::Closed)
        ++surfaceCount;
    else if (polygon.points.size() == 2)
        ++lineCount;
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
