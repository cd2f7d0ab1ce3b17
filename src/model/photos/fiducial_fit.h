#pragma once

// Fitting the frame of a film camera's fiducials to the pixels of a scanned photograph.

#include "numerics/points.h"

#include <optional>
#include <span>

namespace quintor {

/// An affine map of the plane: (xRow . p, yRow . p) + shift.
struct PlaneMap {
    Point2DDouble xRow;
    Point2DDouble yRow;
    Point2DDouble shift;

    Point2DDouble operator()(const Point2DDouble& p) const { return Point2DDouble(xRow.dot(p), yRow.dot(p)) + shift; }
};

/// Between pixels and the millimetres of the fiducials' frame.
struct FiducialFit {
    PlaneMap imageToFrame;
    PlaneMap frameToImage;
};

struct FiducialSighting {
    Point2DDouble image;   ///< Pixels.
    Point2DDouble nominal; ///< Millimetres.
};

/// The turn, scale and shift that carry both marks exactly onto their fiducials. Nothing when either pair coincides.
std::optional<FiducialFit> FitTwoFiducials(const FiducialSighting& first, const FiducialSighting& second);

/// The six-parameter map of least squares. Nothing for fewer than three sightings, or marks or fiducials in one line.
std::optional<FiducialFit> FitFiducialsLeastSquares(std::span<const FiducialSighting> sightings);

} // namespace quintor
