// These run again at screen scales of 150 and 200 %.

#include "photo/photo_windows_fixture.h"

#include "model/files/project_file.h"
#include "support/environment.h"

#include <QScrollBar>

#include <cstring>
#include <numeric>

namespace quintor {
namespace {

constexpr QSize photoSize(8000, 6000);
constexpr QRect frame(0, 0, 620, 520);

/// Differs between any two pixels that are near each other.
int GreyAt(QPointF photo)
{
    // A step to the right changes the grey by 1 and a step down by 16, modulo 256: (100, 10) gives
    // 260 % 256 = 4. The 1e-6 keeps a coordinate that came out a rounding error below a whole
    // number, such as 4.9999999, in pixel 5. Distant pixels can share a grey, as (16, 0) and (0,
    // 1) do.
    return (static_cast<int>(photo.x() + 1e-6) + 16 * static_cast<int>(photo.y() + 1e-6)) % 256;
}

/// Around the pixels in which two pictures differ.
QRectF Difference(const QImage& first, const QImage& second)
{
    // Starts as a null rectangle, which unites to just the first differing pixel and stays empty
    // when the pictures are equal.
    QRect bounds;
    // Rows are compared whole first, because a lookup of each pixel is slow. Both pictures must
    // have the same size and format.
    for (int y = 0; y < first.height(); ++y)
        if (std::memcmp(first.constScanLine(y), second.constScanLine(y), first.bytesPerLine()) != 0)
            for (int x = 0; x < first.width(); ++x)
                if (first.pixel(x, y) != second.pixel(x, y))
                    bounds |= QRect(x, y, 1, 1);
    // The conversion to QRectF gives an exact centre: a single pixel at (23, 29) has its centre at
    // (23.5, 29.5).
    return bounds;
}

// Sets up one large photograph whose greys encode the position of its pixels, so that a stored
// mark can be compared with the grey that was seen under the cursor.
class Exactness : public PhotoWindowsTest {
protected:
    Exactness()
    {
        // The bytes wrap at 256, so any stretch of the ramp is a valid row. A row starts at most
        // 240 bytes in, and the 256 spare bytes keep the copy of a full width inside the vector.
        // Row 17, for example, starts at 272 % 256 = 16.
        std::vector<uchar> ramp(photoSize.width() + 256);
        std::iota(ramp.begin(), ramp.end(), 0);
        QImage picture(photoSize, QImage::Format_Grayscale8);
        for (int y = 0; y < picture.height(); ++y)
            std::memcpy(picture.scanLine(y), &ramp[GreyAt({0.0, 1.0 * y})], picture.width());
        Use(MakeScene({.photos = 1, .points = 0, .imageWidth = photoSize.width(), .imageHeight = photoSize.height()})
                .project);
        project->GetPhotoCollection()[0]->SetFileName(folder / "ramp.bmp");
        SavePicture(picture, folder / "ramp.bmp");
    }

    /// Clicks a pixel of the screen near each corner. `check` gets its window position, the stored position and the
    /// grey that was under the cursor.
    void MarkCorners(MarkPhotoView& view, const std::function<void(QPointF, QPointF, int)>& check)
    {
        Settle();
        view.SetMode(PhotoMode::PointMark);
        // The corners are chosen in device pixels, but a click takes window coordinates: at a
        // scale of 1.5, pixel (23, 29) is clicked at (15.33, 19.33).
        const double scale = view.devicePixelRatio();
        const QImage before = PictureOf(view);
        const int right = before.width() - 32;
        const int bottom = before.height() - 26;
        for (const QPoint pixel : {QPoint(23, 29), QPoint(right, 31), QPoint(19, bottom), QPoint(right - 1, bottom)}) {
            const int count = Marks().Count();
            Click(view, QPointF(pixel) / scale);
            // An ASSERT leaves only this function, which must return void for it; without a new
            // mark the index below would be out of range.
            ASSERT_EQ(Marks().Count(), count + 1);
            check(QPointF(pixel) / scale, PositionOf(*Marks()[count]), qRed(before.pixel(pixel)));
            // The mark must be drawn evenly around the clicked pixel, so the box around everything
            // that changed has its centre in the middle of that pixel.
            EXPECT_EQ(Difference(before, PictureOf(view)).center(), pixel + QPointF(0.5, 0.5));
            // Takes the mark away again, because the one picture taken before the loop serves as
            // the reference for all four corners.
            changeAgent.UndoChanges();
        }
    }

    // For a view that shows the whole photograph: the fraction of the window at which the click
    // fell must be the fraction of the photograph that is stored. In a view 500 wide, a click at
    // 25 belongs at 25 / 500 * 8000 = 400.
    void ExpectMarksOnTheWholePhotograph(MarkPhotoView& view)
    {
        const QSizeF shown = view.GetImageView()->size();
        MarkCorners(view, [&](QPointF window, QPointF stored, int /*grey*/) {
            EXPECT_NEAR(stored.x(), window.x() / shown.width() * photoSize.width(), 1e-6);
            EXPECT_NEAR(stored.y(), window.y() / shown.height() * photoSize.height(), 1e-6);
        });
    }

    // For a zoomed view: compares greys instead of computing the position, so the check does not
    // depend on the viewport's own arithmetic. An error of one pixel in either direction changes
    // the grey.
    void ExpectMarksOnThePixelsShown(MarkPhotoView& view)
    {
        MarkCorners(view, [](QPointF /*window*/, QPointF stored, int grey) { EXPECT_EQ(GreyAt(stored), grey); });
    }
};

TEST_F(Exactness, AClickMarksThePixelUnderTheCursorAtEveryZoom)
{
    MarkPhotoView& view = Open(0, frame);
    ExpectMarksOnTheWholePhotograph(view);

    for (const Zoom zoom : {Zoom{}, Zoom{.zoomWindow = 12}}) {
        SCOPED_TRACE(zoom.GetRatioText());
        view.SetMode(PhotoMode::ZoomIn);
        // The limit of 40 clicks turns a ratio that is never reached into a failed assertion
        // instead of an endless loop.
        for (int clicks = 0; clicks < 40 && view.GetImageView()->GetViewport().GetZoom() != zoom; ++clicks)
            Click(view, {330, 260});
        ASSERT_THAT(view.windowTitle().toStdString(), testing::EndsWith("(" + zoom.GetRatioText() + ")"));
        ExpectMarksOnThePixelsShown(view);

        const QRect beforePan = view.GetImageView()->GetViewport().GetVisibleRect();
        view.SetMode(PhotoMode::Pan);
        Drag(view, {300, 300}, {180, 240});
        const QPointF panned = view.GetImageView()->GetViewport().GetVisibleRect().topLeft() - beforePan.topLeft();
        // Dragging left and up by 120 x 60 moves the visible part right and down. Both numbers
        // divide by 12, so at a magnification of 12 the pan is exactly 10 x 5 pixels of the
        // photograph.
        EXPECT_EQ(panned * zoom.GetMagnification(), QPointF(120, 60));
        ExpectMarksOnThePixelsShown(view);

        for (const char* bar : {"horizontalBar", "verticalBar"})
            Find<QScrollBar>(view, bar).triggerAction(QScrollBar::SliderToMaximum);
        // The bottom right of a QRect is the last pixel inside it, hence 7999 and 5999 and not the
        // size.
        EXPECT_EQ(view.GetImageView()->GetViewport().GetVisibleRect().bottomRight(), QPoint(7999, 5999));
        ExpectMarksOnThePixelsShown(view);
    }

    // The view is still in point mode and scrolled to the far corner. Every earlier mark was
    // undone, so this one has index 0.
    Click(view, {101.5, 77});
    const QPointF stored = PositionOf(*Marks()[0]);
    changeAgent.ClearChanges();
    WriteProjectFile(*project, folder / "marked.qnp");
    // The open window stays and passes to the project just read; the display list below is that of
    // the same view.
    Use(ReadProjectFile(folder / "marked.qnp"));
    EXPECT_EQ(PositionOf(*Marks()[0]), stored);
    EXPECT_EQ(view.GetDisplayList().FindDisplayPoint(*Marks()[0])->GetPosition(), QPointF(101.5, 77));
}

TEST_F(Exactness, APannedPictureIsThePictureDrawnAfresh)
{
    // Replaces the project of the constructor but uses its picture file again, now with many
    // points, lines and surfaces drawn on top.
    Use(MakeScene({.photos = 1,
                   .points = 300,
                   .lines = 400,
                   .surfaces = 100,
                   .imageWidth = photoSize.width(),
                   .imageHeight = photoSize.height()})
            .project);
    project->GetPhotoCollection()[0]->SetFileName(folder / "ramp.bmp");
    MarkPhotoView& view = Open(0, frame);
    ImageView& imageView = *view.GetImageView();
    // The ratios must run from coarse to fine, because the loop below only ever zooms in.
    for (const Zoom zoom : {Zoom{.zoomImage = 8}, Zoom{.zoomImage = 3}, Zoom{}, Zoom{.zoomWindow = 12}}) {
        SCOPED_TRACE(zoom.GetRatioText());
        view.SetMode(PhotoMode::ZoomIn);
        for (int clicks = 0; clicks < 40 && imageView.GetViewport().GetZoom() != zoom; ++clicks)
            Click(view, {330, 260});
        ASSERT_EQ(imageView.GetViewport().GetZoom(), zoom);
        view.SetMode(PhotoMode::Pan);
        // Small steps in both directions, along one axis and along both, so that strips are
        // uncovered at different edges of the picture.
        for (const QPointF step : {QPointF(-7, -3), QPointF(5, 9), QPointF(-1, 0), QPointF(0, 2), QPointF(-3, -3)}) {
            Drag(view, {300, 300}, QPointF(300, 300) + step);
            const QImage panned = PictureOf(view);
            // The first grab shows what the pan left on the screen; after this the second one has
            // to be drawn anew.
            imageView.Invalidate();
            const QRectF difference = Difference(panned, PictureOf(view));
            EXPECT_TRUE(difference.isEmpty())
                << "after a step of " << step.x() << ", " << step.y() << " from " << difference.x() << ", "
                << difference.y() << " size " << difference.width() << " x " << difference.height();
        }
    }
}

TEST_F(Exactness, AClickOnAChipIsStoredInPixelsOfThePhotograph)
{
    // Must be in force before the window opens, because the chip is chosen then.
    const ScopedSettings settings("[Image]\nImageResolutions=3\n");
    MarkPhotoView& view = Open(0, frame, true);
    ASSERT_EQ(view.GetImageView()->GetViewport().GetImageSize(), QSize(640, 480));
    EXPECT_THAT(view.parentWidget()->windowTitle().toStdString(), testing::EndsWith(") Low Res"));
    // The chip is 12.5 times smaller than the photograph, so a click on its pixel 100 has to be
    // stored as 1250.
    ExpectMarksOnTheWholePhotograph(view);

    // Asking again for a photograph that is already open makes no new window. The existing one
    // changes from the chip to the full picture, even though a chip is requested again.
    EXPECT_EQ(manager.OpenPhotoWindow(view.GetPhotograph(), {}, true), nullptr);
    EXPECT_EQ(view.GetImageView()->GetViewport().GetImageSize(), photoSize);
    EXPECT_THAT(view.parentWidget()->windowTitle().toStdString(), testing::EndsWith(")"));
}

} // namespace
} // namespace quintor
