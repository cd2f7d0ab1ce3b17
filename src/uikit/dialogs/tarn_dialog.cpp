/*
 * Gives dialogs a common frame of named buttons, button rows, placement and guarded closing. The
 * rows lead to accept and reject, which ask OnOk and OnCancel before the base class closes the
 * dialog. Showing a dialog that is not resizable fixes its size to its layout, so the layout has
 * to be in place by then.
 */
#include "uikit/dialogs/tarn_dialog.h"

#include "uikit/guard.h"
#include "uikit/help/help.h"
#include "uikit/icons.h"
#include "uikit/scoped.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace quintor {
namespace {

QPushButton* AddStandardButton(QDialogButtonBox& row, QDialogButtonBox::StandardButton which, const QString& name)
{
    return Named(name, row.addButton(which));
}

} // namespace

TarnDialog::TarnDialog(const QString& name, const QString& title, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(title);
}

int TarnDialog::exec()
{
    const OrdinaryCursor cursor;
    return QDialog::exec();
}

void TarnDialog::ShowModeless()
{
    // Qt centres a dialog anew at every show until the program has placed it once.
    if (isHidden() && !testAttribute(Qt::WA_Moved))
        CenterOnParent();
    show();
    raise();
    activateWindow();
}

void TarnDialog::CenterOnScreen()
{
    // WA_Resized marks a size that was set explicitly, which is kept. Otherwise the size is
    // settled first, because the centring depends on it.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    move(screen()->geometry().center() - rect().center());
}

void TarnDialog::CenterOnParent()
{
    if (!parentWidget())
        return;
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    const QWidget* owner = parentWidget()->window();
    // The dialog's own rect starts at 0,0, so its centre is half its size: an owner centred at
    // 500,400 and a dialog of 201 by 101 give the corner 400,350.
    const QPoint corner = owner->frameGeometry().center() - rect().center();
    const QRect desktop = owner->screen()->availableGeometry();
    // A corner at -40 on a desktop that starts at 0 is moved to 0, which keeps the start of the
    // title bar in view.
    move(std::max(corner.x(), desktop.left()), std::max(corner.y(), desktop.top()));
}

void TarnDialog::SetIcon(const QString& iconName)
{
    setWindowIcon(LoadIcon(iconName));
}

void TarnDialog::accept()
{
    // The close is inside the guarded call, so an exception from OnOk skips it and the dialog
    // stays open.
    Guarded([this] {
        if (OnOk())
            QDialog::accept();
    });
}

void TarnDialog::reject()
{
    // A failure while cancelling must not trap the user in the dialog.
    bool mayClose = true;
    // An exception skips the assignment and leaves the initial true; OnCancel keeps the dialog
    // open only by returning false.
    Guarded([&] { mayClose = OnCancel(); });
    if (mayClose)
        QDialog::reject();
}

void TarnDialog::setVisible(bool visible)
{
    // Here, because the subclass sets the layout after this constructor, and before the window is made, so that the
    // window system learns of the fixed size with the window.
    if (visible && !isResizable && layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    QDialog::setVisible(visible);
}

QDialogButtonBox* TarnDialog::OkCancelHelpRow(HelpKeyword helpKeyword)
{
    QDialogButtonBox* row = OkCancelRow();
    row->addButton(HelpButton(helpKeyword), QDialogButtonBox::HelpRole);
    return row;
}

QDialogButtonBox* TarnDialog::OkCancelRow()
{
    auto* row = new QDialogButtonBox(this);
    AddStandardButton(*row, QDialogButtonBox::Ok, "ok")->setDefault(true);
    AddStandardButton(*row, QDialogButtonBox::Cancel, "cancel");
    // These slots are virtual, so the buttons reach the overrides above and their checks.
    connect(row, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(row, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return row;
}

QDialogButtonBox* TarnDialog::CloseHelpRow(HelpKeyword helpKeyword)
{
    auto* row = new QDialogButtonBox(this);
    AddStandardButton(*row, QDialogButtonBox::Close, "close");
    row->addButton(HelpButton(helpKeyword), QDialogButtonBox::HelpRole);
    // Close has the reject role in Qt, so this one signal serves the row.
    connect(row, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return row;
}

QPushButton* TarnDialog::Button(const QString& name, const QString& label, std::function<void()> action)
{
    auto* button = Named(name, new QPushButton(label, this));
    // Push buttons in a dialog are otherwise auto-default and would take Enter from the default
    // button while focused.
    button->setAutoDefault(false);
    Connect(button, &QPushButton::clicked, this, std::move(action));
    return button;
}

QPushButton* TarnDialog::HelpButton(HelpKeyword helpKeyword)
{
    QPushButton* button = Button("help", "Help", [this, helpKeyword] { Help(this).ShowKeyword(helpKeyword); });
    button->setShortcut(Qt::Key_F1);
    return button;
}

QGroupBox* TarnDialog::ShadedPanel(const QString& title, QLayout* contents)
{
    auto* panel = new QGroupBox(title, this);
    // The panel becomes the owner of the layout and the parent of the widgets in it.
    panel->setLayout(contents);
    return panel;
}

} // namespace quintor
