#include "support/scenes/house_pictures.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace quintor {
namespace {

// The example project's six photographs, small: the caster that tries only the faces in front of the camera must show
// the same house, pixel for pixel, as the one that tries every face for every ray.
TEST(HousePictures, TryingOnlyTheFacesInFrontOfTheCameraShowsTheSameHouse)
{
    for (const auto& [width, height, samples] : {std::tuple{120, 80, 2}, {301, 199, 1}}) {
        const SyntheticScene scene = MakeScene(ExampleHouseScene(width, height));
        for (int photo = 0; photo < 6; ++photo) {
            SCOPED_TRACE("photograph " + std::to_string(photo) + " of " + std::to_string(width));
            const HousePicture facing = RenderHousePhotograph(scene, photo, samples, HouseFaces::Facing);
            const HousePicture every = RenderHousePhotograph(scene, photo, samples, HouseFaces::Every);
            ASSERT_EQ(facing.pixels.size(), static_cast<std::size_t>(width * height));
            const auto differs = std::ranges::mismatch(facing.pixels, every.pixels).in1;
            EXPECT_TRUE(differs == facing.pixels.end())
                << "pixel " << differs - facing.pixels.begin() << " differs, of " << facing.pixels.size();
            // The house shows, in walls and a roof redder than they are green, unlike the sky and the lawn.
            const auto house = std::ranges::count_if(
                every.pixels, [](std::uint32_t pixel) { return (pixel >> 16 & 0xff) > (pixel >> 8 & 0xff); });
            EXPECT_GT(house, width * height / 20);
        }
    }
}

} // namespace
} // namespace quintor
