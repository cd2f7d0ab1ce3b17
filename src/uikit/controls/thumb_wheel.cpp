#include "uikit/controls/thumb_wheel.h"

#include "core/messages.h"
#include "core/texts/number_texts.h"
#include "uikit/controls/buttons.h"
#include "uikit/controls/number_field.h"
#include "uikit/guard.h"

#include <QGridLayout>

#include <algorithm>
#include <cmath>

namespace quintor {
namespace {

constexpr int shownDecimals = 2;
constexpr int repeatsBeforeAcceleration = 7;

} // namespace

double SnapToQuantum(double value, double quantum)
{
    // Without the tolerance, a sum that falls one rounding error short of a multiple would lose a whole quantum.
    constexpr double tolerance = 1e-6;
    const double multiples = quantum == 0.0 ? HUGE_VAL : value / quantum;
    if (!std::isfinite(multiples))
        return value;
    const double whole = std::trunc(multiples + std::copysign(tolerance, multiples));
    return whole == 0.0 ? 0.0 : whole * quantum; // never the negative zero, which would show as "-0.00"
}

ThumbWheel::ThumbWheel(double value, double quantum, double step, QWidget* parent)
    : QWidget(parent), field(new NumberField(this)), upArrow(AddArrow("up", +1)), downArrow(AddArrow("down", -1)),
      quantum(quantum), step(step)
{
    field->setObjectName("field");
    setFocusProxy(field);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    SetValue(value);
    Connect(field, &QLineEdit::editingFinished, this, &ThumbWheel::OnTextEntered);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(field, 0, 0, 2, 1);
    layout->addWidget(upArrow, 0, 1);
    layout->addWidget(downArrow, 1, 1);
}

ThumbWheel::~ThumbWheel()
{
    // Losing the focus as the widget goes would finish an edit and commit to a dialog that is being torn down.
    field->disconnect(this);
}

double ThumbWheel::GetValue() const
{
    return field->GetValue().value_or(value);
}

void ThumbWheel::SetValue(double newValue, bool snap)
{
    value = snap ? Limited(SnapToQuantum(newValue, quantum)) : newValue;
    field->SetValue(value, shownDecimals);
}

void ThumbWheel::SetCallbacks(std::function<void()> change, std::function<void()> commit)
{
    changeHandler = std::move(change);
    commitHandler = std::move(commit);
}

void ThumbWheel::StepUp()
{
    Repeat(+1);
}

void ThumbWheel::StepDown()
{
    Repeat(-1);
}

bool ThumbWheel::AbandonHold()
{
    bool held = upArrow->Abandon();
    held = downArrow->Abandon() || held;
    if (held)
        repeatCount = 0;
    return held;
}

RepeatingButton* ThumbWheel::AddArrow(const QString& name, int direction)
{
    auto* arrow = new RepeatingButton("thumb_" + name, this);
    arrow->setObjectName(name);
    arrow->setIconSize({8, 8});
    arrow->setFixedSize(16, (field->sizeHint().height() + 1) / 2);
    arrow->SetClickCallback([this, direction] { Repeat(direction); });
    arrow->SetReleaseCallback([this, direction] { OnReleased(direction); });
    return arrow;
}

void ThumbWheel::Repeat(int direction)
{
    ++repeatCount;
    const double factor = repeatCount > repeatsBeforeAcceleration ? acceleration : 1.0;
    Step(direction * step * factor);
    CallGuarded(changeHandler);
}

void ThumbWheel::OnReleased(int direction)
{
    if (std::exchange(repeatCount, 0) == 0)
        Step(direction * step);
    if (!quietRelease)
        CallGuarded(commitHandler);
}

void ThumbWheel::Step(double by)
{
    const double from = GetValue();
    // Held within the limits, and within the value itself where it lies beyond them: a click towards the range moves
    // by its step rather than leaping to the limit, and a click away from it does nothing.
    const double lowest = std::min(minimum.value_or(-HUGE_VAL), from);
    const double highest = std::max(maximum.value_or(HUGE_VAL), from);
    value = std::clamp(SnapToQuantum(from + by, quantum), lowest, highest);
    field->SetValue(value, shownDecimals);
}

void ThumbWheel::OnTextEntered()
{
    if (!field->IsEdited())
        return;
    const std::optional<double> typed = field->GetValue();
    if (!typed) {
        // Put back first: the message takes the focus, and the field must not be judged a second time.
        SetValue(value);
        MessageBoxFromId(texts::invalidNumber);
        field->SelectForCorrection();
        return;
    }
    if (Limited(*typed) != *typed) {
        SetValue(*typed, true);
        return;
    }
    SetValue(*typed);
    CallGuarded(commitHandler);
}

double ThumbWheel::Limited(double value) const
{
    return std::max(std::min(value, maximum.value_or(value)), minimum.value_or(-HUGE_VAL));
}

} // namespace quintor
