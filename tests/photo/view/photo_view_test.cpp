/*
 * Drives a photo view through zooming, panning, loading and enhancing, and checks what can be seen
 * of it: title, visible rectangle, scroll bars, message numbers and pixels. The project has two
 * unmarked photographs of 1600 x 1200 in the temporary folder. After a zoom the view goes on
 * showing the pixels it holds until Settle has run, so tests call that before they look at the
 * held size or at the messages of a failed read. The chip level is tested as a plain function,
 * without a window.
 */
#include "photo/photo_windows_fixture.h"

#include "core/files.h"
#include "photo/view/photo_picture.h"
#include "support/environment.h"

#include <QScrollBar>

#include <fstream>

namespace quintor {
namespace {

class PhotoViewTest : public PhotoWindowsTest {
protected:
    PhotoViewTest() { Use(MakeUnmarkedProject(folder.Path(), 2, {1600, 1200})); }

    static std::string TitleOf(const PhotoView& view) { return view.parentWidget()->windowTitle().toStdString(); }
    static QSize HeldSize(const PhotoView& view) { return view.GetImageView()->GetImage()->GetSize(); }
};

TEST_F(PhotoViewTest, ZoomsToABoxWhereverItIsReleasedAndFitsOnADoubleClick)
{
    MarkPhotoView& view = Open();
    EXPECT_EQ(TitleOf(view), "Camera Station: 1 (1:3.5)");
    const ImageViewport& viewport = view.GetImageView()->GetViewport();
    const QPoint corner = IntegerPart(viewport.WindowPointToImage({100, 100}));

    view.SetMode(PhotoMode::ZoomArea);
    // This box has a height but no width, so it must not zoom.
    Drag(view, {100, 100}, {100, 200});
    EXPECT_FALSE(viewport.IsPartlyShown());

    Press(view, {165, 140});
    MoveTo(view, {100, 100});
    // The box is drawn towards the upper left, and its corner is where the last move ended. The
    // release outside the window must not shift it.
    Release(view, {-50, -50});
    EXPECT_EQ(TitleOf(view), "Camera Station: 1 (2:1)");
    EXPECT_EQ(viewport.GetVisibleRect().topLeft(), corner);
    EXPECT_TRUE(Find<QScrollBar>(view, "verticalBar").isVisible());

    DoubleClick(view, {50, 50});
    EXPECT_EQ(TitleOf(view), "Camera Station: 1 (1:3.5)");
    EXPECT_FALSE(Find<QScrollBar>(view, "verticalBar").isVisible());
}

TEST_F(PhotoViewTest, APanThatABoxInterruptsEndsThereWhereverTheButtonGoesUp)
{
    MarkPhotoView& view = Open();
    // Two clicks enlarge the photograph beyond the window; fitted to it there would be nothing to
    // pan.
    view.SetMode(PhotoMode::ZoomIn);
    Click(view, {200, 150});
    Click(view, {200, 150});
    view.SetMode(PhotoMode::Pan);
    const ImageViewport& viewport = view.GetImageView()->GetViewport();
    // The box either swallows the release of the button or leaves it to arrive afterwards; the pan
    // must be over in both cases.
    for (const bool releasedInTheBox : {true, false}) {
        Press(view, {200, 150});
        MoveTo(view, {180, 140});
        const QRect panned = viewport.GetVisibleRect();
        InterruptWithModalBox(view, releasedInTheBox);
        MoveTo(view, {120, 100});
        EXPECT_EQ(viewport.GetVisibleRect(), panned) << releasedInTheBox;
        Release(view, {120, 100});
    }
}

TEST_F(PhotoViewTest, HoldsNoFinerPixelsThanItShowsAndReadsNoneWhilePainting)
{
    // At 1:3.5 the width of 1600 takes about 457 screen pixels, so a picture 800 wide is enough.
    MarkPhotoView& view = Open();
    EXPECT_EQ(HeldSize(view), QSize(800, 600));

    view.ZoomToRect({0, 0, 100, 100});
    // Painting at the new zoom makes do with the coarse picture; the finer one is there only after
    // Settle.
    PictureOf(view);
    EXPECT_EQ(HeldSize(view), QSize(800, 600));
    Settle();
    EXPECT_EQ(HeldSize(view), QSize(1600, 1200));

    view.FitWindowToImage();
    Settle();
    EXPECT_EQ(HeldSize(view), QSize(800, 600));
}

TEST_F(PhotoViewTest, KeepsItsPictureWhenTheFileHasGone)
{
    MarkPhotoView& view = Open();
    // The zoom asks for finer pixels that can no longer be read. That gives one message, and the
    // grey of 128 stays on the screen.
    std::filesystem::remove(view.GetPhotograph()->GetFileName());
    view.ZoomToRect({0, 0, 100, 100});
    Settle();
    EXPECT_THAT(messages.TakeIds(), testing::ElementsAre(530));
    EXPECT_EQ(qRed(PictureOf(view).pixel(10, 10)), 128);
}

TEST_F(PhotoViewTest, ADamagedFileLeavesNoWindow)
{
    // The temporary stream closes at the end of the statement, so the text is on disk before Open
    // reads it.
    std::ofstream(project->GetPhotoCollection()[0]->GetFileName()) << "no picture";
    EXPECT_THROW(Open(), FileException);
    EXPECT_THAT(messages.TakeIds(), testing::ElementsAre(404));
    EXPECT_TRUE(area.subWindowList().empty());
    EXPECT_TRUE(manager.GetWindows().empty());
}

TEST_F(PhotoViewTest, AnEnhancementLastsThroughZoomingAndEndsWithTheWindow)
{
    MarkPhotoView& view = Open();
    view.SetEnhancement(Enhancement().Adjusted(0, 50));
    view.ZoomToRect({0, 0, 100, 100});
    Settle();
    // The blank photograph has grey 128, and the adjustment adds 50.
    EXPECT_EQ(qRed(PictureOf(view).pixel(10, 10)), 178);

    view.parentWidget()->close();
    EXPECT_EQ(qRed(PictureOf(Open()).pixel(10, 10)), 128);
}

TEST(ChooseChipLevel, TakesTheLargestChipThatTheWindowNearlyHolds)
{
    EXPECT_EQ(ChooseChipLevel({500, 400}, {3072, 2048}), std::nullopt);
    const ScopedSettings settings("[Image]\nImageResolutions=3\n");
    EXPECT_EQ(ChooseChipLevel({500, 400}, {3072, 2048}), 3);
    EXPECT_EQ(ChooseChipLevel({400, 300}, {3072, 2048}), 2);
    // Even a tiny window gets level 2, the same as one of 400 x 300. The next case is just as low
    // but 2048 wide and gets no chip, so the width alone can rule chips out.
    EXPECT_EQ(ChooseChipLevel({70, 70}, {3072, 2048}), 2);
    EXPECT_EQ(ChooseChipLevel({2048, 300}, {3072, 2048}), std::nullopt);
}

} // namespace
} // namespace quintor
