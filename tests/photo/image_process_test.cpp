/*
 * Drives the enhancement dialog on a plain grey picture and reads the result back from the photo
 * window. Brightness is added to the grey of 100, so the expected pixel tells which settings are
 * in force. Accepted settings are also looked up in the image cache that the windows share.
 */
#include "photo/dialogs/image_process.h"

#include "imaging/image_cache.h"
#include "imaging/pictures.h"
#include "model/photos/photograph.h"
#include "photo/view/photo_view.h"
#include "support/environment.h"
#include "support/widgets/input.h"

#include <QSlider>

namespace quintor {
namespace {

class Enhancing : public testing::Test {
protected:
    Enhancing() { ShowPhoto(view, false); }

    static void ShowPhoto(PhotoView& window, bool useChip)
    {
        window.resize(300, 200);
        window.LoadImage(useChip);
        Show(window);
    }

    static int GreyIn(PhotoView& window)
    {
        // Pending events are handled first, so that the grab shows the outcome of the last button.
        Settle();
        return window.grab().toImage().pixelColor(50, 50).red();
    }

    void Open(PhotoView& window)
    {
        dialog.emplace(window, nullptr);
        Show(*dialog);
    }

    // Without a brightness the slider stays where it is, which lets a test accept what the dialog
    // itself has set.
    void Press(const QString& button, std::optional<int> brightness = {})
    {
        if (brightness)
            Find<QSlider>(*dialog, "brightness").setValue(*brightness);
        Click(*dialog, button);
    }

    TemporaryFolder folder;
    ImageFile file{WritePicture(folder / "a.bmp", {1200, 800}, qRgb(100, 100, 100))};
    std::shared_ptr<Photograph> photograph = std::make_shared<Photograph>(file.GetFileName());
    ImageCache cache;
    PhotoView view{photograph, cache};
    // Declared last and thus destroyed first, while the fixture's window that it works on still
    // exists.
    std::optional<ImageProcess> dialog;
};

TEST_F(Enhancing, EachPreviewStartsAfreshAndCancelRestores)
{
    Open(view);
    Press("preview", 50);
    EXPECT_EQ(GreyIn(view), 150);
    // A preview on top of the previous one would give 170 instead of 120.
    Press("preview", 20);
    EXPECT_EQ(GreyIn(view), 120);
    SaveScreenshot(*dialog, "image_enhancement");
    PressKey(*dialog, Qt::Key_Escape);
    EXPECT_EQ(GreyIn(view), 100);
    EXPECT_TRUE(cache.GetEnhancement(file).IsNeutral());
}

TEST_F(Enhancing, AcceptedEnhancementsAddUpUntilReloadAndSpareAnotherWindow)
{
    PhotoView other(photograph, cache);
    ShowPhoto(other, false);
    Open(view);
    Press("ok", 30);
    Open(view);
    Press("ok", 10);
    // 100 + 30 + 10: the second dialog starts its slider afresh but builds on what the first one
    // accepted.
    EXPECT_EQ(GreyIn(view), 140);
    EXPECT_EQ(PixelOf(*cache.GetImage(file)), qRgb(140, 140, 140)) << "zooming in shows it too";
    EXPECT_EQ(GreyIn(other), 100);

    Open(view);
    Press("reload", 5);
    // Reload discards the 5 just set as well as the accepted 40, so accepting afterwards leaves
    // the picture at 100.
    EXPECT_EQ(Find<QSlider>(*dialog, "brightness").value(), 0);
    Press("ok");
    EXPECT_EQ(GreyIn(view), 100);
    EXPECT_TRUE(cache.GetEnhancement(file).IsNeutral());
}

TEST_F(Enhancing, TheEnhancementOfAChipStaysWithItsWindow)
{
    const ScopedSettings settings("[Image]\nImageResolutions=2\n");
    PhotoView small(photograph, cache);
    ShowPhoto(small, true);
    Open(small);
    Press("ok", -40);
    EXPECT_EQ(GreyIn(small), 60);
    // The window shows 100 - 40 = 60, yet the cache has no enhancement for the file, so views of
    // the full image are unaffected.
    EXPECT_TRUE(cache.GetEnhancement(file).IsNeutral());
    // The dialog belongs to the fixture and would outlive the local window it was opened for, so
    // it is closed before that window goes.
    dialog.reset();
}

} // namespace
} // namespace quintor
