// The main view's dealings with its windows and command groups, seen by stand-ins that only take notes.

#include "app/frame/reference_photo_chooser.h"
#include "model/project/project.h"
#include "support/widgets/application/running_application.h"

#include <QCursor>
#include <QKeySequence>
#include <QMouseEvent>

namespace quintor {
namespace {

using enum CommandId;

// Notes the mouse events that the program itself sends, with their positions in the pane's
// coordinates, and goes no further with them. Events from the window system are spontaneous and
// take the normal way, so a real mouse over the window does not disturb the notes.
class Pane : public QWidget {
public:
    std::vector<std::pair<QEvent::Type, QPoint>> mouse;

protected:
    bool event(QEvent* event) override
    {
        if (const auto* input = dynamic_cast<QMouseEvent*>(event); input && !input->spontaneous()) {
            mouse.emplace_back(input->type(), input->pos());
            return true;
        }
        return QWidget::event(event);
    }
};

// A window whose answers are plain fields. A test sets them directly, and the callbacks that
// ChildWindows::Add registers read them or write to them when the main view calls.
class NotingWindow : public OndoMdiView {
public:
    // The pane already exists here, because default member initialisers run before the
    // constructor's body.
    NotingWindow() : OndoMdiView("quintor") { setWidget(pane); }

    void NotifySelectionChanged() override {}
    void ClearSelection() override { state.hasSelection = false; }
    void DeleteSelected() override { ++deletions; }
    // Any point hits the pane, so the mouse events made from keys end up in its notes.
    QWidget* HitTest(const QPoint&) override { return pane; }
    bool IsDeferring() const { return deferUpdates; }

    Pane* pane = new Pane;
    WindowState state;
    // No test expects this value, so finding another one proves that the view has applied a mode
    // to the window.
    InteractionMode mode = InteractionMode::ControlMark;
    std::function<void(const std::shared_ptr<Project>&)> onRebind;
    bool reference = false;
    int activations = 0;
    int deletions = 0;
};

/// Like the groups that keep a dialog for a mode, it asks for Select when that dialog closes.
class NotingGroup : public CommandGroup {
public:
    using CommandGroup::CommandGroup;

    void OnProjectChanged(const std::shared_ptr<Project>& newProject) override { project = newProject; }
    void OnProjectClosing() override { project.reset(); }
    // Asks the view for a mode from inside the view's own notification, so a change of mode has to
    // cope with such a nested request.
    void OnLeavingMode(InteractionMode) override { view.SelectItems(); }
    void OnDisplayOptionsChanged(const DisplayOptions& newOptions) override { options = newOptions; }

    std::shared_ptr<Project> project;
    DisplayOptions options;
};

// Undoing it does nothing. It only fills the undo list, so that whether Undo is enabled tells if
// the list has survived.
class NoChange : public ChangeRecord {
public:
    NoChange() : ChangeRecord(this) {}
    void Undo() override {}
};

// Starts each test with an empty project open and no child windows of its own; Add brings them in.
class ChildWindows : public ApplicationTest {
protected:
    ChildWindows() { Open(std::make_shared<Project>()); }

    // Registers a window whose callbacks hold the bare pointer, so they and the returned reference
    // are good only while the window exists. The tests count on the window added last being the
    // active one.
    NotingWindow& Add(WindowKind kind)
    {
        auto* window = new NotingWindow;
        view.AddWindow(window,
                       {.kind = kind,
                        .applyMode = [window](InteractionMode mode) { window->mode = mode; },
                        .rebind =
                            [window](const auto& project) {
                                if (window->onRebind)
                                    window->onRebind(project);
                            },
                        .getState = [window] { return window->state; },
                        .isReference = [window] { return window->reference; },
                        .activated = [window] { ++window->activations; }},
                       QRect(20, 20, 300, 200));
        Settle();
        return *window;
    }

    // This initialiser runs before the constructor's body, so the group is fetched from the view
    // before the project is opened.
    NotingGroup& group = view.Commands<NotingGroup>();
};

// The window that is checked is not the active one, since another was added after it. That the
// mode reaches it shows that the mode goes to all windows.
TEST_F(ChildWindows, KeysAndButtonsSetTheModeOfAllWindows)
{
    const NotingWindow& first = Add(WindowKind::Photo);
    Add(WindowKind::Photo);
    PressShortcut(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(first.mode, InteractionMode::LineMark);
    EXPECT_TRUE(IsPressed(MarkLines));

    // MarkLines is already pressed, so choosing it again releases it and returns to Select.
    ClickRibbon(MarkLines);
    EXPECT_EQ(first.mode, InteractionMode::Select);
    EXPECT_TRUE(IsPressed(SelectItems) && !IsPressed(MarkLines));
}

// Tries 9 keys in 4 kinds of window, restricted and not, which makes 72 cases. The expectation
// comes from IsEnabled and not from a table, so the test holds key and command together without
// fixing which commands a window offers.
TEST_F(ChildWindows, AModeKeyWorksExactlyWhereItsCommandIsEnabled)
{
    struct Key {
        Qt::Key key;
        CommandId command;
        InteractionMode mode;
    };
    const Key keys[] = {
        {Qt::Key_S, SelectItems, InteractionMode::Select},
        {Qt::Key_P, MarkPoints, InteractionMode::PointMark},
        {Qt::Key_L, MarkLines, InteractionMode::LineMark},
        {Qt::Key_E, CreateSurfaces, InteractionMode::SurfaceMark},
        {Qt::Key_F, MarkFiducials, InteractionMode::FiducialMark},
        {Qt::Key_M, Measure, InteractionMode::Measure},
        {Qt::Key_I, ZoomIn, InteractionMode::ZoomIn},
        {Qt::Key_A, ZoomToArea, InteractionMode::ZoomArea},
        {Qt::Key_H, Pan, InteractionMode::Pan},
    };
    // Zooming out is a mode that every window follows.
    constexpr InteractionMode start = InteractionMode::ZoomOut;
    for (const WindowKind kind :
         {WindowKind::Photo, WindowKind::Planning, WindowKind::ManualOrientation, WindowKind::Viewer}) {
        NotingWindow& window = Add(kind);
        for (const bool restricted : {false, true}) {
            view.SetRestricted(restricted);
            for (const Key& each : keys) {
                // Each key starts from a mode that none of them sets. Otherwise the mode left by
                // the key before could pass for the effect of this one, or hide that a disabled
                // key did something.
                view.SetMode(start);
                const bool enabled = IsEnabled(each.command);
                PressShortcut(each.key, Qt::ControlModifier);
                EXPECT_EQ(view.GetMode(), enabled ? each.mode : start)
                    << "kind " << static_cast<int>(kind) << ", restricted " << restricted << ", key "
                    << QKeySequence(each.key).toString().toStdString();
            }
        }
        // The next kind must begin unrestricted and without this window beside it.
        view.SetRestricted(false);
        window.close();
        Settle();
    }
}

// Pan holds while the manual orientation comes to the front, as that window can follow it. The
// viewer cannot.
TEST_F(ChildWindows, AWindowThatCannotFollowTheModeEndsIt)
{
    NotingWindow& viewer = Add(WindowKind::Viewer);
    NotingWindow& manual = Add(WindowKind::ManualOrientation);
    Add(WindowKind::Photo);
    Trigger(Pan);
    view.BringToFront(&manual);
    EXPECT_EQ(manual.mode, InteractionMode::Pan);

    // Under the restriction the viewer coming to the front leaves Pan in force. Only when the
    // restriction is lifted does the mode fall back to Select.
    view.SetRestricted(true);
    view.BringToFront(&viewer);
    EXPECT_EQ(view.GetMode(), InteractionMode::Pan);
    view.SetRestricted(false);
    EXPECT_EQ(viewer.mode, InteractionMode::Select);
}

// The one activation expected is that from Add. Neither the new size, nor the dialog that takes
// the focus and gives it back, nor showing the main view again may add to it.
TEST_F(ChildWindows, ResizingAndRegainingTheFocusAreNoNewActivation)
{
    NotingWindow& window = Add(WindowKind::ManualOrientation);
    window.resize(400, 300);
    // The answer has to be arranged before the command opens the dialog.
    dialogs.ExpectAndClick("about", "ok");
    Trigger(ShowAbout);
    Show(view);
    EXPECT_EQ(window.activations, 1);
}

TEST_F(ChildWindows, CommandsFollowMinimisingRestoringAndClosing)
{
    NotingWindow& photo = Add(WindowKind::Photo);
    NotingWindow& viewer = Add(WindowKind::Viewer);
    // The viewer was added last and is active, and it has no points to mark. Closing it makes the
    // photo's commands available again.
    EXPECT_FALSE(IsEnabled(MarkPoints));
    viewer.close();
    EXPECT_TRUE(IsEnabled(MarkPoints));

    Trigger(IconizeAll);
    // With only icons left no mode applies, so not even the Select button is pressed.
    EXPECT_FALSE(IsEnabled(MarkPoints) || IsEnabled(ZoomIn) || IsPressed(SelectItems));
    photo.showNormal();
    EXPECT_TRUE(IsEnabled(MarkPoints));

    view.SetMode(InteractionMode::FiducialMark);
    // This is the last window, and a mode cannot outlive it.
    photo.close();
    EXPECT_EQ(view.GetMode(), InteractionMode::Select);
}

// Deleting empties the undo list, so a Delete that deletes nothing must leave the list alone. The
// key is tried with no selection, with one under the restriction, and with one that may be
// deleted.
TEST_F(ChildWindows, DeleteWithNothingSelectedKeepsTheUndoList)
{
    NotingWindow& window = Add(WindowKind::Photo);
    RecordChange<NoChange>(&view.GetChangeAgent());
    PressShortcut(Qt::Key_Delete);
    EXPECT_TRUE(IsEnabled(Undo));

    window.state.hasSelection = true;
    view.SetRestricted(true);
    PressShortcut(Qt::Key_Delete);
    EXPECT_EQ(window.deletions, 0);
    view.SetRestricted(false);
    PressShortcut(Qt::Key_Delete);
    EXPECT_EQ(window.deletions, 1);
    EXPECT_FALSE(IsEnabled(Undo));

    // A station of the manual orientation is selected, but not for deleting.
    NotingWindow& manual = Add(WindowKind::ManualOrientation);
    manual.state = {.hasSelection = true, .selectedStations = 1};
    // The state was changed behind the view's back, so the view has to look at it again before the
    // key is pressed.
    view.Refresh();
    RecordChange<NoChange>(&view.GetChangeAgent());
    PressShortcut(Qt::Key_Delete);
    EXPECT_EQ(manual.deletions, 0);
    EXPECT_TRUE(IsEnabled(Undo));
}

TEST_F(ChildWindows, ANewSelectionSparesTheReferenceWindow)
{
    NotingWindow& reference = Add(WindowKind::Photo);
    NotingWindow& other = Add(WindowKind::Photo);
    Add(WindowKind::Photo);
    // Both start with a selection and neither is the active window, so the reference flag alone
    // accounts for the different outcomes.
    reference.reference = reference.state.hasSelection = other.state.hasSelection = true;
    view.PhotoSelectionChanged(false, true);
    EXPECT_TRUE(reference.state.hasSelection);
    EXPECT_FALSE(other.state.hasSelection);
}

TEST_F(ChildWindows, SurfacesComeBackWithTheirModeAndWithTheNextProject)
{
    Add(WindowKind::Photo);
    Trigger(ShowSurfaces);
    Trigger(CreateSurfaces);
    // While surfaces are being created they are shown, and the command that could hide them is
    // disabled.
    EXPECT_TRUE(group.options.surfaces && IsChecked(ShowSurfaces) && !IsEnabled(ShowSurfaces));

    Trigger(MarkPoints);
    // Once the mode is left, surfaces can be hidden again, and they stay hidden until the project
    // closes.
    Trigger(ShowSurfaces);
    EXPECT_FALSE(group.options.surfaces);
    ASSERT_TRUE(view.QueryCloseProject());
    EXPECT_TRUE(group.options.surfaces && IsChecked(ShowSurfaces));
    EXPECT_TRUE(Windows().empty() && !group.project);
    EXPECT_EQ(view.GetMode(), InteractionMode::Select);
}

// The first window fails while it is rebound. The second must still get the new project, and
// afterwards the failing one is gone and a single message has been reported.
TEST_F(ChildWindows, AllAreReboundBeforeTheReplacedProjectGoes)
{
    Add(WindowKind::Planning).onRebind = [](const auto&) { throw std::bad_alloc(); };
    NotingWindow& window = Add(WindowKind::Photo);
    // Watches the old project without keeping it alive, which is what lets the test see when it
    // goes.
    const std::weak_ptr previous = view.GetProject();
    const auto replacement = std::make_shared<Project>();
    bool reboundInTime = false;
    window.onRebind = [&](const auto& project) {
        // Taken during the rebinding itself: the group already has the new project, the old one
        // still exists, and the window is holding back its updates. After SetProject the last two
        // are no longer true.
        reboundInTime =
            project == replacement && group.project == project && !previous.expired() && window.IsDeferring();
    };
    view.SetProject(replacement);

    EXPECT_TRUE(reboundInTime);
    EXPECT_TRUE(previous.expired());
    EXPECT_FALSE(window.IsDeferring());
    EXPECT_EQ(Windows<NotingWindow>(), std::vector{&window});
    EXPECT_EQ(messages.TakeIds(), std::vector{443});
}

TEST_F(ChildWindows, TheReferenceChooserFallsBackToItsFirstWindow)
{
    ReferencePhotoChooser& chooser = view.GetReferencePhotoChooser();
    for (int number = 1; number <= 3; ++number)
        chooser.AddPhotoWindow(&Add(WindowKind::Photo), number);
    // Adding a window a second time makes no new entry: of three entries, two remain after one
    // window is closed.
    chooser.AddPhotoWindow(Windows()[0], 1);
    Choose(chooser, "Station 3");
    chooser.GetSelectedPhotoWindow()->close();
    EXPECT_EQ(chooser.count(), 2);
    EXPECT_EQ(chooser.GetSelectedPhotoWindow(), Windows()[0]);
}

// The first arrow with Shift presses the button at the old place and then moves, further ones only
// move, and the first arrow without Shift releases it before the cursor goes on. From 50,40 the
// cursor goes down to 50,41, is dragged to 52,41 and ends at 52,40.
TEST_F(ChildWindows, ShiftAndArrowsDragInTheViewsOwnCoordinates)
{
    Pane& pane = *Add(WindowKind::Photo).pane;
    QCursor::setPos(pane.mapToGlobal(QPoint(50, 40)));
    PressShortcut(Qt::Key_Down);
    PressShortcut(Qt::Key_Right, Qt::ShiftModifier);
    PressShortcut(Qt::Key_Right, Qt::ShiftModifier);
    PressShortcut(Qt::Key_Up);
    EXPECT_EQ(pane.mouse, (decltype(pane.mouse){{QEvent::MouseButtonPress, {50, 41}},
                                                {QEvent::MouseMove, {51, 41}},
                                                {QEvent::MouseMove, {52, 41}},
                                                {QEvent::MouseButtonRelease, {52, 41}}}));
    EXPECT_EQ(pane.mapFromGlobal(QCursor::pos()), QPoint(52, 40));
}

} // namespace
} // namespace quintor
