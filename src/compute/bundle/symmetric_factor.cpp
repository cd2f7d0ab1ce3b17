#include "compute/bundle/symmetric_factor.h"

#include "core/processors.h"
#include "core/progress.h"
#include "core/texts/numerics_texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

namespace quintor {
namespace {

/// Below this many tiles a column of them is too little work to share.
constexpr int tilesWorthSharing = 3;

double* PanelTile(std::vector<double>& panel, int I)
{
    return panel.data() + static_cast<std::size_t>(I) * tileElements;
}

/// The rows of a tile of the panel below a diagonal tile that holds L D L', times the inverse of L': row by row,
/// forward.
void DivideByUnitTranspose(double* rows, const double* diagonal)
{
    for (int r = 0; r < tileSize; ++r) {
        double* const row = rows + r * tileSize;
        for (int c = 0; c < tileSize; ++c) {
            const double* const l = diagonal + c * tileSize;
            double sum = row[c];
            for (int k = 0; k < c; ++k)
                sum -= row[k] * l[k];
            row[c] = sum;
        }
    }
}

/// The rows of a tile times the inverse of the unit lower triangle of a diagonal tile: row by row, backward.
void DivideByUnit(double* rows, const double* diagonal)
{
    for (int r = 0; r < tileSize; ++r) {
        double* const row = rows + r * tileSize;
        for (int c = tileSize - 1; c >= 0; --c) {
            double sum = row[c];
            for (int k = c + 1; k < tileSize; ++k)
                sum -= row[k] * diagonal[k * tileSize + c];
            row[c] = sum;
        }
    }
}

/// The pairs (I, J) with first <= J <= I, counted off as one index in the order (first, first), (first + 1, first),
/// (first + 1, first + 1), (first + 2, first) and so on.
std::pair<int, int> PairOfIndex(int index, int first)
{
    int I = static_cast<int>((std::sqrt(8.0 * index + 1.0) - 1.0) / 2.0);
    while (I * (I + 1) / 2 > index)
        --I;
    while ((I + 1) * (I + 2) / 2 <= index)
        ++I;
    return {first + I, first + index - I * (I + 1) / 2};
}

ReducedNormals Tiled(const SymMatrixDouble& packed)
{
    ReducedNormals tiled(packed.rows());
    for (int i = 1; i <= packed.rows(); ++i) {
        const std::span<const double> row = packed.packedRow(i);
        for (int j = i; j <= packed.rows(); ++j)
            tiled.element(i, j) = row[j - i];
    }
    return tiled;
}

} // namespace

SymmetricFactor::SymmetricFactor(const SymMatrixDouble& matrix, int multiplierRows)
    : SymmetricFactor(Tiled(matrix), multiplierRows)
{}

SymmetricFactor::SymmetricFactor(ReducedNormals matrix, int multiplierRows) : factor(std::move(matrix.tiles))
{
    const int order = factor.order();
    std::vector<double> diagonal(order);
    for (int p = 0; p < order; ++p)
        diagonal[p] = factor.lower(p, p);

    const int tiles = factor.tileCount();
    workers = tiles >= tilesWorthSharing ? CountUsableProcessors() : 1;
    Progress progress(texts::solveEquations, 1, tiles);
    std::vector<double> timesD(static_cast<std::size_t>(tiles) * tileElements);
    std::vector<double> transposed(timesD.size());
    for (int K = 0; K < tiles; ++K) {
        FactorDiagonalTile(K, diagonal, multiplierRows);
        FactorColumn(K, timesD, transposed);
        progress.Step(K + 1);
    }
}

/// The tile is what the earlier columns left of the matrix; it becomes L D L', L unit lower triangular.
void SymmetricFactor::FactorDiagonalTile(int K, const std::vector<double>& diagonal, int multiplierRows)
{
    double* const a = factor.tile(K, K);
    std::array<double, tileSize> column{};
    for (int j = 0; j < tileSize; ++j) {
        const int position = K * tileSize + j;
        const double pivot = a[j * tileSize + j];
        if (position < factor.order()) {
            const double sign = position < multiplierRows ? -1.0 : 1.0;
            if (!std::isfinite(pivot) || sign * pivot <= smallestRelativePivot * std::abs(diagonal[position]))
                throw SingularMatrixException(factor.order() - position);
        }
        for (int i = j + 1; i < tileSize; ++i) {
            column[i] = a[i * tileSize + j];
            a[i * tileSize + j] = column[i] / pivot;
        }
        for (int i = j + 1; i < tileSize; ++i) {
            double* const row = a + i * tileSize;
            const double l = row[j];
            for (int c = j + 1; c <= i; ++c)
                row[c] -= l * column[c];
        }
    }
}

/// Turns the tiles below diagonal tile K into L, and subtracts their products from the tiles to the right of them.
void SymmetricFactor::FactorColumn(int K, std::vector<double>& timesD, std::vector<double>& transposed)
{
    const int tiles = factor.tileCount();
    const double* const diagonalTile = factor.tile(K, K);
    RunInParallel(tiles - K - 1, workers, [&](int task) {
        const int I = K + 1 + task;
        double* const l = factor.tile(I, K);
        DivideByUnitTranspose(l, diagonalTile); // L D
        double* const ld = PanelTile(timesD, I);
        std::copy(l, l + tileElements, ld);
        for (int r = 0; r < tileSize; ++r)
            for (int c = 0; c < tileSize; ++c)
                l[r * tileSize + c] /= diagonalTile[c * tileSize + c];
        TransposeTile(PanelTile(transposed, I), l);
    });
    const int remaining = tiles - K - 1;
    RunInParallel(remaining * (remaining + 1) / 2, workers, [&](int task) {
        const auto [I, J] = PairOfIndex(task, K + 1);
        SubtractTileProduct(factor.tile(I, J), PanelTile(timesD, I), PanelTile(transposed, J));
    });
}

std::vector<double> SymmetricFactor::Solve(std::vector<double> x) const
{
    const int order = factor.order();
    const int tiles = factor.tileCount();
    std::vector<double> z(static_cast<std::size_t>(tiles) * tileSize);
    for (int p = 0; p < order; ++p)
        z[p] = x[order - 1 - p];

    for (int I = 0; I < tiles; ++I) {
        double* const zi = z.data() + I * tileSize;
        for (int J = 0; J < I; ++J) {
            const double* const l = factor.tile(I, J);
            const double* const zj = z.data() + J * tileSize;
            for (int r = 0; r < tileSize; ++r)
                for (int c = 0; c < tileSize; ++c)
                    zi[r] -= l[r * tileSize + c] * zj[c];
        }
        const double* const l = factor.tile(I, I);
        for (int r = 0; r < tileSize; ++r)
            for (int c = 0; c < r; ++c)
                zi[r] -= l[r * tileSize + c] * zi[c];
    }
    for (int p = 0; p < tiles * tileSize; ++p)
        z[p] /= factor.lower(p, p);
    for (int I = tiles - 1; I >= 0; --I) {
        double* const zi = z.data() + I * tileSize;
        const double* const l = factor.tile(I, I);
        for (int r = tileSize - 1; r >= 0; --r)
            for (int c = r + 1; c < tileSize; ++c)
                zi[r] -= l[c * tileSize + r] * zi[c];
        for (int J = 0; J < I; ++J) {
            const double* const lij = factor.tile(I, J);
            double* const zj = z.data() + J * tileSize;
            for (int r = 0; r < tileSize; ++r)
                for (int c = 0; c < tileSize; ++c)
                    zj[c] -= lij[r * tileSize + c] * zi[r];
        }
    }

    for (int p = 0; p < order; ++p)
        x[order - 1 - p] = z[p];
    return x;
}

// With Q the inverse, L' Q = D⁻¹ L⁻¹ is lower triangular. For a column of tiles K and the rows and columns after it,
// 2, that gives Q(2, K) = -Q(2, 2) M with M = L(2, K) L(K, K)⁻¹, and Q(K, K) = (L D L')(K, K)⁻¹ - M' Q(2, K). So the
// inverse is built from its last column of tiles to its first, each from those after it alone.
SymmetricInverse SymmetricFactor::Inverse() const&
{
    return SymmetricFactor(*this).Inverse();
}

SymmetricInverse SymmetricFactor::Inverse() &&
{
    const int tiles = factor.tileCount();
    Progress progress(texts::solveEquations, 1, tiles);
    std::vector<double> unit(static_cast<std::size_t>(tiles) * tileElements);
    for (int K = tiles - 1; K >= 0; --K) {
        InvertColumn(K, unit);
        progress.Step(tiles - K);
    }
    return SymmetricInverse(std::move(factor));
}

/// Turns column of tiles K from L into Q; those after it hold Q already.
void SymmetricFactor::InvertColumn(int K, std::vector<double>& unit)
{
    const int tiles = factor.tileCount();
    RunInParallel(tiles - K - 1, workers, [&](int task) {
        const int I = K + 1 + task;
        double* const m = PanelTile(unit, I);
        std::copy(factor.tile(I, K), factor.tile(I, K) + tileElements, m);
        DivideByUnit(m, factor.tile(K, K));
    });

    // Q(I, K) = -sum over J of Q(I, J) M(J), where Q(I, J) above the diagonal is the transpose of Q(J, I).
    RunInParallel(tiles - K - 1, workers, [&](int task) {
        const int I = K + 1 + task;
        double* const target = factor.tile(I, K);
        std::fill(target, target + tileElements, 0.0);
        for (int J = K + 1; J <= I; ++J)
            SubtractTileProduct(target, factor.tile(I, J), PanelTile(unit, J));
        for (int J = I + 1; J < tiles; ++J)
            SubtractTransposedTileProduct(target, factor.tile(J, I), PanelTile(unit, J));
    });

    std::vector<double> diagonal(tileElements);
    InvertDiagonalTile(K, diagonal.data());
    for (int J = K + 1; J < tiles; ++J)
        SubtractTransposedTileProduct(diagonal.data(), PanelTile(unit, J), factor.tile(J, K));
    std::ranges::copy(diagonal, factor.tile(K, K));
}

/// (L D L')⁻¹ of diagonal tile K, whole: L⁻¹' D⁻¹ L⁻¹.
void SymmetricFactor::InvertDiagonalTile(int K, double* target) const
{
    const double* const l = factor.tile(K, K);
    std::vector<double> inverseOfL(tileElements); // Unit lower triangular, by rows.
    for (int c = 0; c < tileSize; ++c) {
        inverseOfL[c * tileSize + c] = 1.0;
        for (int r = c + 1; r < tileSize; ++r) {
            double sum = 0.0;
            for (int k = c; k < r; ++k)
                sum -= l[r * tileSize + k] * inverseOfL[k * tileSize + c];
            inverseOfL[r * tileSize + c] = sum;
        }
    }
    for (int i = 0; i < tileSize; ++i)
        for (int j = 0; j < tileSize; ++j) {
            double sum = 0.0;
            for (int k = std::max(i, j); k < tileSize; ++k)
                sum += inverseOfL[k * tileSize + i] * inverseOfL[k * tileSize + j] / l[k * tileSize + k];
            target[i * tileSize + j] = sum;
        }
}

} // namespace quintor
