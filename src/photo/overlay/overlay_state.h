#pragma once

#include <QFlags>

namespace quintor {

/// Why a mark or a feature stands out in a photo window.
enum class OverlayState {
    Selected = 2,
    /// A point that the scale or the rotation is being defined with, or that is being audited.
    Scale = 4,
    /// In the reference window the point to be marked next; in the other window the points that both have already.
    Reference = 8,
};

/// What a photo window draws over its photograph. What is not drawn cannot be hit or selected.
enum class DisplayFlag { Points = 1, Lines = 2, Surfaces = 4, PointIds = 8, PrefixedLabels = 16, Residuals = 32 };
using DisplayFlags = QFlags<DisplayFlag>;

struct OverlayOptions {
    DisplayFlags flags{DisplayFlag::Points, DisplayFlag::Lines, DisplayFlag::Surfaces};
    /// How many times longer than they are the residuals are drawn.
    int residualMagnification = 1;
};

} // namespace quintor
