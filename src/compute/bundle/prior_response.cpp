#include "compute/bundle/prior_response.h"

#include "compute/bundle/point_equations.h"
#include "compute/bundle/reference_priors.h"
#include "core/for_each_step.h"
#include "core/texts/processing_texts.h"
#include "model/cameras/orientation.h"
#include "numerics/portable_normal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace quintor {
namespace {

constexpr int draws = 8;
constexpr std::uint64_t drawSeed = 1;
/// The stations around which a similarity is sought, at most; see FindSimilarities.
constexpr int anchors = 16;
constexpr int refinements = 3;
/// Fewer stations would let one similarity follow the moves of their priors, whatever the marks say.
constexpr int stationsOfAPart = 3;
/// The moves of the priors are answered this often, each answer being the next move; see the header.
constexpr int rounds = 2;

/// One triple for each draw.
using Draws = std::array<Point3DDouble, draws>;

/// The shift, turn and scale of one draw, linearised: a point x from the centre moves by shift + turn × x + scale x,
/// and a camera's frame turns by `turn`.
struct SmallSimilarity {
    Point3DDouble shift;
    Point3DDouble turn;
    double scale = 0.0;

    Point3DDouble MoveOf(const Point3DDouble& x) const { return shift + turn.cross(x) + x * scale; }
};

using Similarities = std::array<SmallSimilarity, draws>;

/// What a station or point was moved by, in its deviations, and how it moved in answer, in object space, after all
/// rounds. `applied` is the move of the current round.
struct Followed {
    Draws moves;
    Draws applied;
    Draws responses;
};

struct StationFollowed {
    Followed position;
    Draws angleMoves; ///< Radians, and so are the next two.
    Draws anglesApplied;
    Draws angleResponses;
    Draws turns;                  ///< The small rotations of the camera's frame in answer.
    double turnMoveSquares = 0.0; ///< The sum of the squares of the rotations that the moves of its angles make.
};

double Deviation(const Unknown& unknown)
{
    return 1.0 / std::sqrt(unknown.Weight());
}

Point3DDouble Deviations(const UnknownTriple& triple)
{
    return {Deviation(triple[0]), Deviation(triple[1]), Deviation(triple[2])};
}

/// With a camera frame turned by M, the small rotation r of object space for which M (I - [r]x) is the frame after a
/// change of the angles; column k for angle k. A turn of object space by r turns every frame by that same r.
Matrix3 TurnByAngle(const UnknownTriple& angles)
{
    constexpr double step = 1e-5;
    const Point3DDouble at = ValuesOf(angles);
    const Matrix3 inverse = RotationFromAngles(at).transposed();
    std::array<Point3DDouble, 3> columns;
    for (int k = 0; k < 3; ++k) {
        Point3DDouble change;
        change.element(k + 1) = step;
        const Matrix3 slope = (RotationFromAngles(at + change) - RotationFromAngles(at - change)) * (-0.5 / step);
        const Matrix3 a = inverse * slope; // [r]x
        columns[k] = Point3DDouble(a.element(3, 2) - a.element(2, 3), a.element(1, 3) - a.element(3, 1),
                                   a.element(2, 1) - a.element(1, 2)) *
                     0.5;
    }
    return Matrix3(columns[0], columns[1], columns[2]).transposed();
}

/// A station or a point, as the fit of the similarities and the judgement see it.
struct Term {
    Point3DDouble x;          ///< Its position, from the centre.
    Point3DDouble fitWeights; ///< Of its coordinates in the fit; zero for one that takes no part.
    Point3DDouble judged;     ///< 1 for each coordinate whose response is judged, else 0.
    Point3DDouble deviations;
    const Followed* position;
    const StationFollowed* station; ///< Null for a point.
    int number;                     ///< Of the photograph, or the point's id.

    bool IsJudged() const { return judged != Point3DDouble(); }

    /// The root mean square of the remaining responses over that of the moves, both in deviations, and for a station
    /// the same of the turns of its frame, whichever is larger.
    double Share(const Similarities& similarities) const
    {
        double responses = 0.0;
        double moves = 0.0;
        for (int d = 0; d < draws; ++d) {
            const Point3DDouble rest = (position->responses[d] - similarities[d].MoveOf(x)).scaledBy(judged);
            const Point3DDouble inDeviations(rest.x() / deviations.x(), rest.y() / deviations.y(),
                                             rest.z() / deviations.z());
            responses += inDeviations.dot(inDeviations);
            const Point3DDouble move = position->moves[d].scaledBy(judged);
            moves += move.dot(move);
        }
        double share = moves > 0.0 ? std::sqrt(responses / moves) : 0.0;
        if (station && station->turnMoveSquares > 0.0) {
            double turns = 0.0;
            for (int d = 0; d < draws; ++d) {
                const Point3DDouble rest = station->turns[d] - similarities[d].turn;
                turns += rest.dot(rest);
            }
            share = std::max(share, std::sqrt(turns / station->turnMoveSquares));
        }
        return share;
    }
};

/// Least squares of the responses of each draw over the chosen terms. Nothing when they cannot tell the seven
/// parameters apart.
std::optional<Similarities> FitSimilarities(const std::vector<Term>& terms, const std::vector<char>& chosen)
{
    SymMatrixDouble normals(7);
    std::array<std::vector<double>, draws> sides;
    for (std::vector<double>& side : sides)
        side.assign(7, 0.0);
    for (std::size_t t = 0; t < terms.size(); ++t) {
        if (!chosen[t])
            continue;
        const Point3DDouble& x = terms[t].x;
        const std::array<std::array<double, 7>, 3> rows{{{1, 0, 0, 0, x.z(), -x.y(), x.x()},
                                                         {0, 1, 0, -x.z(), 0, x.x(), x.y()},
                                                         {0, 0, 1, x.y(), -x.x(), 0, x.z()}}};
        for (int axis = 0; axis < 3; ++axis) {
            const double weight = terms[t].fitWeights.element(axis + 1);
            const std::array<double, 7>& row = rows[axis];
            for (int i = 0; i < 7; ++i) {
                for (int j = i; j < 7; ++j)
                    normals.element(i + 1, j + 1) += weight * row[i] * row[j];
                for (int d = 0; d < draws; ++d)
                    sides[d][i] += weight * row[i] * terms[t].position->responses[d].element(axis + 1);
            }
        }
    }
    try {
        const SymmetricFactor factor(std::move(normals), 0);
        Similarities similarities;
        for (int d = 0; d < draws; ++d) {
            const std::vector<double> p = factor.Solve(std::move(sides[d]));
            similarities[d] = {{p[0], p[1], p[2]}, {p[3], p[4], p[5]}, p[6]};
        }
        return similarities;
    } catch (const SingularMatrixException&) {
        return std::nullopt;
    }
}

/// The stations count before the points: the part of the network that keeps the most photographs stands.
struct Consensus {
    Similarities similarities;
    std::vector<double> shares;
    std::pair<int, int> kept; ///< The judged stations and points whose share is not sizeable.
};

/// Fits the chosen terms, then again those of the judged terms that the fit keeps within the threshold, and the terms
/// that are not judged but take part in the fit.
std::optional<Consensus> Refine(const std::vector<Term>& terms, std::vector<char> chosen)
{
    std::optional<Consensus> found;
    for (int round = 0; round < refinements; ++round) {
        const std::optional<Similarities> fit = FitSimilarities(terms, chosen);
        if (!fit)
            return found;
        Consensus next{*fit, std::vector<double>(terms.size(), 0.0), {}};
        for (std::size_t t = 0; t < terms.size(); ++t) {
            if (!terms[t].IsJudged())
                continue;
            next.shares[t] = terms[t].Share(*fit);
            chosen[t] = next.shares[t] <= sizeableShare;
            (terms[t].station ? next.kept.first : next.kept.second) += chosen[t];
        }
        const bool settled = found && found->kept == next.kept;
        found = std::move(next);
        if (settled || found->kept == std::pair(0, 0))
            break;
    }
    return found;
}

/// The random moves of the priors and what they do to the solution.
class PriorMoves {
public:
    PriorMoves(const Network& network, const ScaledFactor& factor)
        : network(network), factor(factor), stations(network.photos.size()), points(network.points.size())
    {}

    PriorResponse Find();

private:
    void Draw();
    std::array<std::vector<double>, draws> RightHandSides() const;
    void Answer();
    void Solve();
    std::vector<Term> Terms() const;
    Consensus FindSimilarities(const std::vector<Term>& terms) const;

    /// The change of the right-hand side of the point's own equations by a move of its prior: -P p.
    Point3DDouble OwnRhsOfMove(const NetworkPoint& point, const Point3DDouble& move) const;
    bool IsMoved(const NetworkPoint& point) const { return !point.control && !network.freeNetwork; }

    const Network& network;
    const ScaledFactor& factor;
    std::vector<StationFollowed> stations;
    std::vector<Followed> points;
};

void PriorMoves::Draw()
{
    PortableNormal normal(drawSeed);
    const auto triple = [&] {
        // In this order on every build, which the arguments of a constructor would not be.
        const double x = normal();
        const double y = normal();
        const double z = normal();
        return Point3DDouble(x, y, z);
    };
    const auto keepFree = [](Point3DDouble move, const UnknownTriple& unknowns) {
        for (int axis = 0; axis < 3; ++axis)
            if (unknowns[axis].fixed)
                move.element(axis + 1) = 0.0;
        return move;
    };
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const NetworkPhoto& photo = network.photos[k];
        StationFollowed& station = stations[k];
        for (int d = 0; d < draws; ++d) {
            station.angleMoves[d] = keepFree(triple(), photo.angles).scaledBy(Deviations(photo.angles));
            station.anglesApplied[d] = station.angleMoves[d];
            station.position.moves[d] = keepFree(triple(), photo.position);
            station.position.applied[d] = station.position.moves[d].scaledBy(Deviations(photo.position));
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (int d = 0; d < draws; ++d) {
            points[i].moves[d] = keepFree(triple(), network.points[i].position);
            points[i].applied[d] = points[i].moves[d].scaledBy(Deviations(network.points[i].position));
        }
    }
}

Point3DDouble PriorMoves::OwnRhsOfMove(const NetworkPoint& point, const Point3DDouble& move) const
{
    if (!IsMoved(point))
        return {};
    const UnknownTriple& position = point.position;
    return move.scaledBy(
        {-network.PointWeight(position[0]), -network.PointWeight(position[1]), -network.PointWeight(position[2])});
}

/// With W the weight of a prior and p its move, the reduced right-hand side changes by -W p, and by E T P p for the
/// points, which are eliminated.
std::array<std::vector<double>, draws> PriorMoves::RightHandSides() const
{
    std::array<std::vector<double>, draws> sides;
    for (std::vector<double>& side : sides)
        side.assign(network.ReducedSize(), 0.0);

    const int size = network.PhotoUnknowns();
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const NetworkPhoto& photo = network.photos[k];
        for (int d = 0; d < draws; ++d) {
            double* const block = &sides[d][k * size];
            for (int axis = 0; axis < 3; ++axis) {
                block[axis] -= photo.angles[axis].Weight() * stations[k].anglesApplied[d].element(axis + 1);
                block[3 + axis] -= photo.position[axis].Weight() * stations[k].position.applied[d].element(axis + 1);
            }
        }
    }

    PointEquations equations(network);
    std::size_t i = 0;
    ForEachStep(texts::stagePointStats, network.points, [&](const NetworkPoint& point) {
        const Followed& followed = points[i++];
        if (!IsMoved(point))
            return;
        equations.Build(point);
        for (int d = 0; d < draws; ++d)
            equations.SubtractCoupled(sides[d], OwnRhsOfMove(point, followed.applied[d]));
    });
    return sides;
}

/// The solution of the normal equations is the correction, which is subtracted: it moves the other way.
void PriorMoves::Answer()
{
    std::array<std::vector<double>, draws> solutions = RightHandSides();
    for (std::vector<double>& solution : solutions)
        solution = factor.Solve(std::move(solution));

    const int size = network.PhotoUnknowns();
    for (std::size_t k = 0; k < stations.size(); ++k) {
        for (int d = 0; d < draws; ++d) {
            const double* const block = &solutions[d][k * size];
            stations[k].angleResponses[d] = -Point3DDouble(block[0], block[1], block[2]);
            stations[k].position.responses[d] = -Point3DDouble(block[3], block[4], block[5]);
        }
    }

    PointEquations equations(network);
    std::size_t i = 0;
    ForEachStep(texts::stagePointStats, network.points, [&](const NetworkPoint& point) {
        Followed& followed = points[i++];
        equations.Build(point);
        for (int d = 0; d < draws; ++d)
            followed.responses[d] = -equations.Correction(solutions[d], OwnRhsOfMove(point, followed.applied[d]));
    });
}

void PriorMoves::Solve()
{
    for (int round = 0; round < rounds; ++round) {
        if (round > 0) {
            for (StationFollowed& station : stations) {
                station.anglesApplied = station.angleResponses;
                station.position.applied = station.position.responses;
            }
            for (Followed& point : points)
                point.applied = point.responses;
        }
        Answer();
    }

    for (std::size_t k = 0; k < stations.size(); ++k) {
        StationFollowed& station = stations[k];
        const Matrix3 turnByAngle = TurnByAngle(network.photos[k].angles);
        for (int d = 0; d < draws; ++d) {
            station.turns[d] = turnByAngle * station.angleResponses[d];
            const Point3DDouble moved = turnByAngle * station.angleMoves[d];
            station.turnMoveSquares += moved.dot(moved);
        }
    }
}

/// The stations first, in their order, then the points. Each coordinate takes part in the fit with the weight of its
/// deviation; control points only where their priors hold them, and then with the weight of their priors.
std::vector<Term> PriorMoves::Terms() const
{
    Point3DDouble sum;
    for (const NetworkPhoto& photo : network.photos)
        sum += ValuesOf(photo.position);
    for (const NetworkPoint& point : network.points)
        sum += ValuesOf(point.position);
    const Point3DDouble centre = sum / static_cast<double>(std::max<std::size_t>(stations.size() + points.size(), 1));

    std::vector<Term> terms;
    const auto add = [&](const UnknownTriple& position, const Followed& followed, const StationFollowed* station,
                         bool control, int number) {
        Term term{ValuesOf(position) - centre, {}, {}, Deviations(position), &followed, station, number};
        for (int axis = 0; axis < 3; ++axis) {
            const Unknown& coordinate = position[axis];
            if (coordinate.fixed)
                continue;
            term.fitWeights.element(axis + 1) = control ? network.PointWeight(coordinate) : coordinate.Weight();
            term.judged.element(axis + 1) = control ? 0.0 : 1.0;
        }
        terms.push_back(term);
    };
    for (std::size_t k = 0; k < stations.size(); ++k)
        add(network.photos[k].position, stations[k].position, &stations[k], false, network.photos[k].number);
    for (std::size_t i = 0; i < points.size(); ++i)
        add(network.points[i].position, points[i], nullptr, network.points[i].control, network.points[i].id);
    return terms;
}

/// The similarity that keeps the most stations and points within the threshold. Where the marks tie one part of the
/// network together and the priors place the rest, a least-squares fit to all would be a compromise that leaves a
/// share of the defect on every station; so it is sought from the fit to all, and from the fit to each of a few
/// stations with its points, each refined over the terms that it keeps.
Consensus PriorMoves::FindSimilarities(const std::vector<Term>& terms) const
{
    const auto inFit = [&](std::size_t t) { return terms[t].fitWeights != Point3DDouble(); };
    const auto judged = std::ranges::count_if(terms, &Term::IsJudged);
    const std::pair<int, int> everything(static_cast<int>(stations.size()),
                                         static_cast<int>(judged - std::ssize(stations)));

    std::vector<char> all(terms.size());
    for (std::size_t t = 0; t < terms.size(); ++t)
        all[t] = inFit(t);
    std::optional<Consensus> best = Refine(terms, all);
    const int photoCount = static_cast<int>(stations.size());
    const int step = std::max(1, (photoCount + anchors - 1) / anchors);
    for (int k = 0; k < photoCount && !(best && best->kept == everything); k += step) {
        std::vector<char> chosen(terms.size());
        chosen[k] = inFit(k);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::size_t t = stations.size() + i;
            const bool seen =
                std::ranges::any_of(network.points[i].marks, [k](const NetworkMark& mark) { return mark.photo == k; });
            chosen[t] = inFit(t) && (seen || !terms[t].IsJudged());
        }
        std::optional<Consensus> found = Refine(terms, chosen);
        if (found && found->kept.first >= stationsOfAPart && (!best || found->kept > best->kept))
            best = std::move(found);
    }
    QUINTOR_CHECK(best.has_value());
    return *best;
}

PriorResponse PriorMoves::Find()
{
    Draw();
    Solve();
    const std::vector<Term> terms = Terms();
    const Consensus consensus = FindSimilarities(terms);

    PriorResponse found;
    for (std::size_t t = 0; t < terms.size(); ++t) {
        if (!terms[t].IsJudged())
            continue;
        const double share = consensus.shares[t];
        found.largestShare = std::max(found.largestShare, share);
        if (share > sizeableShare)
            (terms[t].station ? found.stations : found.points).push_back(terms[t].number);
    }
    // Below that the marks place everything, though some of it weakly.
    if (found.largestShare < placingShare) {
        found.stations.clear();
        found.points.clear();
    }
    return found;
}

} // namespace

PriorResponse RespondToPriors(const Network& network)
{
    return RespondToReferencePriors(WithReferencePriors(network));
}

PriorResponse RespondToReferencePriors(Network reference)
{
    const ScaledFactor factor(NormalMatrixOf(reference), reference.ConstraintCount());
    return PriorMoves(reference, factor).Find();
}

} // namespace quintor
