/*
 * Chooses the grid for a number of tiles: fixed shapes up to nine, then a square with a place for
 * each.
 */
#include "photo/geometry/tile_layout.h"

#include <cmath>

namespace quintor {

TileLayout ComputeTileLayout(int count, QSize area)
{
    const auto grid = [area](int columns, int rows) {
        return TileLayout{{area.width() / columns, area.height() / rows}, columns};
    };
    if (count <= 1)
        return grid(1, 1);
    if (count == 2)
        return grid(2, 1);
    if (count <= 4)
        return grid(2, 2);
    if (count <= 6)
        return grid(3, 2);
    // The root is cut to a whole number before one is added, so 10 gives a side of 4 and 16
    // already gives 5.
    const int side = count <= 9 ? 3 : static_cast<int>(std::sqrt(count)) + 1;
    return grid(side, side);
}

} // namespace quintor
