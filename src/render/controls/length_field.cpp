/*
 * Reads a length from an input field, preferring the stored value to the text and reporting text
 * that cannot be parsed.
 */
#include "render/controls/length_field.h"

#include "core/messages.h"
#include "core/texts/number_texts.h"
#include "numerics/units.h"
#include "uikit/controls/number_field.h"
#include "uikit/qt_text.h"

namespace quintor {

std::optional<double> ReadLength(NumberField& field, const Units& units)
{
    if (const std::optional<double> unedited = field.GetUneditedValue())
        return unedited;

    const std::string text = ToStdString(field.text());
    const std::optional<double> metres = units.ParseLength(text);
    if (!metres) {
        // Parsing fails for either reason; a text whose number is valid is blamed on its unit.
        MessageBoxFromId(Units::IsNumberInvalid(text) ? texts::invalidNumber : texts::invalidUnit);
        field.SelectForCorrection();
    }
    return metres;
}

} // namespace quintor
