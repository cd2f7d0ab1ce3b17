// A seeded random user at the real main window: enabled commands, clicks, drags, wheel turns, keys, answers to every
// dialog and closed windows, on a processed project with photographs. Nothing may crash, fail a check, hang, or save a
// project that does not open again. Under the sanitizers a leak or any undefined behaviour fails it too.
//
// QUINTOR_RANDOM_ACTIONS and QUINTOR_RANDOM_SEED set the length and the seed of a longer run.

#include "app/commands/command_table.h"
#include "app/frame/ui_manager.h"
#include "core/texts/error_texts.h"
#include "model/files/project_file.h"
#include "model/project/project.h"
#include "photo/windows/photo_view_manager.h"
#include "support/widgets/application/running_application.h"
#include "support/widgets/blank_photographs.h"
#include "uikit/qt_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <chrono>
#include <cstdlib>
#include <random>

namespace quintor {
namespace {

// Gives otherwise when the variable is not set. A value that is no number reads as 0, since that
// is what atoi returns.
int Setting(const char* name, int otherwise)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : otherwise;
}

/// The commands that would end the run or leave this process.
bool IsLeft(CommandId id)
{
    return id == CommandId::Exit;
}

// Acts at random on the running application. Act picks one action and runs it on the test's call
// stack. If that opens a modal dialog, Act stays blocked in the dialog's event loop, and the
// timer, which still fires there, has to answer it. Both draw from the same dice, so a seed fixes
// the sequence of numbers, while the timing decides which of them go to dialogs.
class RandomUser {
public:
    RandomUser(RunningApplication& application, unsigned seed) : application(application), dice(seed)
    {
        // This user answers every dialog itself.
        qApp->removeEventFilter(&application.dialogs);
        answerer.setInterval(15);
        // A timer does not fire again while its handler runs, and an answer may open a nested dialog: answer later.
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            // At most one answer waits at a time. The flag is cleared before the answer runs, not
            // after, because the answer may block in a nested dialog and later ticks must still be
            // able to answer that one.
            if (!answerPending) {
                answerPending = true;
                // With answerer as its context, a waiting answer is dropped when this object is
                // destroyed.
                QTimer::singleShot(0, &answerer, [this] {
                    answerPending = false;
                    AnswerModalDialog();
                });
            }
        });
        answerer.start();
    }

    void Act()
    {
        application.messages.otherwise = Pick({Answer::Yes, Answer::No, Answer::Cancel});
        // Out of 100 actions about 30 are commands, 20 clicks, 12 drags, 5 wheel turns, 18 keys, 7
        // closed windows and 8 saves.
        const int kind = Below(100);
        if (kind < 30)
            RunCommand();
        else if (kind < 50)
            ClickSomewhere();
        else if (kind < 62)
            DragSomewhere();
        else if (kind < 67)
            TurnWheel();
        else if (kind < 85)
            PressSomeKey();
        else if (kind < 92)
            CloseSomeWindow();
        else
            SaveAndReopen();
        Settle();
    }

    // Goes up with each save that is tried, even a refused one, so no file name is used twice.
    int saves = 0;

private:
    // Draws from 0 to limit - 1. The limit must be at least 1, hence the checks for empty lists
    // and the std::max on sizes in the callers.
    int Below(int limit) { return std::uniform_int_distribution(0, limit - 1)(dice); }

    template <class T>
    T Pick(std::initializer_list<T> choices)
    {
        return *(choices.begin() + Below(static_cast<int>(choices.size())));
    }

    // A modal dialog blocks input to the windows behind it, so it comes first, then the content of
    // the active window, then the main view.
    QWidget* Target() const
    {
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        if (OndoMdiView* window = application.view.GetActiveWindow())
            return window->widget() ? window->widget() : window;
        return &application.view;
    }

    /// A random widget under a random point of the target, and that point in its coordinates.
    std::pair<QWidget*, QPoint> SomePlace()
    {
        QWidget* target = Target();
        const QPoint at(Below(std::max(target->width(), 1)), Below(std::max(target->height(), 1)));
        QWidget* child = target->childAt(at);
        QWidget* widget = child ? child : target;
        // For a child at (30, 40) in the target, the point (50, 60) becomes (20, 20).
        return {widget, widget->mapFrom(target, at)};
    }

    Qt::KeyboardModifiers SomeModifiers()
    {
        // No modifier is listed twice, which makes it as likely as Shift and Control together.
        return Pick({Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier},
                     Qt::KeyboardModifiers{Qt::ControlModifier}});
    }

    void RunCommand()
    {
        std::vector<CommandId> enabled;
        for (const CommandId id : application.EnabledCommands())
            if (!IsLeft(id))
                enabled.push_back(id);
        if (enabled.empty())
            return;
        const CommandId id = enabled[Below(static_cast<int>(enabled.size()))];
        application.view.GetUIManager().GetMenuItem(id).trigger();
    }

    void ClickSomewhere()
    {
        const auto [widget, at] = SomePlace();
        if (!widget->isVisible())
            return;
        // One click in six is double; of the others, one in eight uses the right button.
        if (Below(6) == 0)
            DoubleClick(*widget, at, SomeModifiers());
        else
            Click(*widget, at, SomeModifiers(), Below(8) == 0 ? Qt::RightButton : Qt::LeftButton);
    }

    void DragSomewhere()
    {
        const auto [widget, from] = SomePlace();
        // The press or a move can close a window and delete this widget, which sets the QPointer
        // to null. A plain pointer would dangle.
        const QPointer alive(widget);
        const auto usable = [&alive] { return alive && alive->isVisible(); };
        if (!usable())
            return;
        const Qt::KeyboardModifiers modifiers = SomeModifiers();
        Press(*widget, from, modifiers);
        QPoint at = from;
        for (int step = Below(6) + 1; step > 0 && usable(); --step) {
            at += QPoint(Below(41) - 20, Below(41) - 20);
            MoveTo(*widget, at, modifiers);
        }
        // Released even if the widget was hidden meanwhile, so that the press does not stay open.
        if (alive)
            Release(*widget, at, modifiers);
    }

    void TurnWheel()
    {
        const auto [widget, at] = SomePlace();
        QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, Pick({120, -120})}, Qt::NoButton, SomeModifiers(),
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }

    void PressSomeKey()
    {
        const Qt::Key key =
            Pick({Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Delete, Qt::Key_Escape, Qt::Key_Return,
                  Qt::Key_Space, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Tab, Qt::Key_Z, Qt::Key_M, Qt::Key_S, Qt::Key_1});
        QWidget* focus = QApplication::focusWidget();
        QWidget& widget = focus ? *focus : *Target();
        if (widget.isVisible())
            PressKey(widget, key, SomeModifiers());
    }

    void CloseSomeWindow()
    {
        const std::vector<OndoMdiView*> windows = application.view.GetWindows();
        if (windows.empty())
            return;
        windows[Below(static_cast<int>(windows.size()))]->close();
    }

    void SaveAndReopen()
    {
        if (!application.IsEnabled(CommandId::SaveAs))
            return;
        const std::filesystem::path path = application.folder / ("save" + std::to_string(saves++) + ".qnp");
        // Set before the trigger, because the timer answers the file dialog while trigger is still
        // running.
        pendingSave = path;
        application.view.GetUIManager().GetMenuItem(CommandId::SaveAs).trigger();
        Settle();
        // A save may be refused, or cancelled by a question, but one that was written must open.
        if (std::filesystem::exists(path)) {
            EXPECT_NO_THROW(ReadProjectFile(path)) << "the saved " << path << " does not open";
        }
    }

    /// Every dialog gets a few random answers; one that is still open after them is cancelled.
    void AnswerModalDialog()
    {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || !dialog->isVisible())
            return;
        // The count belongs to one dialog: a nested one starts at 0, and so does the outer one
        // when it is on top again.
        if (dialog != current) {
            current = dialog;
            answers = 0;
        }
        if (auto* selector = qobject_cast<QFileDialog*>(dialog)) {
            AnswerFileSelector(*selector);
            return;
        }
        // Six random answers are allowed, and the seventh call cancels the dialog, which bounds
        // the time spent on it.
        if (++answers > 6) {
            dialog->reject();
            return;
        }
        const int kind = Below(10);
        if (kind < 4) {
            std::vector<QAbstractButton*> buttons;
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                if (button->isVisible() && button->isEnabled() && button->objectName() != "help")
                    buttons.push_back(button);
            // The click may open a nested dialog and return only when that is closed, so nothing
            // here uses the dialog afterwards.
            if (!buttons.empty())
                buttons[Below(static_cast<int>(buttons.size()))]->click();
        } else if (kind < 6) {
            const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
            if (!fields.isEmpty()) {
                QLineEdit* field = fields[Below(static_cast<int>(fields.size()))];
                field->setFocus();
                // Selected text is replaced by what is typed. Key by key, the field's own
                // validator can refuse characters; 1e999 is too large for a double.
                field->selectAll();
                QTest::keyClicks(field, Pick({QString("1.5"), QString("0"), QString("-3"), QString("nan"),
                                              QString("1e999"), QString("ab"), QString("")}));
            }
        } else if (kind < 8) {
            PressKey(*dialog, Qt::Key_Return);
        } else {
            PressKey(*dialog, Qt::Key_Escape);
        }
    }

    void AnswerFileSelector(QFileDialog& selector)
    {
        // A path is given only to a save dialog, and only while one from SaveAndReopen is waiting;
        // otherwise the dialog is cancelled.
        if (!pendingSave || selector.acceptMode() != QFileDialog::AcceptSave) {
            selector.reject();
            return;
        }
        auto& nameBox = Find<QLineEdit>(selector, "fileNameEdit");
        nameBox.setText(PathToQString(*pendingSave));
        // Used once, and cleared before Return, which may bring up another dialog.
        pendingSave.reset();
        PressKey(nameBox, Qt::Key_Return);
    }

    RunningApplication& application;
    std::mt19937 dice;
    QTimer answerer;
    bool answerPending = false;
    // A QPointer, so that a new dialog at the address of a deleted one is not taken for the same.
    QPointer<QDialog> current;
    int answers = 0;
    std::optional<std::filesystem::path> pendingSave;
};

class RandomUserTest : public ApplicationTest {};

TEST_F(RandomUserTest, NeitherCrashesNorHangsNorSavesWhatDoesNotOpen)
{
    Open(MakeProcessedHouse(folder.Path()));

    const int actions = Setting("QUINTOR_RANDOM_ACTIONS", 400);
    const unsigned seed = static_cast<unsigned>(Setting("QUINTOR_RANDOM_SEED", 1));
    RandomUser user(*this, seed);
    for (int action = 0; action < actions; ++action) {
        const auto start = std::chrono::steady_clock::now();
        user.Act();
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20))
            << "action " << action << " of seed " << seed << " froze the program";
        // A fatal failure inside a helper leaves only that helper, so the loop has to stop for it
        // here.
        ASSERT_FALSE(HasFatalFailure());
    }
    // The standard boxes of an exception that no handler expected.
    for (const int id : messages.ids)
        EXPECT_NE(id, texts::uncaughtException.id) << "seed " << seed;
}

} // namespace
} // namespace quintor
