#pragma once

#include <optional>

namespace quintor {

class NumberField;
class Units;

/// The length in metres: exact while the field is unedited, otherwise read from its text, which may name a unit.
/// When the text is no length, the user is told what is wrong with it and is put back into the field.
std::optional<double> ReadLength(NumberField& field, const Units& units);

} // namespace quintor
