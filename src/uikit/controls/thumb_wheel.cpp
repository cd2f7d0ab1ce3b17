#include "uikit/controls/thumb_wheel.h"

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
    : QWidget(parent), field(new NumberField(this)), quantum(quantum), step(step)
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
    layout->addWidget(AddArrow("up", +1), 0, 1);
    layout->addWidget(AddArrow("down", -1), 1, 1);
}

ThumbWheel::~ThumbWheel()
{
    // Losing the focus as the widget goes would finish an edit and commit to a dialog that is being torn down.
    field->disconnect(this);
}

double ThumbWheel::GetValue() const
{
    return field->GetValue().value_or(0.0);
}

void ThumbWheel::SetValue(double value, bool snap)
{
    field->SetValue(snap ? Limited(SnapToQuantum(value, quantum)) : value, shownDecimals);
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
    SetValue(GetValue() + direction * step * factor, true);
    CallGuarded(changeHandler);
}

void ThumbWheel::OnReleased(int direction)
{
    if (std::exchange(repeatCount, 0) == 0)
        SetValue(GetValue() + direction * step, true);
    if (!quietRelease)
        CallGuarded(commitHandler);
}

void ThumbWheel::OnTextEntered()
{
    if (!field->IsEdited())
        return;
    const double typed = GetValue();
    const bool withinLimits = Limited(typed) == typed;
    SetValue(typed, !withinLimits);
    CallGuarded(commitHandler);
}

double ThumbWheel::Limited(double value) const
{
    return std::max(std::min(value, maximum.value_or(value)), minimum.value_or(-HUGE_VAL));
}

} // namespace quintor
