// The archive record of a camera, in all its versions.

#include "core/texts/camera_type_texts.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_types.h"
#include "model/cameras/fiducial.h"
#include "model/photos/photograph.h"

#include <algorithm>
#include <cmath>

namespace quintor {

namespace {

RandomVariable ReadRandomVariable(ArchiveReader& archive)
{
    RandomVariable result;
    result.loadFrom(archive);
    return result;
}

// The variance scales with the square of the factor: 500 pixels with variance 4 and a pixel size
// of 0.00001 m become 0.005 m with variance 4e-10.
void PixelsToMetres(RandomVariable& coordinate, double pixelSize)
{
    coordinate.Value() *= pixelSize;
    coordinate.Variance() *= pixelSize * pixelSize;
}

bool IsFinite(const RandomVariable& quantity)
{
    return std::isfinite(quantity.Value()) && std::isfinite(quantity.Variance());
}

// Refuses NaN, infinities and values too close to zero; the sign does not matter.
bool IsUsableDivisor(const RandomVariable& quantity)
{
    return IsFinite(quantity) && std::abs(quantity.Value()) >= negligibleMagnitude;
}

/// Versions 1.1 to 1.5 numbered the types otherwise, and 1.5 otherwise than those before it.
std::optional<CameraType> TypeFromOldCode(int code, double version)
{
    const bool isVersion15 = version >= 1.5;
    // Codes 1 and 2 trade places at version 1.5: code 1 is InsertFiducials35mm in a 1.5 record but
    // FrameEdgeFiducials35mm in a 1.4 one. Code 3 is known in 1.5 alone.
    switch (code) {
    case 0: return CameraType::Digital;
    case 1: return isVersion15 ? CameraType::InsertFiducials35mm : CameraType::FrameEdgeFiducials35mm;
    case 2: return isVersion15 ? CameraType::FrameEdgeFiducials35mm : CameraType::InsertFiducials35mm;
    case 3: return isVersion15 ? std::optional(CameraType::OtherFilmFiducials) : std::nullopt;
    default: return std::nullopt;
    }
}

CameraType ReadOfferedType(ArchiveReader& archive, double version)
{
    const int code = archive.ReadInt();
    // From version 1.6 the stored code is the enum value itself. The cast accepts an int that
    // matches no enumerator, so the check below must stay between it and the caller.
    const auto type = version < 1.6 ? TypeFromOldCode(code, version) : static_cast<CameraType>(code);
    if (!type || !IsOfferedCameraType(*type))
        throw MessageException(texts::unsupportedCameraType);
    return *type;
}

void SkipObsoleteFields(ArchiveReader& archive, double version)
{
    // The values are dropped but must still be consumed, or the next read from the archive would
    // start in the middle of this record. Version 1.1 has none of these fields.
    if (version == 1.2) {
        archive.ReadDouble();
        archive.ReadDouble();
        Point2DDouble().loadFrom(archive);
    } else if (version > 1.2 && version < 1.6) {
        archive.ReadDouble();
    }
}

} // namespace

void Camera::storeTo(ArchiveWriter& archive) const
{
    // The order must match what loadFrom reads for currentVersion. A new or moved field needs a
    // higher version and a branch there, so that older records stay readable.
    archive.WriteVersion(currentVersion);
    archive.WriteString(name);
    focalLength.storeTo(archive);
    formatSize.storeTo(archive);
    principalPoint.storeTo(archive);
    pixelAspect.storeTo(archive);
    lensDistortion.storeTo(archive);
    archive.WriteObjects(fiducials);
    archive.WriteBool(calibrated);
    archive.WriteEnum(cameraType);
    archive.WriteBool(hasFiducials);
    archive.WriteBool(noFiducialFilm);
    archive.WriteObjects(GetUsers());
}

void Camera::loadFrom(ArchiveReader& archive)
{
    const double version = archive.ReadVersionChecked(ClassName(), 1.0, currentVersion);
    if (version >= firstVersionWithLeadingName)
        name = archive.ReadString();
    if (version < 1.6) {
        LoadGeometryInPixels(archive);
    } else {
        focalLength.loadFrom(archive);
        formatSize.loadFrom(archive);
        principalPoint.loadFrom(archive);
    }
    // Older records hold the name after the geometry, so exactly one of the two name reads runs.
    if (version < firstVersionWithLeadingName)
        name = archive.ReadString();
    // Records of 1.6 and 1.7 leave the aspect as it was before loading; those before 1.6 have had
    // it computed from the pixel size.
    if (version >= 1.8)
        pixelAspect.loadFrom(archive);
    lensDistortion.loadFrom(archive);

    // Checked once every parameter is in, so that values derived from pixels are covered too: a
    // pixel width of 0 gives a format width of 0 and is refused here.
    RequireInFile(IsUsableDivisor(focalLength) && IsUsableDivisor(pixelAspect) &&
                      std::ranges::all_of(formatSize, IsUsableDivisor) &&
                      std::ranges::all_of(principalPoint, IsFinite) && std::ranges::all_of(lensDistortion, IsFinite),
                  "usable camera parameters");

    if (version >= 1.6)
        fiducials = archive.ReadDistinctObjects<Fiducial>();
    LoadTypeAndFlags(archive, version);
    // A 1.6 record ends before the user list.
    if (version > 1.6)
        for (const auto& user : archive.ReadObjects<Photograph>())
            AddUser(user);
}

// Before version 1.6 a camera held an image size and a pixel size, and its principal point in pixels.
void Camera::LoadGeometryInPixels(ArchiveReader& archive)
{
    oldImageSize.width = archive.ReadInt();
    oldImageSize.height = archive.ReadInt();
    focalLength.loadFrom(archive);
    const double pixelWidth = ReadRandomVariable(archive).Value();
    const double pixelHeight = ReadRandomVariable(archive).Value();
    // Must precede the division by pixelHeight below.
    RequireInFile(oldImageSize.width > 0 && oldImageSize.height > 0 && pixelHeight != 0.0, "an image and a pixel size");
    principalPoint.loadFrom(archive);

    formatSize.setValues({pixelWidth * oldImageSize.width, pixelHeight * oldImageSize.height});
    PixelsToMetres(principalPoint.x(), pixelWidth);
    PixelsToMetres(principalPoint.y(), pixelHeight);
    pixelAspect.Value() = pixelWidth / pixelHeight;
}

void Camera::LoadTypeAndFlags(ArchiveReader& archive, double version)
{
    // A 1.0 record ends with the distortion, so type and calibration are set here without reading
    // anything.
    if (version < 1.1) {
        calibrated = true;
        cameraType = CameraType::Digital;
        return;
    }

    calibrated = archive.ReadBool();
    cameraType = ReadOfferedType(archive, version);
    SkipObsoleteFields(archive, version);
    if (version < 1.6) {
        // Such records hold no fiducials; they follow from the type, which must therefore be read
        // first.
        AddBuiltInFiducials(*this, cameraType);
        hasFiducials = !fiducials.empty();
    } else {
        hasFiducials = archive.ReadBool();
        noFiducialFilm = archive.ReadBool();
    }
}

} // namespace quintor
