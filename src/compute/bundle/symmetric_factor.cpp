#include "compute/bundle/symmetric_factor.h"

#include "core/progress.h"
#include "core/texts/numerics_texts.h"

#include <cmath>
#include <numeric>
#include <span>

namespace quintor {
namespace {

double Dot(std::span<const double> a, const double* b)
{
    return std::transform_reduce(a.data(), a.data() + a.size(), b, 0.0);
}

void AddMultiple(double* target, double multiple, std::span<const double> source)
{
    const double* const values = source.data();
    for (std::size_t i = 0; i < source.size(); ++i)
        target[i] += multiple * values[i];
}

} // namespace

SymmetricFactor::SymmetricFactor(SymMatrixDouble matrix, int multiplierRows) : factor(std::move(matrix))
{
    const int order = factor.rows();
    Progress progress(texts::solveEquations, 1, order);
    std::vector<double> timesD(order + 1); // Row i of U D, by column.

    for (int i = order; i >= 1; --i) {
        const std::span<double> row = factor.packedRow(i);
        for (int j = order; j > i; --j) {
            const std::span<const double> below = factor.packedRow(j);
            timesD[j] = row[j - i] - Dot(below.subspan(1), timesD.data() + j + 1);
            row[j - i] = timesD[j] / below[0];
        }
        const double pivot = row[0] - Dot(row.subspan(1), timesD.data() + i + 1);
        const double sign = i > order - multiplierRows ? -1.0 : 1.0;
        if (!std::isfinite(pivot) || sign * pivot <= smallestRelativePivot * std::abs(row[0]))
            throw SingularMatrixException(i);
        row[0] = pivot;
        progress.Step(order + 1 - i);
    }
}

std::vector<double> SymmetricFactor::Solve(std::vector<double> x) const
{
    const int order = factor.rows();
    for (int i = order; i >= 1; --i)
        x[i - 1] -= Dot(factor.packedRow(i).subspan(1), x.data() + i);
    for (int i = 1; i <= order; ++i)
        x[i - 1] /= factor.element(i, i);
    for (int i = 1; i <= order; ++i)
        AddMultiple(x.data() + i, -x[i - 1], factor.packedRow(i).subspan(1));
    return x;
}

SymMatrixDouble SymmetricFactor::Inverse() const
{
    const int order = factor.rows();
    const SymMatrixDouble v = InverseOfU();
    Progress progress(texts::solveEquations, 1, order);

    SymMatrixDouble inverse(order); // V' D⁻¹ V
    for (int i = 1; i <= order; ++i) {
        double* const row = inverse.packedRow(i).data();
        for (int k = 1; k <= i; ++k) {
            const std::span<const double> tail = v.packedRow(k).subspan(i - k);
            AddMultiple(row, tail[0] / factor.element(k, k), tail);
        }
        progress.Step(i);
    }
    return inverse;
}

SymMatrixDouble SymmetricFactor::InverseOfU() const
{
    const int order = factor.rows();
    Progress progress(texts::solveEquations, 1, order);

    SymMatrixDouble v(order);
    for (int i = order; i >= 1; --i) {
        const std::span<const double> u = factor.packedRow(i);
        double* const row = v.packedRow(i).data();
        row[0] = 1.0;
        for (int k = i + 1; k <= order; ++k)
            AddMultiple(row + (k - i), -u[k - i], v.packedRow(k));
        progress.Step(order + 1 - i);
    }
    return v;
}

} // namespace quintor
