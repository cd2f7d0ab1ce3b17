/*
 * Runs operations under a progress monitor and checks its dialog, its handling of user input and
 * its graph of values. Progress objects report steps to the monitor, which compares its clock with
 * the start to decide when the dialog is due and lets events through in between. Input and clicks
 * are therefore queued before a step and take place inside the operation. The last tests cover the
 * value history alone.
 */
#include "support/scripted_sinks.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"
#include "uikit/dialogs/message_boxes.h"
#include "uikit/guard.h"
#include "uikit/progress/progress_bar.h"
#include "uikit/progress/progress_monitor.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gmock/gmock.h>

namespace quintor {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

/// The monitor runs on a clock that the operation advances, a tenth of a second with each step.
class ProgressMonitorTest : public testing::Test {
protected:
    ProgressMonitorTest()
    {
        Show(window);
        monitor.SetAppView(&window);
    }

    void Operate(std::chrono::milliseconds duration, const std::function<void(int)>& beforeStep)
    {
        const int steps = static_cast<int>(duration / 100ms);
        Progress operation("Work", 1, steps);
        // The callback runs before the clock moves: at step n, n - 1 tenths of a second have
        // passed. Eight seconds make 80 steps.
        for (int step = 1; step <= steps; ++step) {
            beforeStep(step);
            time += 100ms;
            operation.Step(step);
        }
    }

    static QWidget& Dialog() { return *FindWindow("progressDialog"); }

    // Only the tests move this time, so no run depends on the speed of the machine. It and the
    // window are declared before the monitor, which uses both.
    std::chrono::steady_clock::time_point time;
    QWidget window;
    ProgressMonitor monitor{[this] { return time; }};
};

TEST_F(ProgressMonitorTest, TheDialogReplacesTheWaitCursorAfterThreeSeconds)
{
    for (const auto duration : {8000ms, 2000ms}) {
        Operate(duration, [&](int step) {
            // Step 31 is the first to begin with three full seconds behind it. The second
            // operation, of two seconds, must count from its own start and keep the wait cursor
            // throughout.
            const bool due = step > 30;
            EXPECT_EQ(monitor.IsDialogActive(), due) << step;
            EXPECT_EQ(QApplication::overrideCursor() == nullptr, due) << step;
        });
        EXPECT_EQ(FindWindow("progressDialog"), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(ProgressMonitorTest, ShowsFourLevelsAndClearsThoseThatEnd)
{
    Progress outer("Processing", 1, 4);
    outer.Step(1);
    {
        // With the outer operation these make five levels, one more than the dialog shows. Counted
        // from zero, level 2 is the normal equations, and step 3 of 6 puts its bar at 500 of 1000.
        // The report from the fifth level still brings up the dialog.
        Progress a("Iterations", 1, 15), b("Normal equations", 1, 6), c("Inverting the matrix", 1, 100), d("D", 1, 2);
        b.Step(3);
        time += 3s;
        d.Step(1);
        EXPECT_EQ(Dialog().windowTitle(), "Processing");
        EXPECT_EQ(TextOf(Dialog(), "title2"), "Normal equations");
        EXPECT_EQ(Find(Dialog(), "bar2").property("value"), 500);
        SaveScreenshot(Dialog(), "progress");
    }
    time += 1s;
    outer.Step(2);
    EXPECT_EQ(TextOf(Dialog(), "title2"), "");
    EXPECT_EQ(Find(Dialog(), "bar2").property("value"), 0);
}

TEST_F(ProgressMonitorTest, InputMadeMeanwhileNeverTakesEffect)
{
    auto* button = new QPushButton("Command");
    auto* field = new QLineEdit;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(field);
    QAction* action = window.addAction("Save", QKeySequence("Ctrl+S"));
    int commands = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++commands; });
    QObject::connect(action, &QAction::triggered, [&] { ++commands; });
    Settle();
    field->setFocus();

    const auto queueInput = [&] {
        Later(&window, [&] {
            QWindow* native = window.windowHandle();
            QTest::keyClick(native, 'x');
            QTest::keyClick(native, Qt::Key_S, Qt::ControlModifier);
            QTest::mouseClick(native, Qt::LeftButton, {}, button->geometry().center());
            // A close event starts out accepted, so it counts as a command unless somebody refuses
            // it. It is marked as spontaneous to pass for one that comes from the window system.
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            qApp->notify(&window, &close);
            commands += close.isAccepted();
        });
    };
    {
        const Progress whole("Whole", 1, 1);
        Operate(1s, [&](int) { queueInput(); });
        // Queued when the inner operation is over but the outer one is not; this input must be
        // lost too.
        queueInput();
    }
    Settle();
    EXPECT_EQ(commands, 0);
    EXPECT_EQ(field->text(), "");

    // The same input now works, which proves that the zeros above come from the monitor and not
    // from events that never arrived.
    queueInput();
    Settle();
    EXPECT_EQ(commands, 3);
    EXPECT_EQ(field->text(), "x");
}

TEST_F(ProgressMonitorTest, PauseHoldsTheWorkAndQuitUnwindsQuietly)
{
    const MessageBoxes boxes;
    DialogScript script;
    // The first attempt to quit, at step 40, is answered with no and the work goes on; the second,
    // out of the pause at step 45, is answered with yes and ends it.
    script.ExpectAndClick("messageBox", "no").ExpectAndClick("messageBox", "yes");
    int reached = 0;
    const auto pauseThen = [&](const char* button) {
        Later(&window, [&, button, pausedAt = reached] {
            Click(Dialog(), "pause");
            // Waits 50 ms of real time, during which a running operation would have moved on from
            // the step noted when the pause was queued.
            QTimer::singleShot(50ms, &window, [&, button, pausedAt] {
                EXPECT_EQ(reached, pausedAt);
                EXPECT_EQ(Dialog().windowTitle(), "Work - Paused");
                Click(Dialog(), button);
            });
        });
    };
    const auto user = [&](int step) {
        reached = step;
        if (step == 35)
            pauseThen("pause");
        if (step == 40)
            Later(&window, [] { Click(Dialog(), "quit"); });
        if (step == 45)
            pauseThen("quit");
    };
    EXPECT_FALSE(Guarded([&] { Operate(8s, user); }));
    EXPECT_EQ(reached, 45);
    EXPECT_EQ(FindWindow("progressDialog"), nullptr);
    // The request to quit must not linger and end the next operation as well.
    EXPECT_NO_THROW(Operate(1s, [](int) {}));
}

TEST_F(ProgressMonitorTest, HelpPausesAndCanBeUsed)
{
    const auto readHelp = [] {
        EXPECT_EQ(TextOf(Dialog(), "pause"), "Resume");
        QWidget& viewer = *FindWindow("helpViewer");
        SaveScreenshot(viewer, "help");
        Type(viewer, "search", "pause");
        EXPECT_EQ(TextOf(viewer, "search"), "pause");
        Click(Dialog(), "pause");
    };
    Operate(4s, [&](int step) {
        if (step == 35)
            Later(&window, [&] {
                Click(Dialog(), "help");
                // Queued from within the click's own event, so that it runs once the help is open
                // and the work is paused. It ends by pressing pause again, which lets the
                // operation finish.
                Later(&window, readHelp);
            });
    });
}

TEST_F(ProgressMonitorTest, NothingIsPumpedInsideAPaint)
{
    bool pumped = false;
    // Would run as soon as anybody handled events. Four seconds are enough for the dialog to fall
    // due, and still nothing may run.
    Later(&window, [&] { pumped = true; });
    GuardedPaint([&] { Operate(4s, [](int) {}); });
    EXPECT_FALSE(pumped);
}

TEST_F(ProgressMonitorTest, TheValueGraphClosesOnlyBetweenSeries)
{
    ScriptedMessages messages;
    for (int series = 0; series < 2; ++series) {
        ProgressValue error("Total Error");
        for (const double value : {120.0, 14.0, 1.5, 0.0})
            error.SetValue(value);
        // The series is still open here, so closing is refused with a message in both rounds.
        EXPECT_FALSE(monitor.CloseValueGraph());
    }
    auto& graph = dynamic_cast<ProgressBar&>(*FindWindow("valueGraph"));
    EXPECT_EQ(graph.windowTitle(), "Total Error :log. scale");
    EXPECT_EQ(TextOf(graph, "lastValue"), "8:  0.000");
    EXPECT_THAT(messages.ids, ElementsAre(379, 379));
    SaveScreenshot(graph, "value_graph");

    Click(graph, "close");
    EXPECT_FALSE(graph.isVisible());
    // Closing hides the graph and empties its history, so the new series starts with 2.0 alone.
    ProgressValue("Total Error").SetValue(2.0);
    EXPECT_THAT(graph.GetHistory().GetEntries(), ElementsAre(2.0));
}

TEST(ValueHistory, DropsTheOldestSeriesWhenFull)
{
    ValueHistory history;
    for (int i = 0; i < 10; ++i)
        history.AddValue(1000.0);
    history.StartSeries();
    // Ten values carry the numbers 0 to 9, and starting a series leaves the last value's label as
    // it was.
    EXPECT_EQ(history.GetLastValueLabel(), "9: 1000.000");
    for (int i = 1; i <= 20; ++i)
        history.AddValue(i);
    EXPECT_EQ(history.GetEntries().size(), 20U);
    // The largest value is that of the entries left; the dropped 1000 must not go on flattening
    // the bars.
    EXPECT_EQ(history.GetMaxValue(), 20.0);

    // Twenty values and ten more fill the history. The eleventh finds no older series to give up,
    // so its own series is dropped and only this value stays.
    for (int i = 0; i < 11; ++i)
        history.AddValue(0.5);
    EXPECT_THAT(history.GetEntries(), ElementsAre(0.5));
}

TEST(ValueHistory, BarsAreLogarithmicAndNeverUndefined)
{
    ValueHistory history;
    for (const double value : {0.0, -3.0, std::nan(""), 0.01})
        history.AddValue(value);
    for (const double entry : history.GetEntries())
        EXPECT_EQ(history.BarHeight(entry, 200), 1);

    history.AddValue(100.0);
    // The largest value takes 95 percent of the height, 190 of 200. From 0.01 to 100 there are
    // four decades and 1.0 stands two of them up, so its bar is half as high, 95.
    EXPECT_EQ(history.BarHeight(100.0, 200), 190);
    EXPECT_NEAR(history.BarHeight(1.0, 200), 95, 1);
}

} // namespace
} // namespace quintor
