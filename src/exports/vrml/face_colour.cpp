/*
 * Reduces the part of a photograph under a triangle to one colour. AverageFaceColour picks a tally
 * type, and SampleTriangle feeds it the pixels that Covers accepts, row by row within a box cut to
 * the image. MeanColour averages the components directly; ColourHistogram goes through HLS, fills
 * bins and converts the fullest one back. Both tallies divide by a count, so Result needs at least
 * one Add before it, which SampleTriangle sees to with its fallback pixel.
 */
#include "exports/vrml/face_colour.h"

#include "core/progress.h"
#include "imaging/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quintor {

namespace {

FaceColour ColourOf(QRgb pixel)
{
    return {qRed(pixel) / 256.0, qGreen(pixel) / 256.0, qBlue(pixel) / 256.0};
}

/// Each from 0 to 1.
struct Hls {
    double hue = 0.0;
    double lightness = 0.0;
    double saturation = 0.0;
};

// This and its inverse are Fishkin's hexcone conversions (Graphics Gems).
Hls RGBToHLS(const FaceColour& colour)
{
    // The colour (0.5, 0.25, 0) has delta 0.5 and lightness 0.25. Red is the maximum and green is
    // not the minimum, so the hue is (1 - 0.5) / 6 = 0.083, and the saturation is 0.5 / 0.5 = 1.
    const auto [r, g, b] = colour;
    const auto [min, max] = std::minmax({r, g, b});
    const double lightness = (max + min) / 2.0;
    const double delta = max - min;
    // A grey has no hue, and the divisions by delta below would be by zero.
    if (delta <= 0.0)
        return {.lightness = lightness};

    const double rc = (max - r) / delta;
    const double gc = (max - g) / delta;
    const double bc = (max - b) / delta;
    double sixths = 0.0;
    if (r == max)
        sixths = g == min ? 5.0 + bc : 1.0 - gc;
    else if (g == max)
        sixths = b == min ? 1.0 + rc : 3.0 - bc;
    else
        sixths = r == min ? 3.0 + gc : 5.0 - rc;
    return {sixths / 6.0, lightness, delta / (lightness <= 0.5 ? max + min : 2.0 - max - min)};
}

FaceColour HLSToRGB(const Hls& colour)
{
    const auto [hue, l, s] = colour;
    const double v = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    if (v <= 0.0)
        return {};

    const double m = 2.0 * l - v;
    // Hue 1 is the same red as hue 0. RGBToHLS returns 1 for a red with equal green and blue, and
    // without this the default case would turn it into magenta.
    const double sixths = hue >= 1.0 ? 0.0 : hue * 6.0;
    const int sextant = static_cast<int>(sixths);
    const double rise = (v - m) * (sixths - sextant);
    switch (sextant) {
    case 0: return {v, m + rise, m};
    case 1: return {v - rise, v, m};
    case 2: return {m, v, m + rise};
    case 3: return {m, v - rise, v};
    case 4: return {m + rise, m, v};
    default: return {v, m, v - rise};
    }
}

class MeanColour {
public:
    void Add(const FaceColour& colour)
    {
        sum += {colour.red, colour.green, colour.blue};
        ++count;
    }

    FaceColour Result() const { return {sum.x() / count, sum.y() / count, sum.z() / count}; }

private:
    Point3DDouble sum;
    double count = 0.0;
};

/// Of bins that end equally full, the one that got there first wins.
class ColourHistogram {
public:
    void Add(const FaceColour& colour)
    {
        const Hls hls = RGBToHLS(colour);
        // Saturation picks the row and hue the column of a 64 by 64 table: 0.5 and 0.25 are cut to
        // levels 31 and 15, which gives bin 31 * 64 + 15 = 1999. A value of 1 lands in level 63,
        // so the last index is 4095.
        const int index = static_cast<int>(hls.saturation * lastLevel) * levels + static_cast<int>(hls.hue * lastLevel);
        Bin& bin = bins[index];
        ++bin.count;
        bin.lightnessSum += hls.lightness;
        if (bin.count > bins[bestBin].count)
            bestBin = index;
    }

    FaceColour Result() const
    {
        const auto [saturationLevel, hueLevel] = std::div(bestBin, levels);
        return HLSToRGB({.hue = hueLevel / lastLevel,
                         .lightness = bins[bestBin].lightnessSum / bins[bestBin].count,
                         .saturation = saturationLevel / lastLevel});
    }

private:
    static constexpr int levels = 64;
    static constexpr double lastLevel = levels - 1;

    struct Bin {
        int count = 0;
        double lightnessSum = 0.0;
    };

    std::vector<Bin> bins = std::vector<Bin>(std::size_t{levels} * levels);
    int bestBin = 0;
};

/// Whether the point lies on the same side of all three edges, or on them, in either winding.
bool Covers(const std::array<Point2DDouble, 3>& corners, const Point2DDouble& point)
{
    bool left = false;
    bool right = false;
    for (std::size_t i = 0; i < 3; ++i) {
        const Point2DDouble edge = corners[(i + 1) % 3] - corners[i];
        const Point2DDouble offset = point - corners[i];
        // The sign of the cross product tells the side. With corners (0, 0), (4, 0) and (0, 4),
        // the point (1, 1) gives 4, 8 and 4 and is covered; (3, 3) gives 12, -8 and 12 and is not.
        const double side = edge.x() * offset.y() - edge.y() * offset.x();
        left = left || side < 0.0;
        right = right || side > 0.0;
    }
    return !(left && right);
}

QPoint NearestPixel(const Image& image, double x, double y)
{
    // Clamped before the cast, which would be undefined for a value beyond the range of int.
    return {static_cast<int>(std::clamp(x, 0.0, image.GetSize().width() - 1.0)),
            static_cast<int>(std::clamp(y, 0.0, image.GetSize().height() - 1.0))};
}

template <class Tally>
FaceColour SampleTriangle(const Image& image, std::array<Point2DDouble, 3> corners)
{
    constexpr int rowsPerStep = 5;

    const Point2DDouble centre = (corners[0] + corners[1] + corners[2]) / 3.0;
    for (Point2DDouble& corner : corners)
        corner = {std::trunc(corner.x()), std::trunc(corner.y())};
    const auto [minX, maxX] = std::minmax({corners[0].x(), corners[1].x(), corners[2].x()});
    const auto [minY, maxY] = std::minmax({corners[0].y(), corners[1].y(), corners[2].y()});
    // Covers still tests against the uncut corners, so a triangle beside the image leaves a box on
    // its border but no covered pixel.
    const QRect box(NearestPixel(image, minX, minY), NearestPixel(image, maxX, maxY));

    Tally tally;
    bool coversAny = false;
    Progress progress("Color", 0, (box.bottom() - box.top()) / rowsPerStep);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const std::vector<QRgb> row = image.GetRow(y);
        for (int x = box.left(); x <= box.right(); ++x) {
            if (Covers(corners, Point2DDouble(x, y))) {
                tally.Add(ColourOf(row[x]));
                coversAny = true;
            }
        }
        if ((y - box.top()) % rowsPerStep == 0)
            progress.Step((y - box.top()) / rowsPerStep);
    }

    if (!coversAny) {
        const QPoint pixel = NearestPixel(image, centre.x(), centre.y());
        tally.Add(ColourOf(image.GetRow(pixel.y())[pixel.x()]));
    }
    return tally.Result();
}

} // namespace

FaceColour AverageFaceColour(const Image& image, const std::array<Point2DDouble, 3>& corners, ColourSampling sampling)
{
    return sampling == ColourSampling::Average ? SampleTriangle<MeanColour>(image, corners)
                                               : SampleTriangle<ColourHistogram>(image, corners);
}

} // namespace quintor
