/*
 * Offers a fixed table of image sizes as radio buttons and returns the size that belongs to the
 * checked one. The button ids are the indices of the table, which ties the constructor to Run.
 */
#include "photo/dialogs/choose_resolution.h"

#include "core/texts/project_setup_texts.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>

#include <array>

namespace quintor {
namespace {

struct Resolution {
    QSize size;
    const char* label;
};

constexpr auto resolutions = std::to_array<Resolution>({
    {{192, 128}, "192 x 128  (Base / 16)"},
    {{384, 256}, "384 x 256  (Base / 4)"},
    {{768, 512}, "768 x 512  (Base)"},
    {{1536, 1024}, "1536 x 1024  (Base x 4)"},
});
constexpr int baseIndex = 2;

} // namespace

std::optional<QSize> ChooseResolution::Run(QWidget* parent)
{
    ChooseResolution dialog(parent);
    if (dialog.exec() != Accepted)
        return std::nullopt;
    // The id is always a valid index, because one button is checked from the start and an
    // exclusive group does not let the user uncheck it.
    return resolutions.at(dialog.group->checkedId()).size;
}

ChooseResolution::ChooseResolution(QWidget* parent)
    : TarnDialog("chooseResolution", "Choose the image resolution to use", parent), group(new QButtonGroup(this))
{
    auto* choices = new QVBoxLayout;
    for (int index = 0; const Resolution& resolution : resolutions) {
        auto* button = Named(QString::number(resolution.size.width()), new QRadioButton(resolution.label));
        group->addButton(button, index++);
        choices->addWidget(button);
    }
    // Index 2 is 768 x 512, so this has to follow a change in the order of the table.
    group->button(baseIndex)->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShadedPanel("Choose Resolution", choices));
    layout->addWidget(OkCancelHelpRow(texts::imageResolutionHelp));
}

} // namespace quintor
