#include "compute/bundle/point_equations.h"

#include "compute/bundle/symmetric_factor.h"
#include "core/errors.h"

#include <algorithm>
#include <cmath>

namespace quintor {
namespace {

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

Matrix3 InvertPointNormals(const Point3DDouble& a, const Point3DDouble& b, const Point3DDouble& c)
{
    const Matrix3 adjugate(b.cross(c), c.cross(a), a.cross(b));
    const double determinant = a.dot(adjugate.row(1));
    if (!std::isfinite(determinant) || determinant <= smallestRelativePivot * a.x() * b.y() * c.z())
        throw MathException(MathException::Code::Unknown);
    return adjugate * (1.0 / determinant);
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
    pointInverse = InvertPointNormals(normals[0], normals[1], normals[2]);
}

void PointEquations::BuildCoupling(const NetworkPoint& point)
{
    for (std::vector<double>& column : coupling)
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

/// Calls visit(offset, x, y, z, size) for the rows of E from `row` on, a run at a time: x, y and z point into E's
/// columns, and the offset is that of the run's first unknown in the packed matrix row of the unknown of `row`.
template <class Visit>
void PointEquations::VisitRunsFrom(int row, Visit visit) const
{
    for (const Run& run : runs) {
        const int first = std::max(run.firstRow, row);
        const int size = run.firstRow + run.size - first;
        if (size > 0)
            visit(unknownOfRow[first] - unknownOfRow[row], &coupling[0][first], &coupling[1][first],
                  &coupling[2][first], size);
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
                const std::span<double> target = system.normalMatrix.packedRow(unknown + 1);
                for (const Block& other : blocks)
                    for (int i = std::max(0, unknown - other.first); i < std::ssize(other.columns); ++i)
                        target[other.first + i - unknown] += column.dot(other.columns[i]);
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

void PointEquations::SubtractCoupling(ReducedSystem& system) const
{
    SubtractCoupled(system.rightHandSide, pointReducedRhs);
    for (int row = 0; row < std::ssize(unknownOfRow); ++row) {
        const Point3DDouble g = pointInverse * Row(row);
        double* const target = system.normalMatrix.packedRow(unknownOfRow[row] + 1).data();
        VisitRunsFrom(row, [target, gx = g.x(), gy = g.y(), gz = g.z()](int offset, const double* x, const double* y,
                                                                        const double* z, int size) {
            for (int i = 0; i < size; ++i)
                target[offset + i] -= gx * x[i] + gy * y[i] + gz * z[i];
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
        VisitRunsFrom(row, [&](int offset, const double* x, const double* y, const double* z, int size) {
            for (int i = 0; i < size; ++i) {
                const double element = q.element(unknown, unknown + offset + i);
                sumX += element * x[i];
                sumY += element * y[i];
                sumZ += element * z[i];
            }
        });
        // Only the upper triangle of Q is walked: every element but the diagonal one stands for two.
        const Point3DDouble rowOfQE = Point3DDouble(sumX, sumY, sumZ) * 2.0 - Row(row) * q.element(unknown, unknown);
        variances += (pointInverse * Row(row)).scaledBy(pointInverse * rowOfQE);
    }
    return variances;
}

} // namespace quintor
