#include "support/scenes/house_pictures.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quintor {
namespace {

/// FNV-1a over the pixels.
std::uint64_t Digest(const HousePicture& picture)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::uint32_t pixel : picture.pixels)
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (pixel >> shift) & 0xffU;
            hash *= 0x100000001b3ULL;
        }
    return hash;
}

// The example project's six photographs, at a twentieth of their size: a faster ray caster must show the same house
// pixel for pixel. The digests are those of the plain caster that tried every face for every ray.
TEST(ExamplePhotographs, LookAsTheyAlwaysDid)
{
    const SyntheticScene scene = MakeScene(ExampleHouseScene(120, 80));
    const std::uint64_t digests[] = {6716019558770466796ULL, 5372260674684950637ULL,  14811891112640485025ULL,
                                     7152685471974975129ULL, 12603175390959386996ULL, 16848458277965539799ULL};
    for (int photo = 0; photo < 6; ++photo)
        EXPECT_EQ(Digest(RenderHousePhotograph(scene, photo)), digests[photo]) << photo;
}

} // namespace
} // namespace quintor
