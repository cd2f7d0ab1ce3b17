#pragma once

// Which stations and points the a-priori deviations place, rather than the marks.
//
// Every unknown has a prior, so the normal equations have a solution even in a direction that no mark fixes: there the
// solution merely repeats the approximations, and looks converged all the same. Such a direction shows in how the
// solution follows its priors. Move the priors by p and the solution moves by R p, R = N⁻¹ W, with N the normal
// matrix and W the weights of the priors (the points eliminated as in the adjustment, point_equations.h). In a
// direction that the marks fix, R is W / (W + what the marks tell), a few thousandths at most with deviations of a
// good part of the object's size; in one that only the priors fix, R is 1: the solution follows them all the way.
//
// So the test draws a few random moves of the priors, seeded, each prior by a normal variable of its own deviation:
// the stations' angles and positions, and the points but the control points. It solves for each with the factor of
// the last iteration, and solves again with the answer as the move: R² p, in which every direction that the marks fix
// has shrunk to its square, while one that only the priors fix has kept all of it. It then removes one similarity of
// the whole from the answer, and finds for each station and point the remaining response as the root mean square over
// the draws, against that of its moves: positions in their deviations, a camera's turn as the small rotation of its
// frame, against the rotation that the moves of its angles make. When one of them reaches `placingShare` the priors
// place it, and with it every one above `sizeableShare`.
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
// The thresholds: in the test suite's sound projects, the fountain, weak rings of three rays a point, cameras that look
// along the X axis and self-calibration, the largest share of any station or point is 0.002 (a camera calibrated with
// loose deviations) and mostly below 0.0005; in the hinged ones the largest is 0.3 to 1.7. A photograph that stands by
// resection on a few points that lie close together is weak, not loose: of the fountain with one photograph thinned to
// five points picked at random, 88 ways, the largest share is 0.028 and the next 0.005, and that station ends 6 cm from
// the surveyed one, where the rough one was 0.5 m off. So the priors place something when a share reaches
// `placingShare`, three times above that and below the hinges; and then every station and point above `sizeableShare`
// is named with it, since the stations of a loose block next to its hinge follow less, 0.028 at the least measured.
// 0.01 lies five times above the sound projects' largest.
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

} // namespace quintor
