#pragma once

#include <QLineEdit>

#include <optional>

namespace quintor {

/// An edit line for a number. It shows a rounded text but keeps the exact value until the user edits that text into
/// another, so that opening a dialog and pressing OK changes nothing, and neither does a text typed back to what it
/// showed: the rounded text is never read as if it had been typed.
class NumberField : public QLineEdit {
    Q_OBJECT

public:
    explicit NumberField(QWidget* parent = nullptr);

    /// `shown` is the caller's rendering of the value; it may be in another unit.
    void SetValue(double value, const QString& shown);
    void SetValue(double value, int decimals);
    /// Leaves neither a text nor a value.
    void ClearValue();
    /// Shows a text as if the user had typed it, even the one shown.
    void SetEditedText(const QString& typed);

    /// The value given to `SetValue` while the text is untouched; nothing once edited or before any was set.
    /// A field with its own syntax, such as a length with a unit, asks this first and parses `text()` otherwise.
    std::optional<double> GetUneditedValue() const;
    bool IsEdited() const;

    /// The unedited value, or else the number that is the whole text; nothing when it is none.
    std::optional<double> GetValue() const;

    /// Puts the user back into the field, its text selected, after a message about what it holds.
    void SelectForCorrection();

    QSize sizeHint() const override;

private:
    std::optional<double> exactValue;
    QString shownText;
    bool textGiven = false;
};

/// The field's value, as `NumberField::GetValue` gives it. When the text is no number, the user is told so and is put
/// back into the field.
std::optional<double> ReadNumber(NumberField& field);

} // namespace quintor
