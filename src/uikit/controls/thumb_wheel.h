#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace quintor {

class NumberField;
class RepeatingButton;

/// The multiple of `quantum` next to `value` on the side of zero. A value within a millionth of a quantum of a
/// multiple counts as that multiple. A quantum of 0 leaves the value alone.
double SnapToQuantum(double value, double quantum);

/// A number with two repeating arrows beside it. A click moves it by one step; a held arrow repeats the step, and
/// multiplies it by the acceleration from the eighth repeat on. The field shows two decimals while the value keeps
/// all of its own. The children are named "field", "up" and "down".
///
/// An arrow keeps the value within the limits, but never pulls a value that lies outside them across more than its
/// step: a click moves by one step or stops at the limit that it meets. Typed text that is no number is refused with
/// a message and the value stays as it was; a typed number beyond a limit is held at the limit and not committed.
class ThumbWheel : public QWidget {
    Q_OBJECT

public:
    ThumbWheel(double value, double quantum, double step, QWidget* parent = nullptr);
    ~ThumbWheel() override;

    /// The exact value, unless the user has edited the text into another number: then that number.
    double GetValue() const;
    /// With `snap` the value is snapped to the quantum and held within the limits. Calls no callback.
    void SetValue(double value, bool snap = false);

    void SetStep(double newStep) { step = newStep; }
    double GetStep() const { return step; }
    void SetQuantum(double newQuantum) { quantum = newQuantum; }
    double GetQuantum() const { return quantum; }
    void SetMinimum(double limit) { minimum = limit; }
    void SetMaximum(double limit) { maximum = limit; }
    void SetAcceleration(double factor) { acceleration = factor; }
    /// Unless this is cleared, releasing an arrow does not commit.
    void SetQuietRelease(bool quiet) { quietRelease = quiet; }

    /// `change` follows every repeat of a held arrow. `commit` follows the release of an arrow, and Enter or leaving
    /// the field after typing a number within the limits. Both run guarded.
    void SetCallbacks(std::function<void()> change, std::function<void()> commit);

    void Enable() { setEnabled(true); }
    void Disable() { setEnabled(false); }

    /// One repeat of a held arrow.
    void StepUp();
    void StepDown();
    /// Ends a held arrow as if it had never been pressed: neither the release's step nor a commit follows, and the
    /// value stays as shown until the owner sets it. Answers whether an arrow was held.
    bool AbandonHold();

private:
    RepeatingButton* AddArrow(const QString& name, int direction);
    void Repeat(int direction);
    void OnReleased(int direction);
    void Step(double by);
    void OnTextEntered();
    double Limited(double value) const;

    NumberField* field;
    RepeatingButton* upArrow;
    RepeatingButton* downArrow;
    double quantum;
    double step;
    double value = 0.0; ///< The last value shown, which a text that is no number leaves in force.
    double acceleration = 5.0;
    std::optional<double> minimum;
    std::optional<double> maximum;
    int repeatCount = 0;
    bool quietRelease = true;
    std::function<void()> changeHandler;
    std::function<void()> commitHandler;
};

} // namespace quintor
