#include "compute/bundle/tiled_symmetric.h"

namespace quintor {
namespace {

/// Four numbers that the compiler keeps in one register where the processor has registers that wide, and in two
/// otherwise; read and written anywhere in a tile.
using Quad = double __attribute__((vector_size(32), aligned(8), may_alias));

// Four rows of the product, two quads wide, are summed in registers over the whole inner dimension, so that each
// number loaded from `right` serves four rows and each from `left` eight columns. The sums run in the same order on any
// number of threads and with registers of either width, and each product is rounded before it is subtracted, fused
// multiply-adds being left out as everywhere in the adjustment: so every processor gives the same bits.
template <bool leftTransposed>
__attribute__((always_inline)) inline void SubtractProductOf(double* product, const double* left, const double* right)
{
    // Where row r + i, column k of the left tile lies.
    const auto at = [left](int r, int k) { return leftTransposed ? left[k * tileSize + r] : left[r * tileSize + k]; };
    for (int r = 0; r < tileSize; r += 4) {
        for (int c = 0; c < tileSize; c += 8) {
            // Named one by one, since an array of them would be kept in memory.
            Quad low0 = {}, high0 = {}, low1 = {}, high1 = {}, low2 = {}, high2 = {}, low3 = {}, high3 = {};
            for (int k = 0; k < tileSize; ++k) {
                const Quad low = *reinterpret_cast<const Quad*>(right + k * tileSize + c);
                const Quad high = *reinterpret_cast<const Quad*>(right + k * tileSize + c + 4);
                const double f0 = at(r, k);
                const double f1 = at(r + 1, k);
                const double f2 = at(r + 2, k);
                const double f3 = at(r + 3, k);
                low0 += f0 * low;
                high0 += f0 * high;
                low1 += f1 * low;
                high1 += f1 * high;
                low2 += f2 * low;
                high2 += f2 * high;
                low3 += f3 * low;
                high3 += f3 * high;
            }
            // Written out, since a function that took quads would be compiled for the narrowest registers.
            double* const row = product + r * tileSize + c;
            *reinterpret_cast<Quad*>(row) -= low0;
            *reinterpret_cast<Quad*>(row + 4) -= high0;
            *reinterpret_cast<Quad*>(row + tileSize) -= low1;
            *reinterpret_cast<Quad*>(row + tileSize + 4) -= high1;
            *reinterpret_cast<Quad*>(row + 2 * tileSize) -= low2;
            *reinterpret_cast<Quad*>(row + 2 * tileSize + 4) -= high2;
            *reinterpret_cast<Quad*>(row + 3 * tileSize) -= low3;
            *reinterpret_cast<Quad*>(row + 3 * tileSize + 4) -= high3;
        }
    }
}

__attribute__((target("arch=x86-64-v3"))) void WideProduct(double* product, const double* left, const double* right)
{
    SubtractProductOf<false>(product, left, right);
}

__attribute__((target("arch=x86-64-v3"))) void WideTransposedProduct(double* product, const double* left,
                                                                     const double* right)
{
    SubtractProductOf<true>(product, left, right);
}

void NarrowProduct(double* product, const double* left, const double* right)
{
    SubtractProductOf<false>(product, left, right);
}

void NarrowTransposedProduct(double* product, const double* left, const double* right)
{
    SubtractProductOf<true>(product, left, right);
}

/// Registers four numbers wide.
bool HasWideRegisters()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

const bool wideRegisters = HasWideRegisters();

} // namespace

TiledSymmetric::TiledSymmetric(int order)
    : rows(order), tiles((order + tileSize - 1) / tileSize),
      values(static_cast<std::size_t>(tiles) * (tiles + 1) / 2 * tileElements)
{
    for (int i = order; i < tiles * tileSize; ++i)
        lower(i, i) = 1.0;
}

void SubtractTileProduct(double* product, const double* left, const double* right)
{
    (wideRegisters ? WideProduct : NarrowProduct)(product, left, right);
}

void SubtractTransposedTileProduct(double* product, const double* left, const double* right)
{
    (wideRegisters ? WideTransposedProduct : NarrowTransposedProduct)(product, left, right);
}

void TransposeTile(double* target, const double* source)
{
    for (int r = 0; r < tileSize; ++r)
        for (int c = 0; c < tileSize; ++c)
            target[c * tileSize + r] = source[r * tileSize + c];
}

} // namespace quintor
