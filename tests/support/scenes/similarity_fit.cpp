/*
 * Finds the least-squares similarity between two lists of points and measures the distance that
 * remains. FitSimilarity takes the centroids off, sums the products of what is left, and gets the
 * rotation from that matrix, then the scale, and last the shift, which needs both. Points
 * correspond by index, so the two lists must have the same order.
 */
#include "support/scenes/similarity_fit.h"

#include "core/check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace quintor {
namespace {

using Quaternion = std::array<double, 4>;
using Matrix4 = std::array<Quaternion, 4>;

double Dot(const Quaternion& a, const Quaternion& b)
{
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
}

Point3DDouble Centroid(const std::vector<Point3DDouble>& points)
{
    return std::accumulate(points.begin(), points.end(), Point3DDouble()) / static_cast<double>(points.size());
}

/// Squaring a symmetric matrix with positive eigenvalues again and again leaves the eigenvector of the largest in
/// every row.
Quaternion DominantEigenvector(Matrix4 m)
{
    for (int squaring = 0; squaring < 50; ++squaring) {
        // The copy is needed because each entry of the square reads whole rows that the loop is
        // overwriting.
        const Matrix4 old = m;
        // The trace is the sum of the eigenvalues, so dividing by it keeps them all between 0 and
        // 1 and fifty squarings cannot overflow.
        const double trace = old[0][0] + old[1][1] + old[2][2] + old[3][3];
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                m[i][j] = Dot(old[i], old[j]) / (trace * trace);
    }
    // Each row is the eigenvector times one of its own components. Where that component is 0 the
    // row fades to nothing, as rows 1 to 3 do for no rotation, so the longest row is taken.
    return std::ranges::max(m, {}, [](const Quaternion& row) { return Dot(row, row); });
}

Matrix3 RotationOf(const Quaternion& q)
{
    const auto [w, x, y, z] = q;
    const Matrix3 scaled({w * w + x * x - y * y - z * z, 2 * (x * y - w * z), 2 * (x * z + w * y)},
                         {2 * (x * y + w * z), w * w - x * x + y * y - z * z, 2 * (y * z - w * x)},
                         {2 * (x * z - w * y), 2 * (y * z + w * x), w * w - x * x - y * y + z * z});
    // The quaternion comes in at any length; its squared length divides out here, and its sign
    // cancels in the products.
    return scaled * (1.0 / Dot(q, q));
}

/// Horn's closed form, from the sum of the products a b' of corresponding points.
Matrix3 BestRotation(const Matrix3& products)
{
    const Point3DDouble &x = products.row(1), &y = products.row(2), &z = products.row(3);
    // Adding the same amount to the whole diagonal keeps the eigenvectors and raises the
    // eigenvalues. This amount exceeds the size of any negative one, as the squaring requires.
    const double lift = 2.0 * (x.length() + y.length() + z.length());
    return RotationOf(
        DominantEigenvector({{{lift + x.x() + y.y() + z.z(), y.z() - z.y(), z.x() - x.z(), x.y() - y.x()},
                              {y.z() - z.y(), lift + x.x() - y.y() - z.z(), x.y() + y.x(), z.x() + x.z()},
                              {z.x() - x.z(), x.y() + y.x(), lift - x.x() + y.y() - z.z(), y.z() + z.y()},
                              {x.y() - y.x(), z.x() + x.z(), y.z() + z.y(), lift - x.x() - y.y() + z.z()}}}));
}

} // namespace

Similarity FitSimilarity(const std::vector<Point3DDouble>& from, const std::vector<Point3DDouble>& to)
{
    // Two pairs would leave the turn about the line through them open.
    QUINTOR_CHECK(from.size() == to.size() && from.size() >= 3);
    const Point3DDouble fromCentre = Centroid(from);
    const Point3DDouble toCentre = Centroid(to);

    Matrix3 products;
    double spread = 0.0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const Point3DDouble a = from[i] - fromCentre;
        const Point3DDouble b = to[i] - toCentre;
        products = products + Matrix3(b * a.x(), b * a.y(), b * a.z());
        spread += a.dot(a);
    }

    Similarity fit;
    fit.rotation = BestRotation(products);
    const Matrix3 aligned = fit.rotation * products;
    // The trace is the sum of b · Ra over the pairs; divided by the sum of a · a it gives the
    // least-squares scale.
    fit.scale = (aligned.element(1, 1) + aligned.element(2, 2) + aligned.element(3, 3)) / spread;
    // fit.shift is still zero in this call, so it yields the turned and scaled centre alone.
    // Rotation and scale must be set before.
    fit.shift = toCentre - fit(fromCentre);
    return fit;
}

double RmsDistance(const std::vector<Point3DDouble>& first, const std::vector<Point3DDouble>& second)
{
    QUINTOR_CHECK(first.size() == second.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < first.size(); ++i)
        sum += std::pow(Distance(first[i], second[i]), 2);
    return std::sqrt(sum / static_cast<double>(first.size()));
}

double RmsDistanceAfterFit(std::vector<Point3DDouble> from, const std::vector<Point3DDouble>& to)
{
    // The fit is computed as an argument, before transform overwrites the first point, and `from`
    // is the function's own copy.
    std::ranges::transform(from, from.begin(), FitSimilarity(from, to));
    return RmsDistance(from, to);
}

} // namespace quintor
