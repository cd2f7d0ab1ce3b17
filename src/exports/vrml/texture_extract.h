#pragma once

#include "imaging/image.h"
#include "numerics/points.h"

#include <array>
#include <optional>

namespace quintor {

class Photograph;

/// Cuts the picture of one triangular surface out of a photograph and rectifies it.
///
/// A grid of texels is laid over the surface's plane, with its rows along the longest edge and the opposite corner at
/// the top. Each texel within about four texels of the triangle is projected into the photograph, lens distortion
/// included; the others are mid grey. What the photograph does not show is grey too, or black with bilinear sampling.
class TextureExtract {
public:
    using Triangle = std::array<Point3DDouble, 3>;

    static constexpr int maxWidth = 8192;

    /// The corners are in object space. A width above `maxWidth` is lowered to it. Nothing when the triangle is too
    /// thin to fill two rows of texels.
    static std::optional<TextureExtract> SetUpTriangleMapping(const Triangle& corners, int width);

    /// `pixels` is the whole picture of the photograph. Nothing when the photograph is not oriented.
    /// Runs a progress stage.
    std::optional<Image> Extract(const Photograph& photo, const Image& pixels, bool bilinear) const;

    /// The (s, t) of the corners as they were given, from 0 to 1, with t counted from the top row.
    std::array<Point2DDouble, 3> GetTextureCoordinates() const;

private:
    TextureExtract() = default;

    // The plane frame: its unit is the longest edge, which runs from (0, 0) to (1, 0), with the triangle at negative y.
    Point3DDouble origin;
    Point3DDouble xAxis;
    Point3DDouble yAxis;
    std::array<Point2DDouble, 3> vertices;

    int texWidth = 0;
    int texHeight = 0;
    Point2DDouble minCorner; ///< Of the grid, margin included.
    double texelWidth = 0.0;
    double texelHeight = 0.0;
};

/// The k of the longest edge, which runs from corner k to corner (k + 1) % 3; the first of equal ones.
std::size_t LongestEdge(const TextureExtract::Triangle& corners);

} // namespace quintor
