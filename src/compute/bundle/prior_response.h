#pragma once

// Which stations and points the a-priori deviations place, rather than the marks.
//
// Every unknown has a prior, so the normal equations have a solution even in a direction that no mark fixes: there the
// solution merely repeats the approximations, and looks converged all the same. Such a direction shows in how the
// solution follows its priors. Move the priors by p and the solution moves by R p, R = N⁻¹ W, with N the normal
// matrix and W the weights of the priors (the points eliminated as in the adjustment, point_equations.h). In a
// direction that only the priors fix, R is 1: the solution follows them all the way. In one that the marks fix, R is
// W / (W + A), with A what the marks tell: it measures how heavy the priors are, not whether the marks fix the
// direction, and tight honest deviations, such as those of surveyed stations, would read as if the priors placed them.
//
// So the test is made with priors of fixed weight in place of the project's (reference_priors.h): those of the default
// deviations of a project of the network's size, scaled down by `referenceWeightScale`, the cameras and the control
// points keeping their own. R is then that scale times W / A in a direction that the marks fix, whatever the user
// set, and still 1 in one that they leave free. It costs one more reduction of the points and one factorisation, as
// much as an iteration.
//
// The test draws a few random moves of these priors, seeded and the same on every build (numerics/portable_normal.h),
// each prior by a normal variable of its own deviation: the stations' angles and positions, and the points but the
// control points. It solves for each, and solves again with the answer as the move: R² p, in which every direction
// that the marks fix has shrunk to its square, while one that only the priors fix has kept all of it. It then removes
// one similarity of the whole from the answer, and finds for each station and point the remaining response as the
// root mean square over the draws, against that of its moves: positions in their deviations, a camera's turn as the
// small rotation of its frame, against the rotation that the moves of its angles make. When one of them reaches
// `placingShare` the priors place it, and with it every one above `sizeableShare`.
//
// Why the station as a whole, not one unknown at a time: a defect can be spread over many unknowns, such as the free
// scale between two blocks of photographs that a pair or a single photograph ties together. No single unknown is then
// near its prior alone, but the stations of the loose block follow the moves of the priors together. A station that
// carries a part of such a defect follows by about |g| / sqrt(3) of its moves, where g is its share of the defect's
// direction, which is spread over the stations of the loose block: 0.03 to 0.6 in the projects measured.
//
// Why turns as rotations: at phi of 90 degrees omega and kappa turn about one axis, so that the marks tell only their
// sum and the priors decide how it is split. That split turns nothing, and the rotation of the frame does not see it,
// where the share of the priors in the variance of omega and of kappa reaches a half.
//
// Why a similarity, and which: a free network may follow its priors by one shift, turn and scale of the whole, which is
// no defect. But a least-squares fit to all stations and points would be a compromise between the blocks of a hinged
// network, which leaves a share of the defect on every station. The similarity removed is the one that keeps the most
// stations, and then points, within the threshold: sought from the fit to all, and from the fits to each of a few
// stations and the points that it shows, each fitted again to what it keeps, so that the part that the marks tie
// together stands and the rest is named. A part of fewer than three stations does not count, since one similarity can
// follow the moves of one or two stations whatever the marks say. Control points take part in the fit with the weight
// of their priors, so that in a network that they place the similarity stays where they hold it.
//
// The thresholds: in the test suite's sound projects (the fountain, weak rings of three and four rays a point, a ring
// with one photograph on five points, cameras that look along the X axis, self-calibration, station deviations from a
// thousandth to a hundred times the defaults), and in the fountain with any one photograph thinned to five, six or
// seven points that others fix, the largest share of any station or point is below 1e-7; in the hinged ones the largest
// is 0.29 to 0.79, and every station of the loose block reads above `sizeableShare`. So the priors place something when
// a share reaches `placingShare`, and then every station and point above `sizeableShare` is named with it, since the
// stations of a loose block next to its hinge follow less.
//
// Also: fixed unknowns are neither moved nor judged, and neither are the cameras, which the settings may hold on
// purpose; control points are not judged, since holding them is what their priors are for. The per-unknown share that
// this test replaces saw nothing that it does not: an unknown that only its prior places follows its moves fully.

#include "compute/bundle/network.h"

#include <vector>

namespace quintor {

/// The responses, beyond a similarity, at which the priors place a station or point, and above which one is named with
/// it; see above.
inline constexpr double placingShare = 0.1;
inline constexpr double sizeableShare = 0.01;

struct PriorResponse {
    /// The numbers of the photographs whose stations the priors place, and the ids of the points, but control points.
    /// Both are empty unless some share reaches `placingShare`.
    std::vector<int> stations;
    std::vector<int> points;
    double largestShare = 0.0; ///< The largest remaining response of any station or point.
};

/// At the network's current values, after its iterations. Throws UserTerminatedException for the user's stop, and
/// MathException where even the reference priors leave a direction free.
PriorResponse RespondToPriors(const Network& network);
/// The same, given the network as WithReferencePriors (reference_priors.h) makes it of the pass's.
PriorResponse RespondToReferencePriors(Network reference);

} // namespace quintor
