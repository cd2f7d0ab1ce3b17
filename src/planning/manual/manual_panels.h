#pragma once

#include "numerics/units.h"

#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;

namespace quintor {

class Camera;
class CameraStation;
class ThumbWheel;

/// What the panels of the manual-orientation window ask of it. The panels never write the model: each change of a
/// wheel goes here, `stepping` while an arrow repeats and false once the change is committed. Lengths of the station
/// in metres, of the camera in millimetres; angles in degrees.
class ManualAdjustments {
public:
    virtual ~ManualAdjustments() = default;

    virtual void SetDistance(double metres, bool stepping) = 0;
    virtual void SetTilt(double degrees, bool stepping) = 0;
    virtual void SetFastDraw(bool on) = 0;
    virtual void SetFineAdjust(bool on) = 0;
    /// On, a dragged station carries its target along; off, it keeps its target and turns towards it.
    virtual void SetTranslateLock(bool on) = 0;

    virtual void SetFocalLength(double millimetres, bool stepping) = 0;
    virtual void SetPrincipalPointX(double millimetres, bool stepping) = 0;
    virtual void SetPrincipalPointY(double millimetres, bool stepping) = 0;
    virtual void SetFormatWidth(double millimetres, bool stepping) = 0;
    virtual void SetFormatHeight(double millimetres, bool stepping) = 0;
    virtual void SetScaleLock(bool on) = 0;

    /// How large the object is that the station looks at, in metres: the diagonal of the shape's extents, 0 without
    /// a shape. The distance wheel stops short of the target by a small fraction of it.
    virtual double GetObjectSize() const = 0;
};

/// `length` cut towards zero to one significant digit: 3.7 gives 3, 37 gives 30, 0.0037 gives 0.003.
/// Nothing for a length that is not positive and finite.
std::optional<double> OneSignificantDigit(double length);

/// The fraction of a reference length by which a wheel snaps, from the section "Inverse" of the settings. A setting
/// that is not positive gives the default, 0.0003.
double PerCentSnapSetting(const char* key);
/// The divisor of the steps while fine adjustment is on: "FineAdjust", 10 unless positive.
double FineAdjustSetting();

/// Gives a wheel the quantum `length · fraction` cut to one digit, and ten quanta as its step. A length of 1e-10 or
/// less leaves the wheel as it is.
void ApplyPerCentSnap(ThumbWheel& wheel, double length, double fraction);

/// The station panel of the manual-orientation window: the distance from the station to its target in the project's
/// unit and the station's tilt, with the check boxes "translate lock", "Fast Draw" and "Fine Adjustment". The window
/// reloads it with SetStation after every change that did not come from it.
///
/// Children: the wheels "distance" and "tilt", the boxes "translate_lock", "fast_draw" and "fine_adjust", the label
/// "unit".
class ManCSComp : public QWidget {
    Q_OBJECT

public:
    ManCSComp(ManualAdjustments* owner, const Units& units, std::shared_ptr<CameraStation> station,
              QWidget* parent = nullptr);

    /// Shows the station; without one, shows zeros and disables the panel.
    void SetStation(std::shared_ptr<CameraStation> newStation);
    void SetUnits(const Units& newUnits);
    void Enable(bool enable);
    /// Multiplies the step and the quantum of both wheels.
    void ScaleSteps(double factor);
    /// Ends a held arrow of either wheel without its commit. Answers whether one was held.
    bool AbandonHold();

    ThumbWheel& DistanceWheel() const { return *distanceWheel; }
    ThumbWheel& TiltWheel() const { return *tiltWheel; }

private:
    void OnDistanceChange(bool stepping);
    void OnTiltChange(bool stepping);
    /// How close to its target the wheel lets the station come, in the panel's unit.
    double DistanceFloor() const;
    double StationDistance() const;

    QCheckBox* fineAdjustBox;
    bool updating = true;
    Units units;
    std::shared_ptr<CameraStation> station;
    ManualAdjustments* owner;
    QLabel* unitLabel;
    QCheckBox* fastDrawBox;
    ThumbWheel* distanceWheel;
    ThumbWheel* tiltWheel;
    QCheckBox* translateLockBox;
};

/// The camera panel of the manual-orientation window: focal length, principal point and format size in millimetres,
/// and a scale lock. No control of the window shows it yet.
///
/// Children: the wheels "focal_length", "principal_x", "principal_y", "format_width", "format_height" and the box
/// "scale_lock".
class ManCamComp : public QWidget {
    Q_OBJECT

public:
    ManCamComp(ManualAdjustments* owner, std::shared_ptr<Camera> camera, QWidget* parent = nullptr);

    void SetCamera(std::shared_ptr<Camera> newCamera);
    /// Shows the focal length again, with a snap that follows it.
    void RefreshFocalLength();
    void ReleaseScaleLock();
    void ScaleSteps(double factor);
    void Enable(bool enable);

private:
    enum class Value { FocalLength, PrincipalX, PrincipalY, FormatWidth, FormatHeight };

    ThumbWheel* AddWheel(Value which, const char* name);
    double ModelValue(Value which) const;
    void OnChange(Value which, bool stepping);
    ThumbWheel& WheelOf(Value which) const;

    bool updating = true;
    ManualAdjustments* owner;
    std::shared_ptr<Camera> camera;
    QCheckBox* scaleLockBox;
    ThumbWheel* ppYWheel;
    ThumbWheel* ppXWheel;
    ThumbWheel* formatHeightWheel;
    ThumbWheel* formatWidthWheel;
    ThumbWheel* focalWheel;
};

} // namespace quintor
