/*
 * Checks the colour that a face gets from its triangle in a photograph, by average and by
 * histogram, on images of two plain colours whose right answer can be worked out by hand.
 */
#include "exports/vrml/face_colour.h"

#include "imaging/image.h"

#include <gtest/gtest.h>

namespace quintor {
namespace {

/// 100 x 100 pixels: `left` in the first 30 columns, `right` in the others.
Image TwoColours(QRgb left, QRgb right)
{
    std::vector<QRgb> row(100, right);
    std::fill_n(row.begin(), 30, left);
    Image image(100, 100, false);
    for (int y = 0; y < 100; ++y)
        image.PutRow(y, row);
    return image;
}

void ExpectColour(const FaceColour& found, const QColor& expected, double tolerance)
{
    // Colours are found as fractions of 256, so a red of 200 comes as 200 / 256.
    EXPECT_NEAR(found.red * 256.0, expected.red(), tolerance) << expected.name().toStdString();
    EXPECT_NEAR(found.green * 256.0, expected.green(), tolerance) << expected.name().toStdString();
    EXPECT_NEAR(found.blue * 256.0, expected.blue(), tolerance) << expected.name().toStdString();
}

// Reaches far beyond the image on every side, so that all its pixels lie inside.
constexpr std::array<Point2DDouble, 3> wholeImage{{{-1e6, -1e6}, {1e12, -1e6}, {-1e6, 1e12}}};

TEST(FaceColour, AveragesThePixelsInsideBothTheTriangleAndTheImage)
{
    const Image image = TwoColours(qRgb(200, 0, 0), qRgb(0, 0, 100));
    // Over the whole image, 30 columns of red 200 average to 60 and 70 columns of blue 100 to 70.
    // Seven red and three blue pixels give 140 and 30. A triangle smaller than a pixel still gets
    // a colour, and one wholly left of the image gets that of the left columns.
    const struct {
        std::array<Point2DDouble, 3> corners;
        QColor expected;
    } cases[] = {{wholeImage, {60, 0, 70}},
                 {{{{28.9, 10}, {31.9, 10}, {28, 13.5}}}, {140, 0, 30}}, // 4 + 3 red and 2 + 1 blue pixels
                 {{{{40.2, 5.2}, {40.6, 5.3}, {40.4, 5.8}}}, {0, 0, 100}},
                 {{{{-50, 20}, {-40, 20}, {-50, 30}}}, {200, 0, 0}}};
    for (const auto& [corners, expected] : cases)
        ExpectColour(AverageFaceColour(image, corners, ColourSampling::Average), expected, 1e-9);
}

TEST(FaceColour, TheHistogramGivesTheCommonestColourOfAnyHue)
{
    // `common` fills 70 of the 100 columns. White-grey and black are among the cases because they
    // have no hue to be sorted by.
    for (const QRgb common :
         {0xc86432U, 0x64c832U, 0x32c864U, 0x3264c8U, 0x6432c8U, 0xc83264U, 0xff0000U, 0xf0f0f0U, 0U})
        ExpectColour(AverageFaceColour(TwoColours(qRgb(9, 99, 9), common), wholeImage, ColourSampling::Histogram),
                     QColor(common), 16.0); // A bin is a 63rd of the colour circle wide.
}

} // namespace
} // namespace quintor
