#pragma once

// The lower triangle of a symmetric matrix in square tiles, and the product of tiles on which the factorisation and
// the inverse of the reduced normal equations spend their time.
//
// A tile holds `tileSize` rows of `tileSize` numbers, row after row: 32 KB, so that the two operands of a product and
// its result stay in the second-level cache and the product runs at the speed of the arithmetic rather than of memory.
// The order is padded to whole tiles; the padding stays zero but for its diagonal.

#include <vector>

namespace quintor {

inline constexpr int tileSize = 64;
inline constexpr int tileElements = tileSize * tileSize;

class TiledSymmetric {
public:
    TiledSymmetric() = default;
    /// Zero but for ones on the diagonal of the padding, rows `order` and beyond.
    explicit TiledSymmetric(int order);

    int order() const { return rows; }
    int tileCount() const { return tiles; }

    /// Tile (I, J) with I >= J, counted from 0: rows I * tileSize on, columns J * tileSize on.
    double* tile(int I, int J) { return values.data() + Offset(I, J); }
    const double* tile(int I, int J) const { return values.data() + Offset(I, J); }

    /// Element (i, j) of the lower triangle, i >= j, counted from 0.
    double& lower(int i, int j) { return values[Index(i, j)]; }
    double lower(int i, int j) const { return values[Index(i, j)]; }
    double element(int i, int j) const { return i >= j ? lower(i, j) : lower(j, i); }

private:
    std::size_t Offset(int I, int J) const { return (static_cast<std::size_t>(I) * (I + 1) / 2 + J) * tileElements; }
    std::size_t Index(int i, int j) const
    {
        const auto row = static_cast<unsigned>(i);
        const auto column = static_cast<unsigned>(j);
        return Offset(static_cast<int>(row / tileSize), static_cast<int>(column / tileSize)) +
               row % tileSize * tileSize + column % tileSize;
    }

    int rows = 0;
    int tiles = 0;
    std::vector<double> values;
};

/// product -= left * right, all three tiles of tileSize x tileSize.
void SubtractTileProduct(double* product, const double* left, const double* right);
/// product -= left' * right.
void SubtractTransposedTileProduct(double* product, const double* left, const double* right);

/// target = the transpose of source.
void TransposeTile(double* target, const double* source);

} // namespace quintor
