/*
 * Turns a table of comma-separated text lines, one per camera type, into display names, ready-made
 * cameras and fiducials. The numeric value of the type is the index into the table, so the rows
 * must stay in the order of the enumeration. Names and parameters come from the same line, which
 * is split afresh on each call, while fiducials come from a separate list of lines. A type beyond
 * the table throws from the bounds-checked lookup.
 */
#include "model/cameras/camera_types.h"

#include "core/check.h"
#include "core/strings.h"
#include "core/texts/camera_type_texts.h"

#include <algorithm>
#include <span>

namespace quintor {

namespace {

constexpr std::array insertFiducials{texts::upperFiducial, texts::lowerFiducial};
constexpr std::array frameEdgeFiducials{texts::upperLeftFiducial, texts::lowerLeftFiducial, texts::upperRightFiducial,
                                        texts::lowerRightFiducial};

struct TypeTexts {
    Text line;
    std::span<const Text> fiducialLines = {};
};

/// In the order of the type codes.
constexpr std::array<TypeTexts, 8> builtInTypes{{{texts::insertFiducialsCamera, insertFiducials},
                                                 {texts::frameEdgeCamera, frameEdgeFiducials},
                                                 {texts::otherFiducials35mmCamera},
                                                 {texts::noFiducials35mmCamera},
                                                 {texts::digitalCamera},
                                                 {texts::videoCamera},
                                                 {texts::otherFilmFiducialsCamera},
                                                 {texts::otherFilmNoFiducialsCamera}}};

// Positions within a split line. K1 to P2 must stay adjacent and in this order, because
// MakeBuiltInCamera loops over them; FieldCount must stay last, because it is the number of fields
// that FieldsOf demands.
enum Field {
    Name,
    Width,
    Height,
    PrincipalX,
    PrincipalY,
    FocalLength,
    K1,
    K2,
    P1,
    P2,
    Fiducials,
    FilmFlag,
    FieldCount
};

const TypeTexts& TextsOf(CameraType type)
{
    return builtInTypes.at(static_cast<std::size_t>(type));
}

std::vector<std::string_view> FieldsOf(CameraType type)
{
    auto fields = Split(TextsOf(type).line.pattern, ',');
    // A comma inside a name would shift the later fields, and this check stops that too.
    QUINTOR_CHECK(fields.size() == FieldCount);
    return fields;
}

} // namespace

bool IsOfferedCameraType(CameraType type)
{
    return std::ranges::find(offeredCameraTypes, type) != offeredCameraTypes.end();
}

std::string GetCameraTypeName(CameraType type)
{
    return std::string(FieldsOf(type)[Name]);
}

std::shared_ptr<Camera> MakeBuiltInCamera(CameraType type)
{
    const auto fields = FieldsOf(type);
    // A field that does not parse as a number becomes 0.
    const auto number = [&](int field) { return RandomVariable(ParseDouble(fields[field]).value_or(0.0)); };

    VectorRandom distortion(4);
    // Vector elements count from 1: K1 is field 6 and goes to element 1, P2 is field 9 and goes to
    // element 4.
    for (int field = K1; field <= P2; ++field)
        distortion.element(field - K1 + 1) = number(field);

    auto camera = std::make_shared<Camera>();
    camera->SetCameraType(type);
    camera->SetFormatSize({number(Width), number(Height)}, CameraUnit::Millimetres);
    camera->SetPrincipalPoint({number(PrincipalX), number(PrincipalY)}, CameraUnit::Millimetres);
    camera->SetFocalLength(number(FocalLength), CameraUnit::Millimetres);
    camera->SetLensDistortion(distortion, CameraUnit::Millimetres);
    // Only a negative number means no fiducials; 0 counts as having them.
    camera->SetHasFiducials(number(Fiducials).Value() >= 0.0);
    camera->SetNoFiducialFilm(fields[FilmFlag].starts_with('n'));
    AddBuiltInFiducials(*camera, type);
    return camera;
}

void AddBuiltInFiducials(Camera& camera, CameraType type)
{
    for (const Text& line : TextsOf(type).fiducialLines)
        camera.AddFiducialFromString(line.pattern);
}

} // namespace quintor
