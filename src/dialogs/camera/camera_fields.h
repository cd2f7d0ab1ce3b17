#pragma once

#include "dialogs/camera/sample_cameras.h"

#include <array>

namespace quintor {

class NumberField;

/// The nine number fields of the camera dialog, in millimetres. Whoever lays them out owns the widgets.
/// A field that the user has not edited leaves the camera's value and variance exactly as they are.
class CameraFields {
public:
    CameraFields();

    NumberField* operator[](CameraField field) const { return fields[static_cast<std::size_t>(field)]; }

    void ShowCameraFields(const Camera& camera) const;
    /// The sample's texts count as edited.
    void ShowSample(const SampleCamera& sample) const;
    bool IsEdited() const;

    /// The first edited field that holds no number, or null.
    NumberField* FindInvalidField() const;
    /// Writes the edited fields, none of which may be invalid, into the camera.
    void ReadCameraFields(Camera& camera) const;

private:
    std::array<NumberField*, cameraFieldCount> fields{};
};

} // namespace quintor
