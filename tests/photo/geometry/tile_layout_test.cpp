/*
 * Checks the last tile of grids on a 1200 x 600 area. Ten windows get four columns and four rows,
 * so the tenth starts at (300, 300).
 */
#include "photo/geometry/tile_layout.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

TEST(TileLayout, PlacesTheLastWindow)
{
    const std::pair<int, QRect> cases[] = {
        {1, {0, 0, 1200, 600}},    {2, {600, 0, 600, 600}},    {3, {0, 300, 600, 300}}, {5, {400, 300, 400, 300}},
        {9, {800, 400, 400, 200}}, {10, {300, 300, 300, 150}}, {16, {0, 360, 240, 120}}};
    for (const auto& [count, tile] : cases)
        EXPECT_EQ(ComputeTileLayout(count, {1200, 600}).GetTile(count - 1), tile) << count;
}

} // namespace
} // namespace quintor
