#pragma once

#include "uikit/help/help_topics.h"

#include <QDialog>

#include <functional>

class QDialogButtonBox;
class QGroupBox;
class QLayout;
class QPushButton;

namespace quintor {

/// The base of the program's dialogs. A subclass builds its layout in its constructor and ends it with a button row:
///
///     auto* layout = new QVBoxLayout(this);
///     layout->addWidget(ShadedPanel("Size", form));
///     layout->addWidget(OkCancelHelpRow(texts::sizeHelp));
///
/// Buttons get the object names "ok", "cancel", "close" and "help".
///
/// A dialog is as large as its layout needs, grows and shrinks with it, and cannot be resized by the user, so that the
/// window system draws no resize border under its buttons.
class TarnDialog : public QDialog {
    Q_OBJECT

public:
    /// `name` is the object name, by which tests find the dialog.
    TarnDialog(const QString& name, const QString& title, QWidget* parent);

    /// Runs the dialog modally, under the arrow even if a wait cursor is on.
    int exec() override;
    /// Shows a modeless dialog where the user last left it, or brings it to the front.
    void ShowModeless();

    void CenterOnScreen();
    /// Never beyond the top or left edge of the screen. Does nothing without a parent.
    void CenterOnParent();
    void SetIcon(const QString& iconName);

    /// Final, so that every way out runs the hooks below under the exception guard.
    void accept() final;
    void reject() final;

    void setVisible(bool visible) override;

protected:
    /// For a dialog that shows a document to read: the user may resize it.
    void SetResizable(bool resizable) { isResizable = resizable; }

    /// OK or Enter. Check the fields and take them over; return false, or throw, to keep the dialog open.
    virtual bool OnOk() { return true; }
    /// Cancel, Close, Esc or the title bar's close button. Return false to keep the dialog open.
    virtual bool OnCancel() { return true; }

    QDialogButtonBox* OkCancelHelpRow(HelpKeyword helpKeyword);
    QDialogButtonBox* OkCancelRow();
    QDialogButtonBox* CloseHelpRow(HelpKeyword helpKeyword);

    /// A further button, for a row or a layout. It runs `action` guarded, and Enter never presses it unasked.
    QPushButton* Button(const QString& name, const QString& label, std::function<void()> action);
    /// Opens the manual at the topic, and so does F1 from then on.
    QPushButton* HelpButton(HelpKeyword helpKeyword);
    /// A framed group of controls; the title may be empty.
    QGroupBox* ShadedPanel(const QString& title, QLayout* contents);

private:
    bool isResizable = false;
};

/// Names a new widget for the tests: `width = Named("width", new NumberField);`
template <class Widget>
Widget* Named(const QString& name, Widget* widget)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace quintor
