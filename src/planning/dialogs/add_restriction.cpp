/*
 * Lets the user pick one of six axis-parallel planes and answers with its index. The constructor
 * makes a radio button for each row of the table, a click stores the button's id in `chosen`, and
 * Run returns that after OK. Table row, button id, index into `offered` and answer are the same
 * number, so rows may not be reordered without changing what the answer means.
 */
#include "planning/dialogs/add_restriction.h"

#include "core/texts/layout_dialog_texts.h"
#include "uikit/guard.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QRadioButton>

namespace quintor {
namespace {

struct Kind {
    const char* name;
    const char* caption;
};

/// In the order of the normals.
constexpr std::array<Kind, restrictionKindCount> kindCaptions{{
    {"floor", "Floor, below the shape: normal (0, 0, 1)"},
    {"ceiling", "Ceiling, above the shape: normal (0, 0, -1)"},
    {"wallMinusY", "Wall on the -y side: normal (0, 1, 0)"},
    {"wallPlusY", "Wall on the +y side: normal (0, -1, 0)"},
    {"wallMinusX", "Wall on the -x side: normal (1, 0, 0)"},
    {"wallPlusX", "Wall on the +x side: normal (-1, 0, 0)"},
}};

} // namespace

std::optional<int> AddRestriction::Run(const std::array<bool, restrictionKindCount>& offered, QWidget* parent)
{
    AddRestriction dialog(offered, parent);
    if (dialog.exec() != Accepted)
        return std::nullopt;
    // Still empty if the user pressed OK without a choice, so the caller sees the same as after a
    // cancel.
    return dialog.chosen;
}

AddRestriction::AddRestriction(const std::array<bool, restrictionKindCount>& offered, QWidget* parent)
    : TarnDialog("addRestriction", "Add Camera Placement Restriction", parent), kinds(new QButtonGroup(this))
{
    auto* choices = new QVBoxLayout;
    for (int kind = 0; kind < restrictionKindCount; ++kind) {
        auto* button = Named(kindCaptions[kind].name, new QRadioButton(kindCaptions[kind].caption));
        button->setEnabled(offered[kind]);
        // The explicit id makes idClicked report the kind itself: the third button,
        // \"wallMinusY\", gives 2.
        kinds->addButton(button, kind);
        choices->addWidget(button);
    }
    Connect(kinds, &QButtonGroup::idClicked, this, [this](int kind) { chosen = kind; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShadedPanel("Plane to add", choices));
    layout->addWidget(OkCancelHelpRow(texts::addRestrictionHelp));
}

} // namespace quintor
