#include "compute/bundle/tiled_symmetric.h"

namespace quintor {
namespace {

/// Four numbers that the compiler keeps in one register where the processor has registers that wide, and in two
/// otherwise; read and written anywhere in a tile.
using Quad = double __attribute__((vector_size(32), aligned(8), may_alias));

} // namespace

TiledSymmetric::TiledSymmetric(int order)
    : rows(order), tiles((order + tileSize - 1) / tileSize),
      values(static_cast<std::size_t>(tiles) * (tiles + 1) / 2 * tileElements)
{
    for (int i = order; i < tiles * tileSize; ++i)
        lower(i, i) = 1.0;
}

// Four rows of the product, two quads wide, are summed in registers over the whole inner dimension, so that each
// number loaded from `right` serves four rows and each from `left` eight columns. The sums run in the same order on any
// processor and any number of threads.
__attribute__((target_clones("arch=x86-64-v3", "default"))) void
SubtractTileProduct(double* product, const double* left, const double* right)
{
    for (int r = 0; r < tileSize; r += 4) {
        for (int c = 0; c < tileSize; c += 8) {
            Quad sums[4][2] = {};
            for (int k = 0; k < tileSize; ++k) {
                const Quad low = *reinterpret_cast<const Quad*>(right + k * tileSize + c);
                const Quad high = *reinterpret_cast<const Quad*>(right + k * tileSize + c + 4);
                for (int i = 0; i < 4; ++i) {
                    const double factor = left[(r + i) * tileSize + k];
                    sums[i][0] += factor * low;
                    sums[i][1] += factor * high;
                }
            }
            for (int i = 0; i < 4; ++i) {
                double* const row = product + (r + i) * tileSize + c;
                *reinterpret_cast<Quad*>(row) -= sums[i][0];
                *reinterpret_cast<Quad*>(row + 4) -= sums[i][1];
            }
        }
    }
}

void TransposeTile(double* target, const double* source)
{
    for (int r = 0; r < tileSize; ++r)
        for (int c = 0; c < tileSize; ++c)
            target[c * tileSize + r] = source[r * tileSize + c];
}

} // namespace quintor
