/*
 * Turns wheel movements on two panels into calls on a ManualAdjustments owner, and shows the
 * model's values on the wheels. A wheel's callback drops the change while the panel is loading, or
 * when a repeat lies within one quantum of the model; otherwise it passes the value on in metres,
 * degrees or millimetres. Loading runs the other way: SetStation and SetCamera read the model, set
 * the wheels and derive their snap from the size of what is shown. The flag `updating` keeps the
 * two directions apart and starts true, so that nothing is sent during construction.
 */
#include "planning/manual/manual_panels.h"

#include "core/preferences.h"
#include "core/scoped_value.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "uikit/controls/thumb_wheel.h"
#include "uikit/dialogs/tarn_dialog.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quintor {
namespace {

constexpr const char* settingsSection = "Inverse";
constexpr double defaultPerCentSnap = 0.0003;
constexpr double defaultTiltSnap = 0.01;
constexpr double defaultFineAdjust = 10.0;
constexpr double shortestLength = 1e-10;
/// Of the focal length and format wheels, in millimetres.
constexpr double smallestCameraLength = 0.5;
/// The distance wheel stops this fraction of the object's size short of the target, in whatever unit it shows, so
/// that a station close to a small object still moves by whole steps, and one in a large project is not held off.
constexpr double distanceFloorOfObject = 1e-3;
/// Even without an object the station stays off its target, from where it could not slide back along its line of
/// sight.
constexpr double shortestFloor = 1e-9;

// Zero, negative, infinite and NaN settings give the fallback, so callers may multiply and divide
// by the result unchecked.
double PositiveSetting(const char* key, double fallback)
{
    const double value = gPreferences.ReadDouble(key, fallback, settingsSection);
    return value > 0.0 && std::isfinite(value) ? value : fallback;
}

/// Every wheel starts alike; the panels set the snap once they know their subject.
ThumbWheel* MakeWheel(const char* name, std::optional<double> minimum)
{
    auto* wheel = new ThumbWheel(1.0, 0.1, 0.5);
    wheel->setObjectName(name);
    wheel->SetQuietRelease(false);
    if (minimum)
        wheel->SetMinimum(*minimum);
    return wheel;
}

// Step and quantum keep their ratio: 0.1 and 0.01 scaled by 0.1 become 0.01 and 0.001.
void ScaleWheel(ThumbWheel& wheel, double factor)
{
    wheel.SetStep(wheel.GetStep() * factor);
    wheel.SetQuantum(wheel.GetQuantum() * factor);
}

QLabel* Label(const QString& text, QWidget* buddy = nullptr)
{
    // Made without a parent; the widget that gets the layout becomes its owner.
    auto* label = new QLabel(text);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

} // namespace

std::optional<double> OneSignificantDigit(double length)
{
    // Written as a negation so that NaN is turned away too.
    if (!(length > 0.0) || !std::isfinite(length))
        return std::nullopt;
    // Counted in powers of ten rather than divided step by step, so that 10 stays 10 and 0.3 stays 0.3.
    int exponent = static_cast<int>(std::floor(std::log10(length)));
    // 37 gives exponent 1 and leading 3.7; 0.0037 gives exponent -3 and leading 3.7.
    double leading = length / std::pow(10.0, exponent);
    // The logarithm can round across a power of ten and leave the exponent one off. Both branches
    // bring `leading` back between 1 and 10: a leading 10 with exponent 0 becomes 1 with exponent
    // 1.
    if (leading >= 10.0 - 1e-12) {
        leading /= 10.0;
        ++exponent;
    } else if (leading < 1.0) {
        leading *= 10.0;
        --exponent;
    }
    // The small addition saves a digit that the division left just under a whole number:
    // 2.9999999999 counts as 3, not 2.
    const double digit = std::trunc(leading + 1e-9);
    // Negative exponents divide by a positive power, which a double holds exactly: 3 / 10 gives
    // 0.3, whereas 3 * 0.1 gives 0.30000000000000004.
    return exponent >= 0 ? digit * std::pow(10.0, exponent) : digit / std::pow(10.0, -exponent);
}

double PerCentSnapSetting(const char* key)
{
    return PositiveSetting(key, defaultPerCentSnap);
}

double FineAdjustSetting()
{
    return PositiveSetting("FineAdjust", defaultFineAdjust);
}

void ApplyPerCentSnap(ThumbWheel& wheel, double length, double fraction)
{
    // A NaN length also leaves the wheel as it is.
    if (!(length > shortestLength))
        return;
    // A distance of 25 with the fraction 0.0003 gives 0.0075, cut to a quantum of 0.007 and a step
    // of 0.07.
    if (const std::optional<double> quantum = OneSignificantDigit(length * fraction)) {
        wheel.SetQuantum(*quantum);
        wheel.SetStep(10.0 * *quantum);
    }
}

// Builds the controls without a parent and lets the layouts take them over. The lambdas write
// `this->owner` because the plain name would mean the constructor's parameter, which they do not
// capture.
ManCSComp::ManCSComp(ManualAdjustments* owner, const Units& units, std::shared_ptr<CameraStation> station,
                     QWidget* parent)
    : QWidget(parent), fineAdjustBox(Named("fine_adjust", new QCheckBox("Fine Adjustment"))), units(units),
      owner(owner), unitLabel(Named("unit", new QLabel)), fastDrawBox(Named("fast_draw", new QCheckBox("Fast Draw"))),
      distanceWheel(MakeWheel("distance", std::nullopt)), tiltWheel(MakeWheel("tilt", std::nullopt)),
      translateLockBox(Named("translate_lock", new QCheckBox("translate lock")))
{
    setObjectName("station_panel");
    auto* grid = new QGridLayout;
    grid->addWidget(Label("Distance:", distanceWheel), 0, 0);
    grid->addWidget(distanceWheel, 0, 1);
    grid->addWidget(unitLabel, 0, 2);
    grid->addWidget(Label("Tilt Angle:", tiltWheel), 1, 0);
    grid->addWidget(tiltWheel, 1, 1);
    grid->addWidget(Label("deg."), 1, 2);
    grid->addWidget(Label("Station drag:"), 2, 0);
    grid->addWidget(translateLockBox, 2, 1, 1, 2);
    grid->addWidget(fastDrawBox, 3, 0, 1, 3);
    grid->addWidget(fineAdjustBox, 4, 0, 1, 3);
    auto* panel = new QGroupBox;
    panel->setLayout(grid);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel);

    // The first callback reports a repeat of a held arrow, the second a committed value.
    distanceWheel->SetCallbacks([this] { OnDistanceChange(true); }, [this] { OnDistanceChange(false); });
    tiltWheel->SetCallbacks([this] { OnTiltChange(true); }, [this] { OnTiltChange(false); });
    // `clicked` comes from the user and not from setChecked, so setting a box in code does not
    // call the owner.
    Connect(fastDrawBox, &QCheckBox::clicked, this, [this](bool checked) {
        if (this->owner)
            this->owner->SetFastDraw(checked);
    });
    Connect(fineAdjustBox, &QCheckBox::clicked, this, [this](bool checked) {
        if (this->owner)
            this->owner->SetFineAdjust(checked);
    });
    Connect(translateLockBox, &QCheckBox::clicked, this, [this](bool checked) {
        if (this->owner)
            this->owner->SetTranslateLock(checked);
    });
    // Units come first, since SetStation converts the distance with them.
    SetUnits(units);
    SetStation(std::move(station));
}

// Loads the wheels from the model. A null station also disables the panel, and a later station
// does not enable it again: the owner calls Enable for that.
void ManCSComp::SetStation(std::shared_ptr<CameraStation> newStation)
{
    station = std::move(newStation);
    if (!station) {
        distanceWheel->SetValue(0.0);
        tiltWheel->SetValue(0.0);
        Enable(false);
        return;
    }
    // Callbacks that the wheels make while they are being set must not go back to the model as
    // edits.
    updating = true;
    // While fine adjustment is on, the steps are those that ScaleSteps reduced; deriving them anew
    // would bring back the coarse ones.
    const bool keepSteps = fineAdjustBox->isChecked();
    tiltWheel->SetValue(station->GetTwist());
    if (!keepSteps) {
        const double quantum = PositiveSetting("TiltSnap", defaultTiltSnap);
        tiltWheel->SetQuantum(quantum);
        tiltWheel->SetStep(10.0 * quantum);
    }
    tiltWheel->update();
    // Set again at each load, because the object's size or the unit may have changed since the
    // last.
    distanceWheel->SetMinimum(DistanceFloor());
    const double distance = units.FromMetres(StationDistance());
    distanceWheel->SetValue(distance);
    // The snap follows the distance, so a station far away moves in larger steps than a near one.
    if (!keepSteps)
        ApplyPerCentSnap(*distanceWheel, distance, PerCentSnapSetting("DistancePerCentSnap"));
    distanceWheel->update();
    updating = false;
}

// Changes just the label and later conversions. The distance wheel keeps its number in the old
// unit until SetStation runs, so the two calls belong together.
void ManCSComp::SetUnits(const Units& newUnits)
{
    units = newUnits;
    unitLabel->setText(ToQString(std::string(units.GetUnitNames().abbreviation)));
}

void ManCSComp::Enable(bool enable)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{fineAdjustBox, fastDrawBox, translateLockBox, distanceWheel, tiltWheel})
        control->setEnabled(enable);
}

void ManCSComp::ScaleSteps(double factor)
{
    ScaleWheel(*distanceWheel, factor);
    ScaleWheel(*tiltWheel, factor);
}

bool ManCSComp::AbandonHold()
{
    // Asked on a line of its own, because a short-circuited `||` would leave the second wheel
    // held.
    const bool distanceHeld = distanceWheel->AbandonHold();
    return tiltWheel->AbandonHold() || distanceHeld;
}

double ManCSComp::DistanceFloor() const
{
    const double objectSize = owner ? owner->GetObjectSize() : 0.0;
    // An object of 20 m gives a floor of 0.02 m, which a panel in millimetres shows as 20. Without
    // an object or an owner, the tiny constant remains.
    return units.FromMetres(std::max(objectSize * distanceFloorOfObject, shortestFloor));
}

// In metres, and only valid with a station set.
double ManCSComp::StationDistance() const
{
    return (station->GetPosition().values() - station->GetTarget()).length();
}

void ManCSComp::OnDistanceChange(bool stepping)
{
    if (updating || !station || !owner)
        return;
    const double metres = units.ToMetres(distanceWheel->GetValue());
    // Repeats closer to the model than one quantum are dropped: with the station at 25 and a
    // quantum of 0.007, 25.005 is ignored and 25.07 passes. A commit is never dropped here, even
    // without a difference, since the owner closes the undoable action with it.
    if (stepping && std::abs(metres - StationDistance()) <= units.ToMetres(distanceWheel->GetQuantum()))
        return;
    owner->SetDistance(metres, stepping);
}

void ManCSComp::OnTiltChange(bool stepping)
{
    if (updating || !station || !owner)
        return;
    const double degrees = tiltWheel->GetValue();
    // The same filter as for the distance, in degrees, so no conversion is needed.
    if (stepping && std::abs(degrees - station->GetTwist()) <= tiltWheel->GetQuantum())
        return;
    owner->SetTilt(degrees, stepping);
}

// The members are initialised in the order of their declaration. `updating` is the first and
// already true, so OnChange would return before it could reach a wheel that is not yet set.
ManCamComp::ManCamComp(ManualAdjustments* owner, std::shared_ptr<Camera> camera, QWidget* parent)
    : QWidget(parent), owner(owner), scaleLockBox(Named("scale_lock", new QCheckBox("scale lock"))),
      ppYWheel(AddWheel(Value::PrincipalY, "principal_y")), ppXWheel(AddWheel(Value::PrincipalX, "principal_x")),
      formatHeightWheel(AddWheel(Value::FormatHeight, "format_height")),
      formatWidthWheel(AddWheel(Value::FormatWidth, "format_width")),
      focalWheel(AddWheel(Value::FocalLength, "focal_length"))
{
    setObjectName("camera_panel");
    auto* grid = new QGridLayout;
    grid->addWidget(Label("Focal Length:", focalWheel), 0, 0);
    grid->addWidget(focalWheel, 0, 1);
    // In the fourth column, because the rows below fill the second and third with a pair of
    // wheels.
    grid->addWidget(Label("mm"), 0, 3);
    grid->addWidget(Label("Principal Point X,Y:", ppXWheel), 1, 0);
    grid->addWidget(ppXWheel, 1, 1);
    grid->addWidget(ppYWheel, 1, 2);
    grid->addWidget(Label("mm"), 1, 3);
    grid->addWidget(Label("Format Size X,Y:", formatWidthWheel), 2, 0);
    grid->addWidget(formatWidthWheel, 2, 1);
    grid->addWidget(formatHeightWheel, 2, 2);
    grid->addWidget(Label("mm"), 2, 3);
    grid->addWidget(scaleLockBox, 3, 0, 1, 4);
    auto* panel = new QGroupBox;
    panel->setLayout(grid);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel);

    Connect(scaleLockBox, &QCheckBox::clicked, this, [this](bool checked) {
        if (this->owner)
            this->owner->SetScaleLock(checked);
    });
    SetCamera(std::move(camera));
}

ThumbWheel* ManCamComp::AddWheel(Value which, const char* name)
{
    // Lengths stay at 0.5 mm or above. A principal point is an offset that may be zero or
    // negative, so its wheels get no minimum.
    const bool isLength = which == Value::FocalLength || which == Value::FormatWidth || which == Value::FormatHeight;
    ThumbWheel* wheel = MakeWheel(name, isLength ? std::optional(smallestCameraLength) : std::nullopt);
    wheel->SetCallbacks([this, which] { OnChange(which, true); }, [this, which] { OnChange(which, false); });
    return wheel;
}

ThumbWheel& ManCamComp::WheelOf(Value which) const
{
    switch (which) {
    case Value::FocalLength: return *focalWheel;
    case Value::PrincipalX: return *ppXWheel;
    case Value::PrincipalY: return *ppYWheel;
    case Value::FormatWidth: return *formatWidthWheel;
    case Value::FormatHeight: break;
    }
    // The last value leaves the switch by `break`, so that each path ends in a return.
    return *formatHeightWheel;
}

// Reads the camera afresh in millimetres; a camera must be set.
double ManCamComp::ModelValue(Value which) const
{
    switch (which) {
    case Value::FocalLength: return camera->GetFocalLength(CameraUnit::Millimetres).Value();
    case Value::PrincipalX: return camera->GetPrincipalPoint(CameraUnit::Millimetres).x().Value();
    case Value::PrincipalY: return camera->GetPrincipalPoint(CameraUnit::Millimetres).y().Value();
    case Value::FormatWidth: return camera->GetFormatSize(CameraUnit::Millimetres).x().Value();
    case Value::FormatHeight: break;
    }
    return camera->GetFormatSize(CameraUnit::Millimetres).y().Value();
}

// Loads the five wheels. Without a camera they keep the numbers they had, and OnChange ignores
// them.
void ManCamComp::SetCamera(std::shared_ptr<Camera> newCamera)
{
    camera = std::move(newCamera);
    if (!camera)
        return;
    updating = true;
    const Point2DRandom format = camera->GetFormatSize(CameraUnit::Millimetres);
    const double width = format.x().Value();
    const double height = format.y().Value();
    // `reference` is the length from which the snap is derived. A principal point can be zero,
    // which yields no quantum, so its wheels use the format instead: a width of 36 mm at 0.0003
    // gives 0.0108, hence a quantum of 0.01 and a step of 0.1.
    const struct {
        Value which;
        double reference;
        const char* setting;
    } wheels[] = {{Value::FocalLength, ModelValue(Value::FocalLength), "FocalLenPerCentSnap"},
                  {Value::PrincipalX, width, "PrincipalPerCentSnap"},
                  {Value::PrincipalY, height, "PrincipalPerCentSnap"},
                  {Value::FormatWidth, width, "FormatPerCentSnap"},
                  {Value::FormatHeight, height, "FormatPerCentSnap"}};
    for (const auto& wheel : wheels) {
        ThumbWheel& control = WheelOf(wheel.which);
        control.SetValue(ModelValue(wheel.which));
        ApplyPerCentSnap(control, wheel.reference, PerCentSnapSetting(wheel.setting));
        control.update();
    }
    updating = false;
}

void ManCamComp::RefreshFocalLength()
{
    if (!camera)
        return;
    // The wheel is set from the model here, so its callbacks must not write the value back.
    const ScopedValue guard(updating, true);
    const double focalLength = ModelValue(Value::FocalLength);
    focalWheel->SetValue(focalLength);
    ApplyPerCentSnap(*focalWheel, focalLength, PerCentSnapSetting("FocalLenPerCentSnap"));
    focalWheel->update();
}

void ManCamComp::ReleaseScaleLock()
{
    // setChecked does not emit `clicked`, so the owner's SetScaleLock is not called from here.
    if (scaleLockBox->isChecked())
        scaleLockBox->setChecked(false);
}

// Relative to the present steps, so the reciprocal factor undoes it. SetCamera derives the steps
// anew, and a scaling lasts until then.
void ManCamComp::ScaleSteps(double factor)
{
    for (ThumbWheel* wheel : {focalWheel, ppXWheel, ppYWheel, formatWidthWheel, formatHeightWheel})
        ScaleWheel(*wheel, factor);
}

void ManCamComp::Enable(bool enable)
{
    scaleLockBox->setEnabled(enable);
    for (ThumbWheel* wheel : {focalWheel, ppXWheel, ppYWheel, formatWidthWheel, formatHeightWheel})
        wheel->setEnabled(enable);
}

void ManCamComp::OnChange(Value which, bool stepping)
{
    if (updating || !camera || !owner)
        return;
    ThumbWheel& wheel = WheelOf(which);
    const double value = wheel.GetValue();
    // A repeat within one quantum of the model is dropped; a commit passes, so that the owner can
    // close the action.
    if (stepping && std::abs(value - ModelValue(which)) <= wheel.GetQuantum())
        return;
    switch (which) {
    case Value::FocalLength: owner->SetFocalLength(value, stepping); break;
    case Value::PrincipalX: owner->SetPrincipalPointX(value, stepping); break;
    case Value::PrincipalY: owner->SetPrincipalPointY(value, stepping); break;
    case Value::FormatWidth: owner->SetFormatWidth(value, stepping); break;
    case Value::FormatHeight: owner->SetFormatHeight(value, stepping); break;
    }
}

} // namespace quintor
