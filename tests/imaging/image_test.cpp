/*
 * Tests pixel operations on small images whose results can be checked by hand: conversion from
 * QImage palettes, sampling, cropping, smoothing and contrast. Images are built from rows of grey
 * values or from single colours, changed, and read back by pixel or by row. The last test saves to
 * disk and checks that a failed write keeps the earlier file.
 */
#include "imaging/image.h"

#include "core/files.h"
#include "imaging/enhancement.h"
#include "imaging/image_file.h"
#include "imaging/pictures.h"
#include "support/environment.h"

#include <QColorSpace>

namespace quintor {
namespace {

QRgb Grey(int value)
{
    return qRgb(value, value, value);
}

// Needs at least one row, and the first row sets the width for all.
Image GreyImage(const std::vector<std::vector<int>>& rows)
{
    Image image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), true);
    for (int y = 0; y < std::ssize(rows); ++y) {
        std::vector<QRgb> colours;
        std::ranges::transform(rows[y], std::back_inserter(colours), Grey);
        image.PutRow(y, colours);
    }
    return image;
}

TEST(Image, APaletteBecomesGreyOnlyWhenAllItsColoursAre)
{
    QImage picture(256, 1, QImage::Format_Indexed8);
    picture.setColorCount(256);
    for (int i = 0; i < 256; ++i) {
        // The palette runs backwards, so taking an index for its grey value would show up at once.
        picture.setColor(i, Grey(255 - i));
        picture.setPixel(i, 0, i);
    }
    picture.setColorSpace(QColorSpace::DisplayP3);
    const Image grey(picture);
    EXPECT_TRUE(grey.IsGreyScale());
    EXPECT_TRUE(grey.ScaledCopy({16, 1}).IsGreyScale());
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(PixelOf(grey, i), Grey(255 - i));

    QImage twoColours(2, 1, QImage::Format_Mono);
    twoColours.setColorTable({qRgb(200, 0, 0), qRgb(0, 0, 100)});
    twoColours.setPixel(0, 0, 0);
    twoColours.setPixel(1, 0, 1);
    // Halfway between the two colours, red is (200 + 0) / 2 = 100 and blue (0 + 100) / 2 = 50.
    EXPECT_EQ(Image(twoColours).SamplePixel(0.5, 0.0, true), qRgb(100, 0, 50));
}

TEST(Image, SamplingCountsMissingNeighboursAsBlack)
{
    const Image image = GreyImage({{100, 200}, {40, 80}});
    EXPECT_EQ(image.SamplePixel(1.9, 0.9, false), Grey(200));
    // Truncating -0.1 would give column 0, so the range has to be checked before the conversion to
    // an integer.
    for (const double outside : {-0.1, 2.0, 1e300, std::nan("")})
        EXPECT_EQ(image.SamplePixel(outside, 0.0, false), std::nullopt);

    // The centre is (100 + 200 + 40 + 80) / 4 = 105. At x = -0.25 three quarters of 100 remain,
    // and positions far outside or not a number give black rather than no value.
    const struct {
        double x, y;
        int value;
    } blends[] = {{0.5, 0.5, 105}, {1.5, 0.0, 100},  {-0.25, 0.0, 75},
                  {0.0, -0.5, 50}, {-1e300, 0.0, 0}, {std::nan(""), 0.0, 0}};
    for (const auto& blend : blends)
        EXPECT_EQ(image.SamplePixel(blend.x, blend.y, true), Grey(blend.value)) << blend.x << ", " << blend.y;
}

TEST(Image, RowsAndPartsStayInsideTheImage)
{
    const Image image = GreyImage({{1, 2, 3}, {4, 5, 6}});
    EXPECT_THAT(image.GetRow(2), testing::IsEmpty());
    // The rectangle is fitted to the image: row 7 becomes the last row, width 9 is cut to 2 and
    // height 0 becomes at least 1.
    EXPECT_THAT(Image(image, QRect(1, 7, 9, 0)).GetRow(0), testing::ElementsAre(Grey(5), Grey(6)));
}

TEST(Image, SmoothingAveragesNinePixelsAndLeavesCopiesAlone)
{
    const Image original = GreyImage({{0, 0, 0, 0}, {0, 90, 0, 0}, {0, 0, 0, 0}});
    Image image = original;
    image.Smooth();
    // The sum is divided by nine at the edge too: 90 / 9 = 10 in column 0, where dividing by the
    // six pixels present would give 15.
    EXPECT_THAT(image.GetRow(1), testing::ElementsAre(Grey(10), Grey(10), Grey(10), Grey(0)));
    EXPECT_EQ(PixelOf(original, 1, 1), Grey(90));
}

TEST(Image, ContrastStretchesAboutMidGreyAndAmountsAreClamped)
{
    Image image(1, 1, false);
    image.PutRow(0, std::vector{qRgb(118, 128, 250)});
    // Contrast is the first argument. Here it roughly triples the distance from 128, and then
    // brightness is added: 128 - 30 + 5 = 103, while 250 stops at 255.
    image.AdjustBrightnessContrast(64, 5);
    EXPECT_EQ(PixelOf(image), qRgb(103, 133, 255));
    EXPECT_EQ(Enhancement().Adjusted(200, -300), Enhancement().Adjusted(127, -127));
    EXPECT_TRUE(Enhancement().Adjusted(0, 0).IsNeutral());
}

TEST(Image, AFailedSaveLeavesTheOldFile)
{
    const TemporaryFolder folder;
    const auto path = folder / "texture.jpg";
    GreyImage({{77}}).Save(path);
    {
        const ScopedFullDisk fullDisk(100);
        EXPECT_THROW(Image(64, 64, false).Save(path), FileException);
    }
    // No partly written file may remain beside the old one.
    EXPECT_THAT(folder.Names(), testing::ElementsAre("texture.jpg"));
    const Image saved = ImageFile(path).Load();
    // The image that failed to save was created as colour, so a grey result shows that the old
    // contents survived.
    EXPECT_TRUE(saved.IsGreyScale());
    EXPECT_THAT(PixelOf(saved), IsColourNear(Grey(77), 1));
}

} // namespace
} // namespace quintor
