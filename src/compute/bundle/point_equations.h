#pragma once

// One object point's share of the normal equations, and its elimination from them.
//
// With A and B the derivatives of the point's marks by the reduced unknowns x and by its own three coordinates, W their
// weights and l their misclosures, the point contributes
//
//     | A'WA   E        | | x     |   | A'Wl |       E = A'WB, the coupling
//     | E'     B'WB + P | | delta | = | u    |       u = B'Wl - P r, with P and r the weights and residuals of its
//     prior
//
// With T the inverse of B'WB + P, the second row gives delta = T (u - E'x), and the first becomes
// (A'WA - E T E') x = A'Wl - E T u. E is zero but in the rows of the photographs that show the point, of the calibrated
// camera and of the multipliers. Only those rows are held and touched, so a point costs the square of its own number of
// marks, however large the project.
//
// E T E' is taken as (E R⁻¹)(E R⁻¹)', with R'R = B'WB + P and R upper triangular, so that the point's share of the
// reduced matrix stays positive semi-definite even where the derivatives of one mark dwarf the rest, as for a point
// nearly level with its camera.

#include "compute/bundle/mark_model.h"
#include "compute/bundle/network.h"
#include "compute/bundle/symmetric_factor.h"
#include "numerics/matrix3.h"
#include "numerics/sym_matrix.h"

#include <array>
#include <span>
#include <vector>

namespace quintor {

/// The normal equations with the points eliminated. Corrections are subtracted from the current values.
struct ReducedSystem {
    explicit ReducedSystem(int order) : normalMatrix(order), rightHandSide(order) {}

    ReducedNormals normalMatrix;
    std::vector<double> rightHandSide;
};

/// Holds the equations of one point at a time, at the values that the photographs and cameras have when it is made.
class PointEquations {
public:
    explicit PointEquations(const Network& network);

    /// Turns to this point. Throws MathException when its marks and its prior do not determine it.
    void Build(const NetworkPoint& point);

    void AddTo(ReducedSystem& system) const;

    /// The point's correction, given those of the reduced unknowns.
    Point3DDouble Correction(std::span<const double> solution) const { return Correction(solution, pointReducedRhs); }
    /// The same for another right-hand side u of the point's own equations, such as that of a change of its prior.
    Point3DDouble Correction(std::span<const double> solution, const Point3DDouble& ownRhs) const;
    /// Subtracts E T u from a reduced right-hand side, for such a u: what the point passes on of it.
    void SubtractCoupled(std::span<double> rightHandSide, const Point3DDouble& ownRhs) const;

    /// The diagonal of T + T E' Q E T, given the inverse Q of the reduced normal matrix.
    Point3DDouble Variances(const SymmetricInverse& q) const;

private:
    /// Derivatives of one mark by consecutive unknowns of the reduced system, the first of which has this index.
    struct Block {
        int first;
        std::span<const Point2DDouble> columns;
    };

    /// A mark's equations divided by its deviations, which makes W the identity.
    struct WeightedMark {
        int photo;
        MarkEquations equations;
    };

    /// Consecutive rows of E that belong to consecutive unknowns.
    struct Run {
        int firstRow;
        int size;
    };

    void WeighMarks(const NetworkPoint& point);
    void BuildOwnEquations(const NetworkPoint& point);
    void BuildCoupling(const NetworkPoint& point);
    void AppendRow(int unknown, const Point3DDouble& row);
    Point3DDouble Row(int row) const { return {coupling[0][row], coupling[1][row], coupling[2][row]}; }
    Block PhotoBlock(const WeightedMark& mark) const;
    Block CalibrationBlock(const WeightedMark& mark) const;
    void AddMarks(ReducedSystem& system) const;
    void SubtractCoupling(ReducedSystem& system) const;
    template <class Matrix, class Visit>
    void VisitStretchesFrom(int row, Matrix& matrix, Visit visit) const;

    const Network& network;
    const std::vector<MarkModel> models;
    const Point3DDouble centre; ///< About which the constraints of a free network turn and scale.

    std::vector<WeightedMark> marks;
    Matrix3 whitening;                                   ///< R'⁻¹, with R upper triangular and R'R = B'WB + P
    Matrix3 pointInverse;                                ///< T
    Point3DDouble pointReducedRhs;                       ///< u
    std::array<std::vector<double>, 3> coupling;         ///< The columns of E, without the rows that are zero.
    std::array<std::vector<double>, 3> whitened;         ///< The same of E R⁻¹.
    std::array<std::vector<double>, 3> reversedCoupling; ///< Both from the last row to the first.
    std::array<std::vector<double>, 3> reversedWhitened;
    std::vector<int> unknownOfRow; ///< Ascending, from 0.
    std::vector<Run> runs;
};

} // namespace quintor
