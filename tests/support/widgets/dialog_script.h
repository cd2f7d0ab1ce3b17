#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <filesystem>
#include <functional>

class QDialog;

namespace quintor {

/// Answers the modal dialogs that the code under test opens, in the order of the `Expect` calls:
///
///     DialogScript script;
///     script.Expect("cameraInfo", [](QDialog& dialog) { Type(dialog, "name", "Mine"); Click(dialog, "ok"); });
///     script.ExpectFile(folder / "mine.cam");
///
/// A dialog that an answer opens takes the next step. A test never hangs: a dialog that was not expected, or that
/// its answer leaves open, fails the test and is dismissed. So does a step that is left over at the end.
/// Message boxes only appear while the real message sink is installed; most tests use the scripted one.
class DialogScript : public QObject {
public:
    using Answer = std::function<void(QDialog& dialog)>;

    DialogScript();
    ~DialogScript() override;

    /// `name` is the dialog's object name; empty matches any dialog.
    DialogScript& Expect(const QString& name, Answer answer);
    /// Clicks the button of that object name.
    DialogScript& ExpectAndClick(const QString& name, const QString& button);
    /// A file or directory selector: types the path and confirms.
    DialogScript& ExpectFile(const std::filesystem::path& path);
    /// Any dialog or selector: presses Esc.
    DialogScript& ExpectAndCancel(const QString& name = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Step {
        QString name;
        Answer answer;
    };

    void TakeStep(QDialog& dialog);

    std::deque<Step> steps;
};

} // namespace quintor
