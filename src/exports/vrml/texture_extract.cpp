/*
 * Resamples a triangle of a photograph into a flat texture. SetUpTriangleMapping lays the triangle
 * in a plane whose unit is its longest edge, with that edge on y = 0 and the apex at negative y,
 * and fits a texel grid around it. Extract walks the grid, turns each texel into an object point
 * and asks PhotoProjection for its pixel. GetTextureCoordinates relies on the same grid, so the
 * two must change together.
 */
#include "exports/vrml/texture_extract.h"

#include "core/progress.h"
#include "exports/vrml/photo_projection.h"
#include "model/transforms/affine_3_point.h"
#include "model/transforms/triangle_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quintor {

namespace {

/// In texels. It keeps the grey out of the face when a viewer filters the texture.
constexpr double margin = 4.0;

constexpr QRgb midGrey = qRgb(128, 128, 128);

/// A triangle with each edge moved outwards.
class WidenedTriangle {
public:
    WidenedTriangle(const std::array<Point2DDouble, 3>& vertices, double distance)
    {
        for (std::size_t k = 0; k < 3; ++k) {
            const Point2DDouble along = vertices[(k + 1) % 3] - vertices[k];
            Point2DDouble inward = Point2DDouble(-along.y(), along.x()) / along.length();
            // Turned towards the third vertex, so that either winding works.
            if (inward.dot(vertices[(k + 2) % 3] - vertices[k]) < 0.0)
                inward = -inward;
            // The normal has unit length, so lowering the offset moves the edge outwards by
            // exactly the distance.
            edges[k] = {inward, inward.dot(vertices[k]) - distance};
        }
    }

    bool Contains(const Point2DDouble& point) const
    {
        return std::ranges::all_of(edges, [&](const Edge& edge) { return edge.inward.dot(point) >= edge.offset; });
    }

private:
    struct Edge {
        Point2DDouble inward;
        double offset = 0.0;
    };

    std::array<Edge, 3> edges;
};

QRgb SamplePhotograph(const Image& pixels, const std::optional<Point2DDouble>& position, bool bilinear)
{
    if (!position)
        return bilinear ? qRgb(0, 0, 0) : midGrey;
    // Image coordinates put a pixel's centre at the halves; the bilinear sampler puts it at the whole numbers.
    const double shift = bilinear ? 0.5 : 0.0;
    return pixels.SamplePixel(position->x() - shift, position->y() - shift, bilinear).value_or(midGrey);
}

} // namespace

// Edge k runs from corner k to corner (k + 1) % 3, and the first of equally long edges wins.
std::size_t LongestEdge(const TextureExtract::Triangle& corners)
{
    const std::array lengths{Distance(corners[0], corners[1]), Distance(corners[1], corners[2]),
                             Distance(corners[2], corners[0])};
    return std::ranges::max_element(lengths) - lengths.begin();
}

std::optional<TextureExtract> TextureExtract::SetUpTriangleMapping(const Triangle& corners, int width)
{
    const std::size_t k = LongestEdge(corners);
    const Point3DDouble& first = corners[k];
    const Point3DDouble& second = corners[(k + 1) % 3];
    const Point3DDouble& apex = corners[(k + 2) % 3];
    const auto frame = TriangleFrame(first, second, apex);
    if (!frame || (Affine3Point::AreCollinear(first, second, apex) && Affine3Point::AreCollinear(second, first, apex)))
        return std::nullopt;

    TextureExtract mapping;
    const double unit = Distance(first, second);
    mapping.origin = first;
    mapping.xAxis = frame->row(1) * unit;
    // Negated because image rows run downwards while the frame's y points towards the apex.
    mapping.yAxis = frame->row(2) * -unit;
    for (std::size_t i = 0; i < 3; ++i) {
        const Point3DDouble inFrame = *frame * (corners[i] - first) / unit;
        mapping.vertices[i] = {inFrame.x(), -inFrame.y()};
    }

    // The apex lies over the longest edge, so the triangle is exactly 1 wide.
    const double height = -mapping.vertices[(k + 2) % 3].y();
    mapping.texWidth = std::min(width, maxWidth);
    // A longest edge of 4 m with the apex 2 m above it has height 0.5, so a width of 200 gives 100
    // rows.
    mapping.texHeight = static_cast<int>(std::lround(mapping.texWidth * height));
    // GetTextureCoordinates divides by one less than each size, so a single row cannot be mapped;
    // the width has to be at least 2 as well.
    if (mapping.texHeight <= 1)
        return std::nullopt;

    // The border is fitted in by enlarging the texels, not the texture: at 200 by 100 it is 0.02
    // on each side, and the texel width grows from 0.005 to 1.04 / 200 = 0.0052.
    const Point2DDouble border(margin / mapping.texWidth, margin * height / mapping.texHeight);
    mapping.minCorner = Point2DDouble(0.0, -height) - border;
    mapping.texelWidth = (1.0 + 2.0 * border.x()) / mapping.texWidth;
    mapping.texelHeight = (height + 2.0 * border.y()) / mapping.texHeight;
    return mapping;
}

std::optional<Image> TextureExtract::Extract(const Photograph& photo, const Image& pixels, bool bilinear) const
{
    auto projection = PhotoProjection::Of(photo);
    if (!projection)
        return std::nullopt;

    const WidenedTriangle covered(vertices, margin * texelWidth);
    Image texture(texWidth, texHeight, pixels.IsGreyScale());
    std::vector<QRgb> row(texWidth);
    Progress progress("Remap", 0, texHeight - 1);
    for (int i = 0; i < texHeight; ++i) {
        const double y = minCorner.y() + i * texelHeight;
        const Point3DDouble rowOrigin = origin + yAxis * y;
        for (int j = 0; j < texWidth; ++j) {
            const double x = minCorner.x() + j * texelWidth;
            row[j] = covered.Contains({x, y})
                         ? SamplePhotograph(pixels, projection->Project(rowOrigin + xAxis * x), bilinear)
                         : midGrey;
        }
        texture.PutRow(i, row);
        progress.Step(i);
    }
    return texture;
}

std::array<Point2DDouble, 3> TextureExtract::GetTextureCoordinates() const
{
    std::array<Point2DDouble, 3> coordinates;
    std::ranges::transform(vertices, coordinates.begin(), [&](const Point2DDouble& vertex) {
        const Point2DDouble offset = vertex - minCorner;
        // Texel 0 maps to 0 and the last one to 1. In a texture of 200 by 100, the corner at the
        // origin lies 0.02 / 0.0052 = 3.85 texels in, so s is 3.85 / 199 = 0.019.
        return Point2DDouble(offset.x() / texelWidth / (texWidth - 1), offset.y() / texelHeight / (texHeight - 1));
    });
    return coordinates;
}

} // namespace quintor
