// Where the windows that commands open or bring back appear, and which of them has the focus.

#include "photo/windows/mdi_photo_view.h"
#include "planning/manual/manual_view.h"
#include "planning/windows/planning_view.h"
#include "render/viewer/mdi_project_view.h"
#include "support/widgets/application/running_application.h"
#include "support/widgets/blank_photographs.h"

#include <QApplication>
#include <QMdiArea>
#include <gmock/gmock.h>

namespace quintor {
namespace {

using enum CommandId;

/// The processed house on four photographs, with the first one open in a window and a 3D viewer in front of it.
class WindowPlacement : public ApplicationTest {
protected:
    WindowPlacement()
    {
        Open(MakeProcessedHouse(folder.Path()));
        UseDialog("photo1.bmp", "open");
        Trigger(Open3DViewer);
    }

    /// Chooses one photograph in the Project Photographs dialog and clicks a button.
    void UseDialog(const QString& photoFile, const QString& button)
    {
        Trigger(OpenPhotographs);
        QWidget* dialog = FindWindow("photoControl");
        ASSERT_TRUE(dialog);
        Click(Find(*dialog, photoFile), {30, 30});
        Click(*dialog, button);
        Settle();
    }

    /// In front of the others, the current one, with the keyboard focus in a frame that is the active window, so that
    /// the first click goes where the user sees it go.
    void ExpectInFront(const OndoMdiView& window) const
    {
        EXPECT_EQ(QApplication::activeWindow(), &view);
        EXPECT_EQ(view.GetMdiArea().currentSubWindow(), &window);
        EXPECT_EQ(view.GetMdiArea().subWindowList(QMdiArea::StackingOrder).constLast(), &window);
        EXPECT_TRUE(window.isAncestorOf(QApplication::focusWidget()));
        EXPECT_FALSE(window.isMinimized());
    }

    template <class Window>
    Window& TheOnly() const
    {
        const std::vector<Window*> windows = Windows<Window>();
        if (windows.size() != 1)
            throw std::runtime_error("not exactly one window of the class");
        return *windows.front();
    }
};

TEST_F(WindowPlacement, AWindowThatTheProjectPhotographsDialogOpensComesToTheFrontWithTheFocus)
{
    const struct {
        const char* photoFile;
        const char* button;
        std::function<OndoMdiView&()> window;
    } steps[] = {
        {"photo2.bmp", "position", [this]() -> OndoMdiView& { return TheOnly<ManualView>(); }},
        {"photo1.bmp", "open", [this]() -> OndoMdiView& { return *Windows<MdiPhotoView>().front(); }},
        {"photo2.bmp", "position", [this]() -> OndoMdiView& { return TheOnly<ManualView>(); }},
        {"photo3.bmp", "open", [this]() -> OndoMdiView& { return *Windows<MdiPhotoView>().back(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " " + step.photoFile);
        // The focus is in another window, which must not take it back.
        view.BringToFront(&TheOnly<MdiProjectView>());
        Settle();
        UseDialog(step.photoFile, step.button);
        ExpectInFront(step.window());
    }
    EXPECT_EQ(Windows<MdiPhotoView>().size(), 2U);
    SaveScreenshot(view, "manual_orientation_in_front");
}

TEST_F(WindowPlacement, AViewerPutAsideByOpenAllPhotosStaysInReachAndComesBack)
{
    MdiProjectView& viewer = TheOnly<MdiProjectView>();
    const auto expectIconBelowTheTiles = [&] {
        ASSERT_TRUE(viewer.isMinimized());
        const QRect area(QPoint(0, 0), view.GetMdiArea().viewport()->size());
        EXPECT_TRUE(area.contains(viewer.geometry()));
        for (const MdiPhotoView* photoWindow : Windows<MdiPhotoView>())
            EXPECT_FALSE(photoWindow->geometry().intersects(viewer.geometry()));
    };
    Trigger(OpenAllPhotos);
    EXPECT_EQ(Windows<MdiPhotoView>().size(), 4U);
    expectIconBelowTheTiles();
    Trigger(TileWindows);
    expectIconBelowTheTiles();
    SaveScreenshot(view, "viewer_icon_below_tiles");

    Trigger(Open3DViewer);
    EXPECT_EQ(&TheOnly<MdiProjectView>(), &viewer);
    ExpectInFront(viewer);
    Trigger(Open3DViewer);
    EXPECT_EQ(Windows<MdiProjectView>().size(), 2U) << "a viewer in sight is no reason not to open another";
}

TEST_F(WindowPlacement, TheStatusBarShowsWhatTheActiveWindowShows)
{
    Trigger(OpenPlanning);
    auto& planning = TheOnly<PlanningView>();
    const std::string rotation = StatusText();
    EXPECT_THAT(rotation, testing::HasSubstr("Rotation:"));
    Trigger(OpenAllPhotos);
    EXPECT_EQ(StatusText(), "");
    UseDialog("photo2.bmp", "position");
    ActiveWindow<ManualView>();
    EXPECT_THAT(StatusText(), testing::StartsWith(" Distance: "));
    view.BringToFront(&planning);
    EXPECT_EQ(StatusText(), rotation);
    view.BringToFront(Windows<MdiPhotoView>().front());
    EXPECT_EQ(StatusText(), "");
}

} // namespace
} // namespace quintor
