#include "raster/pipeline/renderer.h"

#include "raster/pipeline/clipping.h"
#include "raster/pipeline/shading.h"
#include "raster/pipeline/view_projection.h"
#include "raster/scene/render_mesh_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace quintor {
namespace {

/// Deeper than any point can lie.
constexpr std::int64_t backgroundDepth = std::int64_t{1} << 40;

/// The place in the order, greater for what is drawn earlier: farther first and, of equal depths, a line that lies on
/// a surface after the rest.
std::int64_t PlaceOf(std::int64_t depth, bool onFace)
{
    return 2 * depth + (onFace ? 0 : 1);
}

std::uint64_t Mixed(std::uint64_t value)
{
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

/// Of where a point lies. Mixed, so that a sum of two says little about the points.
std::uint64_t HashOf(const RenderPoint& point)
{
    return Mixed(static_cast<std::uint64_t>(point.x) * 0x9E3779B97F4A7C15ULL +
                 static_cast<std::uint64_t>(point.y) * 0xC2B2AE3D27D4EB4FULL +
                 static_cast<std::uint64_t>(point.z) * 0x165667B19E3779F9ULL);
}

/// Of a segment between two points, in either direction. Only segments of the same sort unit meet: those of one mesh
/// that is sorted as one, or those of meshes that are not.
std::uint64_t SegmentHash(std::uint64_t from, std::uint64_t to, const RenderMesh* unit)
{
    return Mixed(from + to + reinterpret_cast<std::uintptr_t>(unit));
}

/// The depth of the nearest surface along each line, the lines known by their hashes. A table of its own, as a frame
/// may look up the sides of tens of thousands of surfaces.
class NearestFaces {
public:
    explicit NearestFaces(std::size_t lineCount) : slots(std::bit_ceil(2 * lineCount + 2)) {}

    void AddLine(std::uint64_t hash)
    {
        Slot& slot = Find(hash);
        slot.hash = hash;
        slot.used = true;
    }

    /// Does nothing for a side along which no line runs.
    void AddSide(std::uint64_t hash, std::int64_t depth)
    {
        if (Slot& slot = Find(hash); slot.used)
            slot.depth = std::min(slot.depth, depth);
    }

    /// Of a line that has been added; none when no surface borders it.
    std::optional<std::int64_t> NearestTo(std::uint64_t hash)
    {
        const std::int64_t depth = Find(hash).depth;
        return depth != INT64_MAX ? std::optional(depth) : std::nullopt;
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::int64_t depth = INT64_MAX;
        bool used = false;
    };

    /// The hashes are well mixed, so that their low bits can be the place.
    Slot& Find(std::uint64_t hash)
    {
        const std::size_t mask = slots.size() - 1;
        std::size_t index = hash & mask;
        while (slots[index].used && slots[index].hash != hash)
            index = (index + 1) & mask;
        return slots[index];
    }

    std::vector<Slot> slots;
};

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

    /// A run of `records` that takes one place in the order: one polygon, or a mesh that is sorted as one.
    struct SortEntry {
        std::int64_t place;
        std::size_t firstRecord;
        std::size_t recordCount;
    };

    struct Block {
        std::size_t firstRecord;
        std::size_t recordCount;
    };

    /// The segments between a surface's corners and those that lines join meet by the hashes of their ends. That two
    /// different ones share a hash is too unlikely to matter, and would only change the order of one line.
    struct DrawnSide {
        std::uint64_t hash;
        std::int64_t depth;
    };

    struct DrawnLine {
        std::uint64_t hash;
        std::size_t record;
        /// Its entry in `order`; none in a block.
        std::optional<std::size_t> entry;
    };

    void RenderMeshObject(RenderMesh& mesh);
    bool ChooseRepresentation(RenderMesh& mesh, std::int64_t centreDepth) const;
    void ProcessPolygon(RenderMesh& mesh, int index);
    /// Clips `corners` and projects them into `outline`; false when nothing is left to draw.
    bool ProjectCorners(Chain chain);
    /// Of a surface that has just been kept from this pixel on, and that clipping left whole when so told.
    void AddOutlineSides(RenderMesh& mesh, int index, std::size_t firstPixel, bool whole);
    void NoteSegments(const RenderMesh& mesh, const RenderPolygon& polygon, std::int64_t depth);
    std::int64_t DepthOfCorners(const MeshSortFlags& flags) const;
    void KeepOutline();
    void NoteSides(const RenderMesh& mesh, const RenderPolygon& polygon, std::int64_t depth);
    void NoteEarlierSides();
    void LiftLinesOntoFaces();
    void Order();

    ViewProjection projection;
    PixelBox clip;
    std::vector<Pixel> pixels;
    std::vector<PolygonRecord> records;
    std::vector<SortEntry> order;
    /// The meshes that are sorted as one.
    std::vector<Block> blocks;
    /// The sides of surfaces are noted only from the first mesh with lines on, and so from this record on.
    std::optional<std::size_t> firstNotedRecord;
    std::vector<DrawnSide> sides;
    std::vector<DrawnLine> lines;

    // Working space, kept so that a polygon costs no allocation.
    std::vector<CameraPoint> vertices;
    /// Of the polygons of one mesh; none for those that are not drawn.
    std::vector<std::optional<std::int64_t>> depths;
    std::vector<CameraPoint> corners;
    std::vector<CameraPoint> cornerScratch;
    std::vector<ScreenPoint> outline;
    std::vector<ScreenPoint> outlineScratch;
    /// The last ProjectCorners cut something off.
    bool clipped = false;
};

void Frame::Gather(const RenderMeshList& meshes)
{
    records.reserve(meshes.size());
    order.reserve(meshes.size());
    for (const auto& mesh : meshes) {
        if (projection.MeshVisibility(*mesh) == Visibility::PotentiallyVisible)
            RenderMeshObject(*mesh);
    }
    if (!lines.empty()) {
        NoteEarlierSides();
        LiftLinesOntoFaces();
    }
    Order();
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
    if (!firstNotedRecord && mesh.HasLines())
        firstNotedRecord = records.size();

    const std::size_t first = records.size();
    const std::size_t firstLine = lines.size();
    for (int index = 0; index < std::ssize(rep.polygons); ++index)
        ProcessPolygon(mesh, index);

    if (mesh.sortFlags.sortedAsOne) {
        const std::int64_t depth = centreDepth + (mesh.sortFlags.background ? backgroundDepth : 0);
        order.push_back({PlaceOf(depth, false), first, records.size() - first});
        blocks.push_back({first, records.size() - first});
        return;
    }
    for (DrawnLine& line : std::span(lines).subspan(firstLine))
        line.entry = order.size() + (line.record - first);
    for (std::size_t record = first; record < records.size(); ++record)
        order.push_back({PlaceOf(records[record].polygon.depth, false), record, 1});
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
    if (!ProjectCorners(chain))
        return;

    const bool outlined = chain == Chain::Closed && IsHighlighted(polygon.colour);
    // Its sides are lines, and so the sides of the surfaces along them count from here on.
    if (outlined && !firstNotedRecord)
        firstNotedRecord = records.size();
    const Lighting& lighting = projection.GetView().lighting;
    const int light = PolygonLight(polygon.worldNormal, firstCorner, lighting);
    const ColourWord shaded = ShadeSurfaceColour(polygon.colour, light, lighting);
    const std::optional<std::int64_t> backingDepth = polygon.backing ? depths[*polygon.backing] : std::nullopt;
    const std::int64_t depth = backingDepth.value_or(DepthOfCorners(mesh.sortFlags));
    depths[index] = depth;
    NoteSegments(mesh, polygon, depth);
    const std::size_t firstPixel = pixels.size();
    const bool whole = !clipped;
    records.push_back({firstPixel, outline.size(), {{}, shaded, polygon.colour, depth, &mesh, index}});
    KeepOutline();
    if (outlined)
        AddOutlineSides(mesh, index, firstPixel, whole);
}

bool Frame::ProjectCorners(Chain chain)
{
    // There is no clipping at the far end: a polygon is either wholly beyond it or drawn.
    if (std::ranges::all_of(corners, [this](const CameraPoint& corner) { return corner.z > projection.GetYonDepth(); }))
        return false;
    const std::int64_t hither = projection.GetHitherDepth();
    clipped = std::ranges::any_of(corners, [hither](const CameraPoint& corner) { return corner.z < hither; });
    ClipToHither(corners, chain, hither, cornerScratch);
    outline.clear();
    for (const CameraPoint& corner : corners)
        outline.push_back(projection.ToScreen(corner));
    const auto outside = [this](const ScreenPoint& point) {
        return point.x < clip.left * subUnits || point.x > clip.right * subUnits || point.y < clip.top * subUnits ||
               point.y > clip.bottom * subUnits;
    };
    clipped = clipped || std::ranges::any_of(outline, outside);
    ClipToBox(outline, chain, clip, outlineScratch);
    return !outline.empty();
}

void Frame::AddOutlineSides(RenderMesh& mesh, int index, std::size_t firstPixel, bool whole)
{
    const RenderPolygon& polygon = mesh.GetCurrentRep().polygons[index];
    const std::vector<RenderVertex>& ends = mesh.GetCurrentRep().vertices;
    const RenderMesh* unit = mesh.sortFlags.sortedAsOne ? &mesh : nullptr;
    const std::size_t count = polygon.points.size();
    const RenderView& view = projection.GetView();
    const bool reversed = view.mirrorHorizontally != view.mirrorVertically;
    const auto pixelOf = [&](std::size_t corner) {
        return pixels[firstPixel + (reversed ? count - 1 - corner : corner)];
    };
    for (std::size_t corner = 0; corner < count; ++corner) {
        const std::size_t next = (corner + 1) % count;
        const int from = polygon.points[corner];
        const int to = polygon.points[next];
        corners.assign({vertices[from], vertices[to]});
        const std::size_t sidePixel = pixels.size();
        if (whole) {
            // The surface's own pixels, as no clipping cut it.
            const std::array<Pixel, 2> sidePixels{pixelOf(corner), pixelOf(next)};
            pixels.insert(pixels.end(), sidePixels.begin(), sidePixels.end());
        } else if (ProjectCorners(Chain::Open) && outline.size() == 2) {
            KeepOutline();
        } else {
            // What clipping leaves of a side may be nothing, or a single point, which is no line.
            continue;
        }
        const std::int64_t depth = DepthOfCorners(mesh.sortFlags);
        lines.push_back({SegmentHash(HashOf(ends[from].world), HashOf(ends[to].world), unit), records.size()});
        records.push_back({sidePixel, 2, {{}, polygon.colour, polygon.colour, depth, &mesh, index, true}});
    }
}

void Frame::NoteSegments(const RenderMesh& mesh, const RenderPolygon& polygon, std::int64_t depth)
{
    if (!firstNotedRecord)
        return;
    if (polygon.points.size() == 2) {
        const std::vector<RenderVertex>& ends = mesh.GetCurrentRep().vertices;
        lines.push_back({SegmentHash(HashOf(ends[polygon.points[0]].world), HashOf(ends[polygon.points[1]].world),
                                     mesh.sortFlags.sortedAsOne ? &mesh : nullptr),
                         records.size()});
    } else {
        NoteSides(mesh, polygon, depth);
    }
}

void Frame::NoteSides(const RenderMesh& mesh, const RenderPolygon& polygon, std::int64_t depth)
{
    const std::vector<int>& points = polygon.points;
    if (points.size() < 3)
        return;
    const RenderMesh* unit = mesh.sortFlags.sortedAsOne ? &mesh : nullptr;
    const std::vector<RenderVertex>& corners = mesh.GetCurrentRep().vertices;
    const std::uint64_t first = HashOf(corners[points.front()].world);
    std::uint64_t from = first;
    for (std::size_t corner = 1; corner <= points.size(); ++corner) {
        const std::uint64_t to = corner < points.size() ? HashOf(corners[points[corner]].world) : first;
        sides.push_back({SegmentHash(from, to, unit), depth});
        from = to;
    }
}

void Frame::NoteEarlierSides()
{
    // Frames without lines do not note sides at all, and these came before the first mesh with lines.
    for (const PolygonRecord& record : std::span(records).first(*firstNotedRecord)) {
        const RenderMesh& mesh = *record.polygon.mesh;
        NoteSides(mesh, mesh.GetCurrentRep().polygons[record.polygon.index], record.polygon.depth);
    }
}

void Frame::LiftLinesOntoFaces()
{
    // By depth alone, a surface whose middle is nearer than its side would be drawn over the line along that side
    // and hide half of its pixels. Such a line goes right after the nearest surface that it borders; surfaces before
    // that one still hide it.
    NearestFaces nearest(lines.size());
    for (const DrawnLine& line : lines)
        nearest.AddLine(line.hash);
    for (const DrawnSide& side : sides)
        nearest.AddSide(side.hash, side.depth);
    for (const DrawnLine& line : lines) {
        const std::optional<std::int64_t> face = nearest.NearestTo(line.hash);
        if (!face)
            continue;
        PolygonRecord& record = records[line.record];
        record.onFace = true;
        record.polygon.depth = std::min(record.polygon.depth, *face);
        if (line.entry)
            order[*line.entry].place = PlaceOf(record.polygon.depth, true);
    }
}

void Frame::Order()
{
    for (const Block& block : blocks) {
        std::ranges::stable_sort(
            std::span(records).subspan(block.firstRecord, block.recordCount), std::greater{},
            [](const PolygonRecord& record) { return PlaceOf(record.polygon.depth, record.onFace); });
    }
    std::ranges::stable_sort(order, std::greater{}, &SortEntry::place);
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
