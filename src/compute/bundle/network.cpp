/*
 * Lays out the unknowns of the photographs and the calibrated camera in the reduced system, names
 * its positions for messages, and rescales object space. Listing and naming rest on the same block
 * sizes and parameter order, so a change to one has to be made in the others. The list counts from
 * 0, while the names take positions from 1.
 */
#include "compute/bundle/network.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <span>

namespace quintor {

double WeightFromVariance(double variance)
{
    // The floor keeps a variance of zero from giving an infinite weight.
    return 1.0 / std::max(variance, 1.0E-50);
}

int Network::PhotoUnknowns() const
{
    // PixelAspect comes last, so its index, 9, is also the number of parameters before it: a block
    // has 6 + 9 = 15 unknowns in self-calibration and 6 otherwise.
    return orientationUnknowns + (calibration == Calibration::Self ? interior::PixelAspect : 0);
}

std::vector<Unknown*> Network::ReducedUnknowns()
{
    // The pointers lead into this network's own members, so they are void once photos reallocates
    // or the network is gone.
    std::vector<Unknown*> unknowns;
    const auto append = [&](std::span<Unknown> block) {
        for (Unknown& unknown : block)
            unknowns.push_back(&unknown);
    };
    for (NetworkPhoto& photo : photos) {
        append(photo.angles);
        append(photo.position);
        append(std::span(photo.camera).first(PhotoUnknowns() - orientationUnknowns));
    }
    append(std::span(calibCamera).first(CalibrationUnknowns()));
    return unknowns;
}

std::string Network::UnknownLabel(int index) const
{
    static constexpr std::array ofPhoto{"om", "ph", "ka", "Xo", "Yo", "Zo", "f ", "xp",
                                        "yp", "xs", "ys", "K1", "K2", "P1", "P2"};
    static constexpr std::array ofCamera{"f", "xp", "yp", "xs", "ys", "K1", "K2", "P1", "P2", "as"};

    // With two photographs of 6 unknowns and a calibrated camera, index 8 is phi of the second
    // block, 13 the camera's focal length, and 23 leaves 11 - 10 = 1, the first multiplier.
    const int behindPhotos = index - PhotoUnknownTotal();
    if (behindPhotos > CalibrationUnknowns())
        return fmt::sprintf("lambda%1d", behindPhotos - CalibrationUnknowns());
    if (behindPhotos > 0)
        return fmt::sprintf("%5s", ofCamera[behindPhotos - 1]);
    return fmt::sprintf("%3d%s", (index - 1) / PhotoUnknowns() + 1, ofPhoto[(index - 1) % PhotoUnknowns()]);
}

std::string Network::DescribeUnknown(int index) const
{
    static constexpr std::array orientation{"omega", "phi", "kappa", "X", "Y", "Z"};
    static constexpr std::array interior{"focal length",
                                         "x of the principal point",
                                         "y of the principal point",
                                         "format width",
                                         "format height",
                                         "K1",
                                         "K2",
                                         "P1",
                                         "P2",
                                         "pixel aspect"};
    const int behindPhotos = index - PhotoUnknownTotal();
    if (behindPhotos > CalibrationUnknowns())
        return fmt::format("multiplier {}", behindPhotos - CalibrationUnknowns());
    if (behindPhotos > 0)
        return fmt::format("{} of the camera", interior[behindPhotos - 1]);
    // In self-calibration index 22 gives 21 % 15 = 6, the focal length, and 21 / 15 = 1, the
    // second photograph held.
    const int inBlock = (index - 1) % PhotoUnknowns();
    return fmt::format("{} of photograph {}",
                       inBlock < orientationUnknowns ? orientation[inBlock] : interior[inBlock - orientationUnknowns],
                       photos[(index - 1) / PhotoUnknowns()].number);
}

void Network::Scale(double factor)
{
    // Value and prior grow together, so residuals keep their proportion. A variance is a squared
    // length: factor 2 turns 0.25 into 1. Angles and cameras stay as they are, since a common
    // scale cancels in U / W and V / W.
    const auto scale = [factor](UnknownTriple& position) {
        for (Unknown& coordinate : position) {
            coordinate.value *= factor;
            coordinate.prior *= factor;
            coordinate.variance *= factor * factor;
        }
    };
    for (NetworkPhoto& photo : photos)
        scale(photo.position);
    for (NetworkPoint& point : points)
        scale(point.position);
}

} // namespace quintor
