#include "model/cameras/camera_file.h"

#include "core/files.h"
#include "model/cameras/camera.h"
#include "model/cameras/fiducial.h"

namespace quintor {

namespace {

/// Stands in for a Camera and stops reading after the name.
class CameraHead : public Archivable {
public:
    std::string_view ClassName() const override { return "Camera"; }
    void storeTo(ArchiveWriter&) const override {}

    void loadFrom(ArchiveReader& archive) override
    {
        if (archive.ReadVersionChecked(ClassName(), 1.0, Camera::currentVersion) >= Camera::firstVersionWithLeadingName)
            name = archive.ReadString();
    }

    std::optional<std::string> name;
};

} // namespace

void WriteCameraFile(const Camera& camera, const std::filesystem::path& path)
{
    // The copy has neither users nor marks, through which the whole project would follow.
    Camera alone;
    alone.CopyCamera(camera);
    WriteWholeFile(path, StoreToBytes(alone));
}

std::shared_ptr<Camera> ReadCameraFile(const std::filesystem::path& path)
{
    ClassRegistry classes;
    classes.Register<Camera, Fiducial>();
    return LoadFromBytes<Camera>(ReadWholeFile(path), classes);
}

std::optional<std::string> ReadCameraName(const std::filesystem::path& path)
{
    ClassRegistry classes;
    classes.Register<CameraHead>();
    try {
        const std::string bytes = ReadWholeFile(path);
        return ArchiveReader(bytes, classes).ReadRequiredObject<CameraHead>()->name;
    } catch (const FileException&) {
        return std::nullopt;
    }
}

} // namespace quintor
