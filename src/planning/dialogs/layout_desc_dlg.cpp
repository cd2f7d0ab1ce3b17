/*
 * Runs a modal prompt for one line of text and returns what was typed as a standard string, so
 * that the caller can tell an empty description from a cancelled dialog.
 */
#include "planning/dialogs/layout_desc_dlg.h"

#include "core/texts/layout_dialog_texts.h"
#include "uikit/qt_text.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>

namespace quintor {

std::optional<std::string> LayoutDescDlg::Run(QWidget* parent)
{
    LayoutDescDlg dialog(parent);
    if (dialog.exec() != Accepted)
        return std::nullopt;
    return ToStdString(dialog.description->text());
}

LayoutDescDlg::LayoutDescDlg(QWidget* parent)
    : TarnDialog("layoutDescription", "Camera Layout Template", parent),
      description(Named("description", new QLineEdit))
{
    // Room for about forty average characters in the field's own font; it limits the width, not
    // the length of the text.
    description->setMinimumWidth(description->fontMetrics().averageCharWidth() * 40);
    auto* contents = new QVBoxLayout;
    contents->addWidget(new QLabel("Describe this camera layout in one line:"));
    contents->addWidget(description);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShadedPanel({}, contents));
    layout->addWidget(OkCancelHelpRow(texts::layoutDescriptionHelp));
}

} // namespace quintor
