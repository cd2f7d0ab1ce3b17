/*
 * Builds a tool bar from a table and turns clicks into handler calls. The callbacks of a button
 * carry its index, which addresses both the button list and the table, so the two must stay in
 * step. A click on a mode button first settles which button looks pressed and then runs that
 * button's handler.
 */
#include "uikit/frame/button_ribbon.h"

#include "uikit/controls/buttons.h"

#include <QAction>

#include <utility>

namespace quintor {

ButtonRibbon::ButtonRibbon(QWidget* parent) : QToolBar(parent)
{
    setObjectName("ribbon");
    setMovable(false);
    setIconSize({24, 24});
    // The main window's context menu would offer to hide the ribbon, with no way to get it back.
    toggleViewAction()->setVisible(false);
}

void ButtonRibbon::CreateButtons(std::vector<RibbonEntry> table, int defaultButton)
{
    entries = std::move(table);
    defaultIndex = defaultButton;
    for (const RibbonEntry& entry : entries) {
        // Read before the push below, so it equals the entry's place in the table only if
        // `buttons` was empty at the start.
        const int index = static_cast<int>(buttons.size());
        auto* button = new ResourceButton(entry.iconName, this);
        button->setAutoRaise(true);
        button->setIconSize(iconSize());
        button->setToolTip(entry.toolTip);
        button->setAccessibleName(entry.toolTip);
        button->SetMomentary(entry.momentary);
        button->SetClickCallback([this, index] { OnButtonPressed(index); });
        button->SetHoverCallback([this, index](bool entering) { OnButtonHover(index, entering); });
        if (entry.gapBefore)
            addSeparator();
        addWidget(button);
        buttons.push_back(button);
    }
}

void ButtonRibbon::PressButton(int index)
{
    if (ResourceButton* button = ButtonAt(index)) {
        button->ShowPressed();
        ReleaseOthers(button);
    }
}

void ButtonRibbon::ReleaseOthers(const ResourceButton* button)
{
    for (ResourceButton* other : buttons)
        if (other != button)
            other->ShowReleased();
}

void ButtonRibbon::SetButtonEnabled(int index, bool enabled)
{
    if (ResourceButton* button = ButtonAt(index))
        button->setEnabled(enabled);
}

bool ButtonRibbon::IsButtonEnabled(int index) const
{
    const ResourceButton* button = ButtonAt(index);
    return button && button->isEnabled();
}

ResourceButton* ButtonRibbon::ButtonAt(int index) const
{
    return index >= 0 && std::cmp_less(index, buttons.size()) ? buttons[index] : nullptr;
}

void ButtonRibbon::OnButtonPressed(int index)
{
    if (!entries[index].momentary) {
        // A mode button found released here was the pressed one until this click. With default 0,
        // a click on the pressed button 2 turns the index into 0, so button 0 is shown pressed and
        // its handler runs, not that of 2.
        if (!buttons[index]->IsPressed())
            index = defaultIndex;
        PressButton(index);
    }
    if (const auto& handler = entries.at(index).handler)
        handler();
}

void ButtonRibbon::OnButtonHover(int index, bool entering)
{
    // Entering a button without help text emits nothing, so the status text is not blanked for it.
    if (!entering)
        emit StatusTextChanged({});
    else if (!entries[index].helpText.isEmpty())
        emit StatusTextChanged(entries[index].helpText);
}

} // namespace quintor
