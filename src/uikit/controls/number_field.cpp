/*
 * Pairs an exact number with the text shown for it and settles at each read which of the two
 * counts. Setting a value stores both and clears the edited mark. Reading compares the current
 * text with the stored one and parses it once they differ or the mark is set.
 */
#include "uikit/controls/number_field.h"

#include "core/messages.h"
#include "core/strings.h"
#include "core/texts/number_texts.h"

namespace quintor {

NumberField::NumberField(QWidget* parent) : QLineEdit(parent) {}

void NumberField::SetValue(double value, const QString& shown)
{
    exactValue = value;
    shownText = shown;
    textGiven = false;
    setText(shown);
    setCursorPosition(0);
}

void NumberField::SetValue(double value, int decimals)
{
    SetValue(value, QString::number(value, 'f', decimals));
}

void NumberField::SetEditedText(const QString& typed)
{
    setText(typed);
    textGiven = true;
}

void NumberField::ClearValue()
{
    SetValue(0.0, QString());
    // Has to follow the call above, which has just stored 0.0 as the exact value.
    exactValue.reset();
}

std::optional<double> NumberField::GetUneditedValue() const
{
    return IsEdited() ? std::nullopt : exactValue;
}

bool NumberField::IsEdited() const
{
    // With 2.3456 shown as "2.35", retyping "2.35" still reads as 2.3456, but
    // SetEditedText("2.35") reads as 2.35.
    return textGiven || text() != shownText;
}

std::optional<double> NumberField::GetValue() const
{
    const std::optional<double> unedited = GetUneditedValue();
    return unedited ? unedited : ParseDouble(text().toStdString());
}

void NumberField::SelectForCorrection()
{
    setFocus();
    selectAll();
}

QSize NumberField::sizeHint() const
{
    return {fontMetrics().horizontalAdvance("-00000.0000 mm") + 8, QLineEdit::sizeHint().height()};
}

std::optional<double> ReadNumber(NumberField& field)
{
    const std::optional<double> value = field.GetValue();
    if (!value) {
        MessageBoxFromId(texts::invalidNumber);
        field.SelectForCorrection();
    }
    return value;
}

} // namespace quintor
