/*
 * Checks the thumbnail strip from bare geometry up to painted pixels. ThumbLayout is tested with
 * plain numbers, while the Strip fixture builds a group of ten buttons and drives selection,
 * removal and scrolling through it. Painting is judged by grabbing a widget and reading single
 * pixels.
 */
#include "uikit/thumbnails/thumb_group.h"

#include "support/widgets/input.h"
#include "uikit/colours.h"
#include "uikit/controls/bitmap_view.h"
#include "uikit/thumbnails/image_button.h"
#include "uikit/thumbnails/thumb_layout.h"

#include <QScrollBar>
#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;

QImage Picture(QSize size, const QColor& colour = Qt::darkGray)
{
    QImage picture(size, QImage::Format_RGB32);
    // A QImage built from a size has uninitialised pixels, so the fill is needed for predictable
    // colours.
    picture.fill(colour);
    return picture;
}

class Strip : public testing::Test {
protected:
    Strip()
    {
        // Numbers start at 1 but indices at 0, so buttons[0] is number 1, the only tall, narrow
        // picture.
        for (int number = 1; number <= 10; ++number)
            strip.AddThumbNail(
                std::make_unique<ImageButton>(Picture(number == 1 ? QSize(20, 60) : QSize(80, 45)), "a.jpg", number));
        buttons = strip.GetThumbNails<ImageButton>();
        Show(strip);
    }

    bool IsInView(const QWidget& button) const { return strip.contentsRect().contains(button.geometry()); }

    ThumbGroup strip{{302, 152}};
    std::vector<ImageButton*> buttons;
};

TEST(ThumbLayout, LeavesRoomForTheScrollBarOnlyWhenItIsNeeded)
{
    const ThumbLayout crowded({300, 150}, {84, 64}, 10);
    // Ten thumbnails in 3 columns make 4 rows; 2 fit in view, leaving 2 hidden.
    EXPECT_EQ(std::tie(crowded.columns, crowded.rows, crowded.hGap, crowded.vGap, crowded.hiddenRows),
              std::tuple(3, 2, 8, 11, 2));
    EXPECT_EQ(crowded.GetPosition(7, 1), QPoint(100, 82));
    const ThumbLayout full({300, 150}, {84, 64}, 6);
    // With no bar, the spare width is 300 - 3 * 84 = 48, shared by 4 gaps of 12.
    EXPECT_EQ(std::tie(full.hGap, full.hiddenRows), std::tuple(12, 0));
    // Three columns need 252 of the 262 pixels, but the bar takes too much of the remaining 10.
    EXPECT_EQ(ThumbLayout({262, 150}, {84, 64}, 7).columns, 2);
    // Even an area smaller than one thumbnail keeps one column and one visible row.
    EXPECT_EQ(ThumbLayout({50, 20}, {84, 64}, 7).hiddenRows, 6);
}

TEST_F(Strip, ThumbnailsOfDifferentSizesDoNotOverlapAndAllCanBeReached)
{
    for (const ImageButton* first : buttons) {
        for (const ImageButton* second : buttons)
            EXPECT_TRUE(first == second || !first->geometry().intersects(second->geometry()));
    }
    EXPECT_FALSE(IsInView(*buttons[9]));
    strip.SelectAt(9);
    EXPECT_TRUE(IsInView(*buttons[9]));

    // Six thumbnails remain, which fit without scrolling, so the view must return to the top.
    for (int index = 0; index < 4; ++index)
        strip.RemoveThumbNail(*buttons[index]);
    EXPECT_FALSE(Find<QScrollBar>(strip).isVisible());
    EXPECT_TRUE(IsInView(*buttons[4]));
    EXPECT_EQ(strip.findChildren<ImageButton*>().size(), 6);
}

TEST_F(Strip, ShiftTogglesOnlyWhereSeveralMayBeSelected)
{
    // The point lies inside both picture sizes, so it also hits the narrow first button.
    const auto shiftClick = [&](int index) { Click(*buttons[index], QPointF(9, 30), Qt::ShiftModifier); };
    Click(*buttons[0]);
    shiftClick(1);
    EXPECT_THAT(strip.GetSelected(), ElementsAre(buttons[1]));
    strip.SetMultiSelect(true);
    shiftClick(0);
    shiftClick(2);
    // Button 1 was still selected from single mode, so this click removes it from 0, 1, 2.
    shiftClick(1);
    EXPECT_THAT(strip.GetSelected(), ElementsAre(buttons[0], buttons[2]));
    Click(*buttons[3]);
    EXPECT_THAT(strip.GetSelected(), ElementsAre(buttons[3]));
}

TEST_F(Strip, TheSelectionFrameWinsOverTheMark)
{
    // Samples the top edge, where the frame is drawn.
    const auto frameColour = [&] { return buttons[1]->grab().toImage().pixelColor(40, 0); };
    buttons[1]->SetMarked(true);
    EXPECT_EQ(frameColour(), Colour(StandardColour::Green));
    buttons[1]->Select();
    EXPECT_EQ(frameColour(), SelectionColour());
}

TEST(BitMapView, StretchesItsBitmapOverTheWholeView)
{
    BitMapView view;
    view.resize(90, 20);
    // Rules out a view that is red before the bitmap is set.
    EXPECT_NE(view.grab().toImage().pixelColor(89, 19), Qt::red);
    view.SetBitmap(QPixmap::fromImage(Picture({4, 4}, Qt::red)));
    EXPECT_EQ(view.grab().toImage().pixelColor(89, 19), Qt::red);
}

} // namespace
} // namespace quintor
