/*
 * Moves camera numbers between a Camera and nine text fields. Showing writes the values out as
 * rounded millimetre texts. Reading takes only the fields that were edited, so an untouched number
 * never passes through its rounded text. FindInvalidField has to come back null before
 * ReadCameraFields is called, since the reading step relies on each edited text being a number.
 */
#include "dialogs/camera/camera_fields.h"

#include "core/strings.h"
#include "numerics/units.h"
#include "uikit/controls/number_field.h"
#include "uikit/dialogs/tarn_dialog.h"
#include "uikit/qt_text.h"

#include <algorithm>
#include <cmath>

namespace quintor {
namespace {

// The names stand in the order of CameraField, because operator[] turns the enumerator straight
// into an index; a new field needs the same place in both.
constexpr std::array<const char*, cameraFieldCount> fieldNames{
    "formatWidth", "formatHeight", "principalX", "principalY", "focalLength", "k1", "k2", "p1", "p2"};
constexpr std::array distortionFields{CameraField::K1, CameraField::K2, CameraField::P1, CameraField::P2};
constexpr double millimetresPerMetre = 1000.0;

/// A bare number, or one with a unit, which is converted.
std::optional<double> ParseMillimetres(const QString& text)
{
    if (const std::optional<double> bare = ParseDouble(ToStdString(text)))
        return bare;
    // A text such as "0.5 m" gets this far: its 0.5 metres are returned as 500.
    const std::optional<double> metres = Units(UnitType::Millimetres).ParseLength(ToStdString(text));
    // A finite length can still overflow when multiplied by 1000, and that too counts as no
    // number.
    if (!metres || !std::isfinite(*metres * millimetresPerMetre))
        return std::nullopt;
    return *metres * millimetresPerMetre;
}

/// `kept`, unless the field is edited: then its millimetres divided by `divisor`, without a variance.
RandomVariable ReadField(const NumberField& field, const RandomVariable& kept, double divisor)
{
    // A typed 35 with the divisor 1000 becomes 0.035. On a text that is no number, value() would
    // throw.
    return field.IsEdited() ? RandomVariable(ParseMillimetres(field.text()).value() / divisor, 0.0) : kept;
}

} // namespace

CameraFields::CameraFields()
{
    std::ranges::transform(fieldNames, fields.begin(), [](const char* name) { return Named(name, new NumberField); });
}

void CameraFields::ShowCameraFields(const Camera& camera) const
{
    // The exact value goes along with the text, which is only its rounded form: 35.123456 is shown
    // as 35.1235.
    const auto show = [this](CameraField field, const RandomVariable& variable, const char* format) {
        (*this)[field]->SetValue(variable.GetValue(), ToQString(fmt::sprintf(format, variable.GetValue())));
    };
    const Point2DRandom format = camera.GetFormatSize(CameraUnit::Millimetres);
    const Point2DRandom principalPoint = camera.GetPrincipalPoint(CameraUnit::Millimetres);
    const VectorRandom distortion = camera.GetLensDistortion(CameraUnit::Millimetres);
    show(CameraField::FocalLength, camera.GetFocalLength(CameraUnit::Millimetres), "%7.4f");
    show(CameraField::FormatWidth, format.x(), "%7.4f");
    show(CameraField::FormatHeight, format.y(), "%7.4f");
    show(CameraField::PrincipalX, principalPoint.x(), "%7.4f");
    show(CameraField::PrincipalY, principalPoint.y(), "%7.4f");
    // The elements of the vector are taken from index 1, in the order K1, K2, P1, P2.
    for (int index = 1; const CameraField field : distortionFields)
        show(field, distortion.element(index++), "%.4G");
}

void CameraFields::ShowSample(const SampleCamera& sample) const
{
    for (std::size_t i = 0; i < cameraFieldCount; ++i)
        fields[i]->SetEditedText(ToQString(sample.fields[i]));
}

bool CameraFields::IsEdited() const
{
    return std::ranges::any_of(fields, &NumberField::IsEdited);
}

NumberField* CameraFields::FindInvalidField() const
{
    // An unedited field is passed over whatever its text, because that text is not going to be
    // read.
    const auto found = std::ranges::find_if(
        fields, [](const NumberField* field) { return field->IsEdited() && !ParseMillimetres(field->text()); });
    return found == fields.end() ? nullptr : *found;
}

void CameraFields::ReadCameraFields(Camera& camera) const
{
    // Lengths go through metres, as the camera holds them, so that those which are kept are not rounded on the way.
    constexpr CameraUnit metres = CameraUnit::Metres;
    const auto readLength = [this](CameraField field, const RandomVariable& kept) {
        return ReadField(*(*this)[field], kept, millimetresPerMetre);
    };
    // Each coordinate is decided by itself, so typing a new X leaves Y with its value and
    // variance.
    const auto readPair = [&](CameraField x, CameraField y, const Point2DRandom& kept) {
        return Point2DRandom(readLength(x, kept.x()), readLength(y, kept.y()));
    };
    camera.SetFocalLength(readLength(CameraField::FocalLength, camera.GetFocalLength(metres)), metres);
    camera.SetPrincipalPoint(
        readPair(CameraField::PrincipalX, CameraField::PrincipalY, camera.GetPrincipalPoint(metres)), metres);
    camera.SetFormatSize(readPair(CameraField::FormatWidth, CameraField::FormatHeight, camera.GetFormatSize(metres)),
                         metres);

    // The coefficients stay in millimetres throughout, hence the divisor 1.0 below. Starting from
    // the camera's own vector keeps the elements that were not edited.
    VectorRandom distortion = camera.GetLensDistortion(CameraUnit::Millimetres);
    for (int index = 1; const CameraField field : distortionFields) {
        RandomVariable& coefficient = distortion.element(index++);
        coefficient = ReadField(*(*this)[field], coefficient, 1.0);
    }
    camera.SetLensDistortion(distortion, CameraUnit::Millimetres);
}

} // namespace quintor
