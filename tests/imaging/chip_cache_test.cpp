/*
 * Asks ChipCache for reduced pictures of photographs and checks their sizes, their colours and the
 * .cch file that keeps them beside the photograph. Nearly every request builds a new ChipCache, so
 * what it finds again comes from that file and not from the object. The count of decodings tells a
 * stored chip from one made anew, and the colour tells whose picture it shows.
 */
#include "imaging/chip_cache.h"

#include "core/files.h"
#include "imaging/chip_file.h"
#include "imaging/pictures.h"
#include "support/environment.h"
#include "support/scripted_sinks.h"

#include <fstream>

namespace quintor {
namespace {

constexpr QRgb red = qRgb(200, 0, 0);
constexpr QRgb blue = qRgb(0, 0, 200);

class Chips : public testing::Test {
protected:
    /// Every decoding of these photographs starts one progress stage.
    std::size_t CountDecodings() const { return progress.titles.size(); }

    // The folder must come before the photograph, which is written into it during construction.
    TemporaryFolder folder;
    ScriptedProgress progress;
    ScriptedMessages messages;
    std::filesystem::path photo = WritePicture(folder / "a.bmp", {400, 300}, red);
};

TEST_F(Chips, KeepTheProportionsInsideTheBoxOfTheirLevel)
{
    // The smaller ratio decides: 240 / 1600 = 0.15 gives 180 x 240. Fractions are cut, so 426.67
    // becomes 426, but a side never falls below 1, as in 80 x 1.
    EXPECT_EQ(ChipCache::FitLevelSize({320, 240}, {1200, 1600}), QSize(180, 240));
    EXPECT_EQ(ChipCache::FitLevelSize({640, 480}, {768, 512}), QSize(640, 426));
    EXPECT_EQ(ChipCache::FitLevelSize({80, 60}, {9000, 10}), QSize(80, 1));
    EXPECT_EQ(ChipCache(photo).GetChip(7).value().GetSize(), QSize(80, 60));

    const ScopedSettings settings("[Image]\nImageResolutions=3\nImageWRes2=100\nImageHRes2=100\nImageWRes3=100\n");
    EXPECT_EQ(ChipCache(photo).GetChip(2).value().GetSize(), QSize(100, 75));
    // Level 3 has a width but no height in the settings, so both sides fall back to 640 x 480.
    EXPECT_EQ(ChipCache::GetLevelSize(3), QSize(640, 480));
    EXPECT_FALSE(ChipCache(photo).GetChip(4));
}

TEST_F(Chips, AreMadeOnceForEachLevelAndEachOfTwoNamesakes)
{
    const auto namesake = WritePicture(folder / "a.tif", {400, 300}, blue);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(PixelOf(ChipCache(photo).GetThumbnailChip()), red);
        EXPECT_EQ(PixelOf(ChipCache(namesake).GetThumbnailChip()), blue);
        EXPECT_EQ(ChipCache(photo).GetChip(2).value().GetSize(), QSize(320, 240));
        // Two thumbnails and one level 2 chip make three decodings; the second round must add
        // none, though both photographs share a.cch.
        EXPECT_EQ(CountDecodings(), 3U);
    }
    EXPECT_THAT(folder.Names(), testing::ElementsAre("a.bmp", "a.cch", "a.tif"));
}

TEST_F(Chips, OfAReplacedPhotographAreDropped)
{
    ChipCache(photo).GetChip(1);
    ChipCache(photo).GetChip(2);
    const auto time = std::filesystem::last_write_time(photo);
    WritePicture(photo, {400, 300}, blue);
    // The new file is made to look older than the one it replaces, so a check for newer files
    // alone would keep the red chips.
    std::filesystem::last_write_time(photo, time - std::chrono::hours(1));
    EXPECT_EQ(PixelOf(ChipCache(photo).GetThumbnailChip()), blue);
    EXPECT_EQ(ReadChipFile(folder / "a.cch").size(), 1U);
}

TEST_F(Chips, InADamagedFileAreAMiss)
{
    const Image chip = ChipCache(photo).GetThumbnailChip();
    const std::string bytes = ReadWholeFile(folder / "a.cch");
    std::mt19937 random(11);
    for (int round = 0; round < 1000; ++round) {
        const std::string damaged = Damaged(bytes, random);
        std::ofstream(folder / "a.cch", std::ios::binary) << damaged;
        // Damage may happen to leave the bytes as they were, and only then may the chip be read.
        ASSERT_EQ(ReadChipFile(folder / "a.cch").size(), damaged == bytes ? 1U : 0U);
    }
    EXPECT_EQ(ChipCache(photo).GetThumbnailChip().GetPixels(), chip.GetPixels());
    EXPECT_EQ(ReadWholeFile(folder / "a.cch"), bytes);
}

TEST_F(Chips, OfAnEarlierReaderAreMadeAnew)
{
    ChipCache(photo).GetThumbnailChip();
    std::string bytes = ReadWholeFile(folder / "a.cch");
    // Only the first eight bytes change, so the refusal must rest on them and not on damage to the
    // chip.
    bytes.replace(0, 8, "QKCHIPS1");
    WriteWholeFile(folder / "a.cch", bytes);
    EXPECT_EQ(PixelOf(ChipCache(photo).GetThumbnailChip()), red);
    EXPECT_EQ(CountDecodings(), 2U);
    EXPECT_EQ(ReadChipFile(folder / "a.cch").size(), 1U);
}

TEST_F(Chips, ThatCannotBeStoredAreStillGiven)
{
    ChipCache(photo).GetChip(1);
    {
        // The larger chip does not fit, but it is still returned, the stored thumbnail survives
        // and no message appears.
        const ScopedFullDisk fullDisk(20000);
        EXPECT_EQ(PixelOf(ChipCache(photo).GetChip(2).value()), red);
    }
    EXPECT_EQ(ReadChipFile(folder / "a.cch").size(), 1U);
    EXPECT_THAT(messages.TakeIds(), testing::IsEmpty());

    std::filesystem::remove(folder / "a.cch");
    // A folder of that name keeps the chip file from being written at all, which is reported,
    // unlike the full disk.
    std::filesystem::create_directory(folder / "a.cch");
    EXPECT_EQ(PixelOf(ChipCache(photo).GetThumbnailChip()), red);
    EXPECT_THAT(messages.TakeIds(), testing::ElementsAre(534));
}

TEST_F(Chips, OfAPhotoCDComeFromItsOwnResolutions)
{
    std::filesystem::copy(Fixture("pcd"), folder / "b.pcd");
    // The smallest Photo CD resolution is 192 x 128, and 128 * 80 / 192 = 53.3 is cut to 53.
    EXPECT_EQ(ChipCache(folder / "b.pcd").GetThumbnailChip().GetSize(), QSize(80, 53));
    EXPECT_EQ(CountDecodings(), 0U) << "the smallest resolution is too small for a progress stage";
    EXPECT_FALSE(FileExists(folder / "b.cch"));
}

} // namespace
} // namespace quintor
