/*
 * Exercises an image cache with room for two full photos. The fixture's folder is declared before
 * the photo that is written into it, because members are initialised in that order. A scripted
 * progress sink records a title when a photo is decoded, which tells a cached answer from a new
 * decoding, while shared and weak pointers show which pixels are still alive.
 */
#include "imaging/image_cache.h"

#include "imaging/pictures.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

namespace quintor {
namespace {

constexpr QSize photoSize(400, 300);
constexpr std::size_t photoBytes = std::size_t{400} * 300 * 4;

class Cache : public testing::Test {
protected:
    ImageFile Photo(const char* name) { return ImageFile(WritePicture(folder / name, photoSize, qRgb(100, 110, 120))); }
    // Works because a photo has 300 rows: loading more than 200 rows reports a title, loading
    // fewer reports none.
    std::size_t CountDecodings() const { return progress.titles.size(); }

    TemporaryFolder folder;
    ScriptedProgress progress;
    ImageCache cache{2 * photoBytes};
    ImageFile a = Photo("a.bmp");
};

TEST_F(Cache, DropsTheOldestPixelsThatNobodyHolds)
{
    const ImageFile b = Photo("b.bmp");
    const ImageFile c = Photo("c.bmp");
    // Holding this pointer protects a, the oldest entry, so b must make room for c instead.
    const auto held = cache.GetImage(a);
    const std::weak_ptr<const Image> released = cache.GetImage(b);
    EXPECT_FALSE(released.expired());
    cache.GetImage(c);
    EXPECT_TRUE(released.expired());
    EXPECT_EQ(cache.GetByteSize(), 2 * photoBytes);
    EXPECT_EQ(cache.GetImage(a), held);
    cache.GetImage(c);
    EXPECT_EQ(CountDecodings(), 3U);
}

TEST_F(Cache, AReducedViewCostsOnlyAReducedCopy)
{
    // Sides are halved, rounding up, while they still cover the wanted size: 6001 / 8 gives 751.
    EXPECT_EQ(ImageCache::GetReducedSize({6001, 4000}, {700, 467}), QSize(751, 500));
    EXPECT_EQ(ImageCache::GetReducedSize({6000, 4000}, {3001, 2000}), QSize(6000, 4000));
    EXPECT_EQ(ImageCache::GetReducedSize({6000, 4000}, {1, 1}), QSize(1, 1));

    // A quarter, 100 x 75, would be too small, so the half is kept: 200 x 150 x 4 = 120000 bytes.
    EXPECT_EQ(cache.GetImage(a, {150, 110})->GetSize(), QSize(200, 150));
    EXPECT_EQ(cache.GetByteSize(), photoBytes / 4);
    EXPECT_EQ(cache.GetImage(a, {90, 60})->GetSize(), QSize(100, 75));
    EXPECT_EQ(CountDecodings(), 1U);
    EXPECT_EQ(cache.GetImage(a)->GetSize(), photoSize);
}

TEST_F(Cache, AnEnhancementReachesEverySizeAndOutlivesItsPixels)
{
    const auto before = cache.GetImage(a);
    cache.SetEnhancement(a, Enhancement().Adjusted(0, 20));
    EXPECT_EQ(PixelOf(*cache.GetImage(a)), qRgb(120, 130, 140));
    EXPECT_EQ(PixelOf(*before), qRgb(100, 110, 120));
    cache.GetImage(Photo("b.bmp"));
    EXPECT_EQ(PixelOf(*cache.GetImage(a, {100, 75})), qRgb(120, 130, 140));
    // An enhancement passed in replaces the stored one for this call alone: 100 - 50 = 50, not 120
    // - 50 = 70.
    EXPECT_EQ(PixelOf(*cache.GetImage(a, {}, Enhancement().Adjusted(0, -50))), qRgb(50, 60, 70));
    EXPECT_EQ(PixelOf(*cache.GetImage(a)), qRgb(120, 130, 140));

    cache.ForgetEnhancement(a);
    EXPECT_EQ(cache.GetImage(a), before);
    cache.SetEnhancement(a, Enhancement().Adjusted(0, 20));
    cache.Clear();
    EXPECT_EQ(PixelOf(*cache.GetImage(a)), qRgb(100, 110, 120));
}

TEST_F(Cache, KeepsAPhotoCDResolutionButNotAReplacedFile)
{
    const auto small = cache.GetImage(ImageFile(Fixture("pcd"), QSize(192, 128)));
    EXPECT_EQ(cache.GetImage(ImageFile(Fixture("pcd"), QSize(384, 256)))->GetSize(), QSize(384, 256));
    EXPECT_EQ(cache.GetImage(ImageFile(Fixture("pcd"), QSize(192, 128))), small);

    const auto old = cache.GetImage(a);
    WritePicture(a.GetFileName(), {40, 30});
    EXPECT_EQ(cache.GetImage(a)->GetSize(), QSize(40, 30));
}

} // namespace
} // namespace quintor
