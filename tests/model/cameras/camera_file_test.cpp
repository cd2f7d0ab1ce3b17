/*
 * Writes a camera to a file and reads it back, then gives the reader files in the layouts of
 * earlier and later versions. OldCamera produces those layouts field by field; StoreToBytes turns
 * it into bytes, which are written to the fixture's path and read as if they were a camera file.
 * The numbers it stores describe one and the same camera in old and new units, so a single set of
 * expected values serves all the versions converted.
 */
#include "model/cameras/camera_file.h"

#include "core/files.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_types.h"
#include "model/cameras/fiducial.h"
#include "model/project/project.h"
#include "support/scenes/synthetic_scene.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using enum CameraUnit;
using enum CameraType;

/// Writes itself as a camera of an earlier version: 50 mm, 600 x 400 pixels of 0.06 x 0.05 mm, principal point (15, 10)
/// mm.
class OldCamera : public Archivable {
public:
    OldCamera(double version, int typeCode) : version(version), typeCode(typeCode) {}

    // Takes the class name of a real camera, so that the reader sees a Camera in the stream.
    // Loading is left empty because this class is only ever written.
    std::string_view ClassName() const override { return "Camera"; }
    void loadFrom(ArchiveReader&) override {}

    void storeTo(ArchiveWriter& archive) const override
    {
        // The order of the writes below is the format itself, so moving one shifts everything
        // behind it. The tests pass the same literals that are compared here, which is why exact
        // comparison of doubles works.
        archive.WriteVersion(version);
        // The name is written once in any version: before the geometry from 1.4 on, behind it up
        // to 1.3.
        if (version > 1.3)
            archive.WriteString("Old");
        StoreGeometry(archive);
        if (version < 1.4)
            archive.WriteString("Old");
        VectorRandom(4).storeTo(archive);
        if (version >= 1.6)
            archive.WriteCount(0);
        // Version 1.0 stores neither this flag nor a type code, so the code given for it in the
        // tests has no effect.
        if (version >= 1.1) {
            archive.WriteBool(false);
            archive.WriteInt(typeCode);
        }
        if (version >= 1.2 && version < 1.6)
            archive.WriteDouble(7.0);
        if (version == 1.2) {
            archive.WriteDouble(7.0);
            Point2DDouble().storeTo(archive);
        }
        if (version >= 1.6) {
            archive.WriteBool(false);
            archive.WriteBool(true);
        }
        if (version > 1.6)
            archive.WriteCount(0);
    }

private:
    void StoreGeometry(ArchiveWriter& archive) const
    {
        // From 1.6 on lengths are in metres. The second number of a pair is a variance: 1e-8 is a
        // deviation of 1e-4 m, or 0.1 mm.
        if (version >= 1.6) {
            RandomVariable(0.05).storeTo(archive);
            Point2DRandom({0.036, 0.0}, {0.020, 0.0}).storeTo(archive);
            Point2DRandom({0.015, 0.0}, {0.010, 1e-8}).storeTo(archive);
            return;
        }
        // The older layout counts in pixels: 600 x 6e-5 m gives 36 mm and 400 x 5e-5 m gives 20
        // mm. The principal point (250, 200) becomes (15, 10) mm, and a variance of 4 is 2 pixels
        // of 0.05 mm, again 0.1 mm.
        archive.WriteInt(600);
        archive.WriteInt(400);
        for (const double length : {0.05, 6e-5, 5e-5})
            RandomVariable(length).storeTo(archive);
        Point2DRandom({250.0, 0.0}, {200.0, 4.0}).storeTo(archive);
    }

    double version;
    int typeCode;
};

class CameraFile : public testing::Test {
protected:
    TemporaryFolder folder;
    // Built from the folder, which therefore has to be declared first.
    std::filesystem::path path = folder / "mine.cam";
};

TEST_F(CameraFile, HoldsTheCameraAndNothingOfItsProject)
{
    const auto project =
        MakeScene({.photos = 2, .points = 6, .camera = {.distortion = {1e-4}, .fiducials = true}}).project;
    const auto camera = project->GetDefaultCamera();
    camera->SetName("Mine");
    camera->SetPixelAspect({1.25, 0.5, true});
    WriteCameraFile(*camera, path);

    const auto read = ReadCameraFile(path);
    EXPECT_EQ(ReadCameraName(path), "Mine");
    EXPECT_EQ(read->GetPixelAspect(), camera->GetPixelAspect());
    EXPECT_EQ(read->GetLensDistortion(Metres).element(1), camera->GetLensDistortion(Metres).element(1));
    ASSERT_EQ(read->GetFiducials().size(), 4U);
    EXPECT_EQ(read->GetFiducials()[2]->GetName(), "UpperRight");
    EXPECT_EQ(read->GetFiducials()[2]->GetPosition(), Point2DDouble(36.0, 0.0));
    // The camera read stands alone, while the original keeps its two marks, one for each photo, so
    // writing must not strip the camera in use.
    EXPECT_TRUE(read->GetUsers().empty() && read->GetFiducials()[2]->GetMarks().empty());
    EXPECT_EQ(camera->GetFiducials()[2]->GetMarks().size(), 2U);

    // A whole project under the same path is no camera file: reading the camera throws, but asking
    // for the name only returns nothing.
    WriteWholeFile(path, StoreToBytes(*project));
    EXPECT_THROW(ReadCameraFile(path), FileException);
    EXPECT_EQ(ReadCameraName(path), std::nullopt);
}

TEST_F(CameraFile, EarlierVersionsAreConverted)
{
    const struct {
        double version;
        int code;
        CameraType type;
    } cases[] = {{1.0, 0, Digital}, {1.1, 1, FrameEdgeFiducials35mm}, {1.2, 0, Digital},
                 {1.3, 0, Digital}, {1.4, 1, FrameEdgeFiducials35mm}, {1.5, 2, FrameEdgeFiducials35mm},
                 {1.6, 5, Video},   {1.7, 3, NoFiducials35mm}};
    for (const auto& [version, code, type] : cases) {
        SCOPED_TRACE(version);
        WriteWholeFile(path, StoreToBytes(OldCamera(version, code)));
        const auto camera = ReadCameraFile(path);
        EXPECT_EQ(camera->GetName(), "Old");
        // The quick look at the name succeeds only where the name comes before the geometry. The
        // full read finds it in each version.
        EXPECT_EQ(ReadCameraName(path).has_value(), version > 1.3);
        EXPECT_EQ(camera->GetCameraType(), type);
        EXPECT_EQ(camera->GetFiducials().size(), type == FrameEdgeFiducials35mm ? 4U : 0U);
        EXPECT_EQ(camera->HasFiducials(), type == FrameEdgeFiducials35mm);
        EXPECT_EQ(camera->IsCalibrated(), version == 1.0);
        EXPECT_EQ(camera->IsNoFiducialFilm(), version >= 1.6);
        EXPECT_DOUBLE_EQ(camera->GetFormatSize(Millimetres).x().Value(), 36.0);
        EXPECT_DOUBLE_EQ(camera->GetPrincipalPoint(Millimetres).y().Value(), 10.0);
        EXPECT_DOUBLE_EQ(camera->GetPrincipalPoint(Millimetres).y().GetStdDev(), 0.1);
        // Older files have pixels of 0.06 x 0.05 mm, hence 1.2; the newer layout stores no pixel
        // size here and gives 1.
        EXPECT_DOUBLE_EQ(camera->GetPixelAspect().Value(), version < 1.6 ? 1.2 : 1.0);
    }
}

TEST_F(CameraFile, OtherTypesLaterVersionsAndUselessParametersAreRefused)
{
    // The meaning of a code depends on the version: 1 is accepted in 1.4 but not in 1.5, 2 the
    // other way round, and 3 is accepted in 1.7 only.
    for (const auto& [version, code] : {std::pair{1.4, 2}, {1.4, 3}, {1.5, 1}, {1.5, 3}, {1.7, 2}, {1.7, 99}}) {
        WriteWholeFile(path, StoreToBytes(OldCamera(version, code)));
        EXPECT_THAT([&] { ReadCameraFile(path); },
                    testing::Throws<MessageException>(testing::Property(&MessageException::GetTextId, 665)));
    }

    WriteWholeFile(path, StoreToBytes(OldCamera(1.9, 4)));
    EXPECT_THROW(ReadCameraFile(path), VersionException);

    // A focal length of 0 can be written, so it is the reader that has to refuse it.
    const auto blind = MakeBuiltInCamera(Digital);
    blind->SetFocalLength(RandomVariable(0.0), Metres);
    WriteCameraFile(*blind, path);
    EXPECT_THROW(ReadCameraFile(path), FileException);
}

} // namespace
} // namespace quintor
