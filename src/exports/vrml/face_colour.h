#pragma once

#include "numerics/points.h"

#include <array>

namespace quintor {

class Image;

/// Components from 0 to 1. A byte counts in 256ths, so white is just below 1.
struct FaceColour {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};

enum class ColourSampling {
    Average,  ///< The mean of the pixels.
    Histogram ///< The most frequent hue and saturation at their mean lightness, which ignores windows and signs.
};

/// The colour of a triangle of a photograph. Its corners are cut to whole pixels and its edges count as inside.
/// A triangle that covers no pixel of the image takes the one nearest its centre. Runs a progress stage.
FaceColour AverageFaceColour(const Image& image, const std::array<Point2DDouble, 3>& corners, ColourSampling sampling);

} // namespace quintor
