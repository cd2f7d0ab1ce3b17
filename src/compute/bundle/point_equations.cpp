#include "compute/bundle/point_equations.h"

#include "compute/bundle/symmetric_factor.h"
#include "core/errors.h"

#include <algorithm>
#include <cmath>

namespace quintor {
namespace {

double Square(double value)
{
    return value * value;
}

/// The constraints are the same about any centre, but far from the points they could no longer be told apart.
Point3DDouble CentreOfPriors(const std::vector<NetworkPoint>& points)
{
    Point3DDouble sum;
    for (const NetworkPoint& point : points)
        sum += Point3DDouble(point.position[0].prior, point.position[1].prior, point.position[2].prior);
    return sum / static_cast<double>(std::max<std::size_t>(points.size(), 1));
}

/// How a point moves when the whole cloud shifts along each axis, turns about each axis, and grows.
std::array<Point3DDouble, 7> FreeNetworkRows(const Point3DDouble& p)
{
    return {{{1.0, 0.0, 0.0},
             {0.0, 1.0, 0.0},
             {0.0, 0.0, 1.0},
             {0.0, -p.z(), p.y()},
             {p.z(), 0.0, -p.x()},
             {-p.y(), p.x(), 0.0},
             p}};
}

/// R with R'R the normal matrix of a point, given by its rows, R upper triangular. Throws MathException when the
/// matrix is not positive definite by a margin.
Matrix3 FactorPointNormals(const Point3DDouble& a, const Point3DDouble& b, const Point3DDouble& c)
{
    const double r11 = std::sqrt(a.x());
    const double r12 = a.y() / r11;
    const double r13 = a.z() / r11;
    const double r22 = std::sqrt(b.y() - r12 * r12);
    const double r23 = (b.z() - r12 * r13) / r22;
    const double r33 = std::sqrt(c.z() - r13 * r13 - r23 * r23);
    const double determinant = Square(r11 * r22 * r33);
    if (!std::isfinite(determinant) || determinant <= smallestRelativePivot * a.x() * b.y() * c.z())
        throw MathException(MathException::Code::Unknown);
    return {{r11, r12, r13}, {0.0, r22, r23}, {0.0, 0.0, r33}};
}

/// R'⁻¹ e, for R upper triangular.
Point3DDouble DivideByTranspose(const Matrix3& r, const Point3DDouble& e)
{
    const double x = e.x() / r.element(1, 1);
    const double y = (e.y() - r.element(1, 2) * x) / r.element(2, 2);
    const double z = (e.z() - r.element(1, 3) * x - r.element(2, 3) * y) / r.element(3, 3);
    return {x, y, z};
}

/// R'⁻¹, lower triangular.
Matrix3 InverseOfTranspose(const Matrix3& r)
{
    return Matrix3(DivideByTranspose(r, {1.0, 0.0, 0.0}), DivideByTranspose(r, {0.0, 1.0, 0.0}),
                   DivideByTranspose(r, {0.0, 0.0, 1.0}))
        .transposed();
}

/// M' M.
Matrix3 Gram(const Matrix3& m)
{
    const Point3DDouble a = m.column(1);
    const Point3DDouble b = m.column(2);
    const Point3DDouble c = m.column(3);
    return {{a.dot(a), a.dot(b), a.dot(c)}, {b.dot(a), b.dot(b), b.dot(c)}, {c.dot(a), c.dot(b), c.dot(c)}};
}

/// B' times a column of a mark's equations.
Point3DDouble TimesPointPartials(const MarkEquations& mark, const Point2DDouble& column)
{
    return {mark.byPoint[0].dot(column), mark.byPoint[1].dot(column), mark.byPoint[2].dot(column)};
}

} // namespace

PointEquations::PointEquations(const Network& network)
    : network(network), models(MarkModelsOf(network)), centre(CentreOfPriors(network.points))
{}

void PointEquations::Build(const NetworkPoint& point)
{
    WeighMarks(point);
    BuildOwnEquations(point);
    BuildCoupling(point);
}

void PointEquations::WeighMarks(const NetworkPoint& point)
{
    marks.clear();
    for (const NetworkMark& mark : point.marks) {
        const MarkModel& model = models[mark.photo];
        const Point2DDouble weights = model.MarkWeights(mark);
        const Point2DDouble roots(std::sqrt(weights.x()), std::sqrt(weights.y()));

        marks.push_back({mark.photo, model.MarkPartials(mark, point.position, network.calibration)});
        MarkEquations& equations = marks.back().equations;
        equations.misclosure = equations.misclosure.scaledBy(roots);
        for (Point2DDouble& column : equations.byPhoto)
            column = column.scaledBy(roots);
        for (Point2DDouble& column : equations.byPoint)
            column = column.scaledBy(roots);
    }
}

void PointEquations::BuildOwnEquations(const NetworkPoint& point)
{
    std::array<Point3DDouble, 3> normals;
    pointReducedRhs = {};
    for (const auto& [photo, equations] : marks) {
        for (int axis = 0; axis < 3; ++axis)
            normals[axis] += TimesPointPartials(equations, equations.byPoint[axis]);
        pointReducedRhs += TimesPointPartials(equations, equations.misclosure);
    }
    for (int axis = 0; axis < 3; ++axis) {
        const double weight = network.PointWeight(point.position[axis]);
        normals[axis].element(axis + 1) += weight;
        pointReducedRhs.element(axis + 1) -= weight * point.position[axis].Residual();
    }
    whitening = InverseOfTranspose(FactorPointNormals(normals[0], normals[1], normals[2]));
    pointInverse = Gram(whitening); // (R'R)⁻¹ = R⁻¹ R'⁻¹
}

void PointEquations::BuildCoupling(const NetworkPoint& point)
{
    for (std::vector<double>& column : coupling)
        column.clear();
    for (std::vector<double>& column : whitened)
        column.clear();
    unknownOfRow.clear();
    runs.clear();

    for (const WeightedMark& mark : marks) {
        auto [unknown, columns] = PhotoBlock(mark);
        for (const Point2DDouble& column : columns)
            AppendRow(unknown++, TimesPointPartials(mark.equations, column));
    }

    int unknown = network.PhotoUnknownTotal();
    for (int i = 0; i < network.CalibrationUnknowns(); ++i) {
        Point3DDouble sum;
        for (const WeightedMark& mark : marks)
            sum += TimesPointPartials(mark.equations, CalibrationBlock(mark).columns[i]);
        AppendRow(unknown++, sum);
    }

    if (network.freeNetwork)
        for (const Point3DDouble& row : FreeNetworkRows(ValuesOf(point.position) - centre))
            AppendRow(unknown++, row);

    // The matrix holds a row's later columns at falling addresses.
    for (int axis = 0; axis < 3; ++axis) {
        reversedCoupling[axis].assign(coupling[axis].rbegin(), coupling[axis].rend());
        reversedWhitened[axis].assign(whitened[axis].rbegin(), whitened[axis].rend());
    }
}

void PointEquations::AppendRow(int unknown, const Point3DDouble& row)
{
    if (unknownOfRow.empty() || unknownOfRow.back() + 1 != unknown)
        runs.push_back({static_cast<int>(unknownOfRow.size()), 0});
    ++runs.back().size;
    unknownOfRow.push_back(unknown);
    coupling[0].push_back(row.x());
    coupling[1].push_back(row.y());
    coupling[2].push_back(row.z());
    const Point3DDouble white = whitening * row;
    whitened[0].push_back(white.x());
    whitened[1].push_back(white.y());
    whitened[2].push_back(white.z());
}

PointEquations::Block PointEquations::PhotoBlock(const WeightedMark& mark) const
{
    const int size = network.PhotoUnknowns();
    return {mark.photo * size, std::span(mark.equations.byPhoto).first(size)};
}

PointEquations::Block PointEquations::CalibrationBlock(const WeightedMark& mark) const
{
    return {network.PhotoUnknownTotal(), std::span(mark.equations.byPhoto).last(network.CalibrationUnknowns())};
}

/// Calls visit(at, from, size) for the elements of the matrix in the row of the unknown of E's row `row` and the
/// columns of the unknowns of E's rows from `row` on, a stretch at a time: at[k], k below size, is the element in the
/// column of the unknown of E's row that stands at from + k in the reversed columns.
template <class Matrix, class Visit>
void PointEquations::VisitStretchesFrom(int row, Matrix& matrix, Visit visit) const
{
    const int unknown = unknownOfRow[row] + 1;
    const int last = static_cast<int>(unknownOfRow.size()) - 1;
    for (const Run& run : runs) {
        const int first = std::max(run.firstRow, row);
        const int size = run.firstRow + run.size - first;
        if (size > 0)
            matrix.VisitRow(unknown, unknownOfRow[first] + 1, size, [&](auto* at, int done, int piece) {
                visit(at - (piece - 1), last - (first + done + piece - 1), piece);
            });
    }
}

void PointEquations::AddTo(ReducedSystem& system) const
{
    AddMarks(system);
    SubtractCoupling(system);
}

void PointEquations::AddMarks(ReducedSystem& system) const
{
    for (const WeightedMark& mark : marks) {
        const std::array blocks{PhotoBlock(mark), CalibrationBlock(mark)};
        for (const Block& block : blocks) {
            int unknown = block.first;
            for (const Point2DDouble& column : block.columns) {
                for (const Block& other : blocks) {
                    const int first = std::max(0, unknown - other.first);
                    system.normalMatrix.VisitRow(unknown + 1, other.first + first + 1,
                                                 static_cast<int>(std::ssize(other.columns)) - first,
                                                 [&](double* at, int done, int size) {
                                                     for (int k = 0; k < size; ++k)
                                                         at[-k] += column.dot(other.columns[first + done + k]);
                                                 });
                }
                system.rightHandSide[unknown++] += column.dot(mark.equations.misclosure);
            }
        }
    }
}

void PointEquations::SubtractCoupled(std::span<double> rightHandSide, const Point3DDouble& ownRhs) const
{
    for (int row = 0; row < std::ssize(unknownOfRow); ++row)
        rightHandSide[unknownOfRow[row]] -= (pointInverse * Row(row)).dot(ownRhs);
}

// E T E' = (E R⁻¹)(E R⁻¹)': the rows of E R⁻¹ are those of E in the measure of the point's own precision. Where a mark
// lies nearly level with its camera, A'WA and E T E' are both many orders of magnitude beyond their difference, and
// only this form leaves that difference positive semi-definite.
void PointEquations::SubtractCoupling(ReducedSystem& system) const
{
    SubtractCoupled(system.rightHandSide, pointReducedRhs);
    for (int row = 0; row < std::ssize(unknownOfRow); ++row) {
        const double gx = whitened[0][row];
        const double gy = whitened[1][row];
        const double gz = whitened[2][row];
        VisitStretchesFrom(row, system.normalMatrix, [&](double* at, int from, int size) {
            const double* const x = &reversedWhitened[0][from];
            const double* const y = &reversedWhitened[1][from];
            const double* const z = &reversedWhitened[2][from];
            for (int k = 0; k < size; ++k)
                at[k] -= gx * x[k] + gy * y[k] + gz * z[k];
        });
    }
}

Point3DDouble PointEquations::Correction(std::span<const double> solution, const Point3DDouble& ownRhs) const
{
    Point3DDouble rightHandSide = ownRhs;
    for (int row = 0; row < std::ssize(unknownOfRow); ++row)
        rightHandSide -= Row(row) * solution[unknownOfRow[row]];
    return pointInverse * rightHandSide;
}

Point3DDouble PointEquations::Variances(const SymmetricInverse& q) const
{
    Point3DDouble variances(pointInverse.element(1, 1), pointInverse.element(2, 2), pointInverse.element(3, 3));
    for (int row = 0; row < std::ssize(unknownOfRow); ++row) {
        const int unknown = unknownOfRow[row] + 1;
        double sumX = 0.0;
        double sumY = 0.0;
        double sumZ = 0.0;
        VisitStretchesFrom(row, q, [&](const double* at, int from, int size) {
            const double* const x = &reversedCoupling[0][from];
            const double* const y = &reversedCoupling[1][from];
            const double* const z = &reversedCoupling[2][from];
            for (int k = 0; k < size; ++k) {
                sumX += at[k] * x[k];
                sumY += at[k] * y[k];
                sumZ += at[k] * z[k];
            }
        });
        // Only the upper triangle of Q is walked: every element but the diagonal one stands for two.
        const Point3DDouble rowOfQE = Point3DDouble(sumX, sumY, sumZ) * 2.0 - Row(row) * q.element(unknown, unknown);
        variances += (pointInverse * Row(row)).scaledBy(pointInverse * rowOfQE);
    }
    return variances;
}

} // namespace quintor
