/*
 * Answers modal dialogs from inside their own event loops. An event filter on the application sees
 * a dialog being shown and starts a zero timer; when that fires, TakeStep matches the dialog
 * against the front of the queue that the Expect functions fill, and runs its answer. A mismatch
 * or a dialog left open becomes a test failure and is rejected, so that exec() returns.
 */
#include "support/widgets/dialog_script.h"

#include "support/widgets/input.h"
#include "uikit/qt_text.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace quintor {
namespace {

std::string Describe(const QDialog& dialog)
{
    const auto* box = qobject_cast<const QMessageBox*>(&dialog);
    return ToStdString("'" + dialog.objectName() + "' (" + (box ? box->text() : dialog.windowTitle()) + ")");
}

} // namespace

DialogScript::DialogScript()
{
    qApp->installEventFilter(this);
}

DialogScript::~DialogScript()
{
    for (const Step& step : steps)
        ADD_FAILURE() << "the dialog '" << ToStdString(step.name) << "' never opened";
}

DialogScript& DialogScript::Expect(const QString& name, Answer answer)
{
    steps.push_back({name, std::move(answer)});
    return *this;
}

DialogScript& DialogScript::ExpectAndClick(const QString& name, const QString& button)
{
    return Expect(name, [button](QDialog& dialog) { Click(dialog, button); });
}

DialogScript& DialogScript::ExpectFile(const std::filesystem::path& path)
{
    return Expect("fileSelector", [path](QDialog& dialog) {
        // Typing would open the list of completions, which takes the Enter key for itself.
        auto& nameBox = Find<QLineEdit>(dialog, "fileNameEdit");
        nameBox.setText(PathToQString(path));
        PressKey(nameBox, Qt::Key_Return);
    });
}

DialogScript& DialogScript::ExpectAndCancel(const QString& name)
{
    return Expect(name, [](QDialog& dialog) { PressKey(dialog, Qt::Key_Escape); });
}

bool DialogScript::eventFilter(QObject* watched, QEvent* event)
{
    // A spontaneous show, as when a minimised window is restored, opens no new dialog and must not
    // use up a step.
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal()) {
        // The show event comes before exec() enters its loop, so the answer waits for that loop.
        // By then the dialog may be gone, hence the guarded pointer.
        QTimer::singleShot(0, this, [this, shown = QPointer(dialog)] {
            if (shown && shown->isVisible())
                TakeStep(*shown);
        });
    }
    return false;
}

void DialogScript::TakeStep(QDialog& dialog)
{
    const QPointer alive(&dialog);
    if (steps.empty() || (!steps.front().name.isEmpty() && steps.front().name != dialog.objectName())) {
        ADD_FAILURE() << "unexpected dialog " << Describe(dialog);
        dialog.done(QDialog::Rejected);
        return;
    }

    // Taken off the queue before the answer runs: an answer that opens another dialog re-enters
    // this method, which must find the next step in front.
    const Step step = std::move(steps.front());
    steps.pop_front();
    try {
        Show(dialog);
        step.answer(dialog);
    } catch (const std::exception& exception) {
        ADD_FAILURE() << exception.what();
    }
    if (alive && dialog.isVisible()) {
        ADD_FAILURE() << "the answer left " << Describe(dialog) << " open";
        dialog.done(QDialog::Rejected);
    }
}

} // namespace quintor
