/*
 * Runs the DXF, camera station and VRML export commands of a running application against a
 * synthetic scene, then checks the files on disk and the ids of the messages shown. Each test
 * first scripts its dialogs and the chosen file, then triggers the command, and reads the result
 * back. The tests share one temporary folder, with the photographs in one subfolder and another
 * left empty for output, so a listing of either shows what an export left behind.
 */
#include "core/files.h"
#include "model/project/project.h"
#include "model/transforms/affine.h"
#include "support/environment.h"
#include "support/scenes/synthetic_scene.h"
#include "support/widgets/application/running_application.h"
#include "support/widgets/blank_photographs.h"

#include <QAbstractButton>
#include <QDialog>
#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
namespace fs = std::filesystem;

/// A solved model with lines and surfaces, whose photographs lie in a folder of their own.
class ExportCommandsTest : public ApplicationTest {
protected:
    // The scene member is built before this body runs, so its picture paths are set by the time
    // the folders and the blank pictures are made.
    ExportCommandsTest()
    {
        fs::create_directories(folder / "photos");
        fs::create_directories(folder / "out");
        WriteBlankPictures(*scene.project);
        Open(scene.project);
    }

    // Scripts the options dialog and then the file choice before the command runs, since the
    // command meets both while it is being triggered.
    void ExportDxf(const fs::path& path, const DialogScript::Answer& options)
    {
        dialogs.Expect("exportDxf", options);
        dialogs.ExpectFile(path);
        Trigger(CommandId::ExportDXF);
    }

    void ExportDxf(const fs::path& path)
    {
        ExportDxf(path, [](QDialog& dialog) { Click(dialog, "ok"); });
    }

    static std::vector<std::string> FilesIn(const fs::path& directory)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives no fixed order; sorting lets the tests compare whole listings
        // and rely on the last name.
        std::ranges::sort(names);
        return names;
    }

    SyntheticScene scene = MakeScene({.size = 2.5,
                                      .photos = 4,
                                      .points = 20,
                                      .lines = 4,
                                      .surfaces = 4,
                                      .imageWidth = 900,
                                      .imageHeight = 600,
                                      .imageFolder = folder / "photos",
                                      .processed = true});
};

TEST_F(ExportCommandsTest, TheDxfExportWritesTheFileAndKeepsItsOptions)
{
    ExportDxf(folder / "model.dxf", [](QDialog& dialog) {
        Click(dialog, "points");
        Click(dialog, "ok");
    });
    const std::string written = ReadWholeFile(folder / "model.dxf");
    // The line ends on both sides make the match a whole line, so a longer word containing POINT
    // does not count.
    EXPECT_THAT(written, HasSubstr("\r\nPOINT\r\n"));
    EXPECT_THAT(written, HasSubstr("\r\nPOLYLINE\r\n"));
    EXPECT_TRUE(written.ends_with("  0\r\nEOF\r\n"));

    // The flag starts false, so a dialog that never opens fails the test too. Cancelling means
    // that no file choice has to be scripted.
    bool pointsChecked = false;
    dialogs.Expect("exportDxf", [&](QDialog& dialog) {
        pointsChecked = Find<QAbstractButton>(dialog, "points").isChecked();
        Click(dialog, "cancel");
    });
    Trigger(CommandId::ExportDXF);
    EXPECT_TRUE(pointsChecked);
    EXPECT_THAT(messages.ids, IsEmpty());
}

TEST_F(ExportCommandsTest, EachFailureHasOneTrueMessageAndLeavesTheEarlierFile)
{
    const fs::path path = folder / "model.dxf";
    WriteWholeFile(path, "earlier");
    messages.otherwise = Answer::Yes;
    {
        // The braces end the full disk before the next export, so the later failures have causes
        // of their own.
        const ScopedFullDisk disk(500);
        ExportDxf(path);
        dialogs.ExpectFile(folder / "stations.txt");
        Trigger(CommandId::ExportCameraStations);
    }
    EXPECT_THAT(messages.TakeIds(), ElementsAre(360, 405, 405));

    // Linux lets nobody create a file in /proc, so this fails whatever rights the test runs with.
    ExportDxf("/proc/model.dxf");
    EXPECT_THAT(messages.TakeIds(), ElementsAre(373));

    auto unusable = std::make_shared<Affine>();
    const auto point = GetProject().GetObjectPointCollection()[0];
    // Both ends of the scale are the same point, so their distance is zero and no factor can turn
    // it into 1.0.
    unusable->SetScaleDefinition({1.0, point, point});
    unusable->SetType(TransformType::ScaleOnly);
    GetProject().SetAxesTransform(unusable);
    ExportDxf(path);
    dialogs.ExpectFile(folder / "stations.txt");
    Trigger(CommandId::ExportCameraStations);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(360, 358, 358));

    EXPECT_EQ(ReadWholeFile(path), "earlier");
    // The exact listing also shows that neither stations.txt nor a half-written helper file stays
    // behind after the failures.
    EXPECT_THAT(FilesIn(folder.Path()), ElementsAre("model.dxf", "out", "photos"));
}

TEST_F(ExportCommandsTest, CameraStationsAreWrittenAsText)
{
    // The name is given without an extension, and the command is expected to add .txt.
    dialogs.ExpectFile(folder / "stations");
    Trigger(CommandId::ExportCameraStations);
    EXPECT_THAT(ReadWholeFile(folder / "stations.txt"), HasSubstr("\r\n 4 "));
    EXPECT_THAT(messages.ids, IsEmpty());
}

TEST_F(ExportCommandsTest, TexturesLieBesideTheVrmlFileWhereverThePhotographsAre)
{
    const auto photographs = FilesIn(folder / "photos");
    dialogs.Expect("exportVrml", [](QDialog& dialog) {
        Click(dialog, "points");
        Click(dialog, "ok");
    });
    dialogs.ExpectFile(folder / "out" / "house.wrl");
    Trigger(CommandId::ExportVRML);

    EXPECT_THAT(messages.TakeIds(), IsEmpty());
    EXPECT_EQ(FilesIn(folder / "photos"), photographs);
    const auto written = FilesIn(folder / "out");
    // One texture and the VRML file are the least that makes the loop below check something.
    ASSERT_GE(written.size(), 2U);
    EXPECT_EQ(written.back(), "house.wrl");
    // The listing is sorted and ends with house.wrl, so the loop stops one short of it: of five
    // names it checks the first four.
    for (std::size_t i = 0; i + 1 < written.size(); ++i) {
        EXPECT_THAT(written[i], testing::StartsWith("hous"));
        // The quotes around the bare name show that the file refers to its texture without any
        // folder.
        EXPECT_THAT(ReadWholeFile(folder / "out" / "house.wrl"), HasSubstr("\"" + written[i] + "\""));
    }

    // Processing replaces the project, but not the choices.
    dialogs.ExpectAndClick("auditSummary", "ok");
    Trigger(CommandId::Process);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(343));
    bool pointsChecked = false;
    dialogs.Expect("exportVrml", [&](QDialog& dialog) {
        pointsChecked = Find<QAbstractButton>(dialog, "points").isChecked();
        Click(dialog, "cancel");
    });
    Trigger(CommandId::ExportVRML);
    EXPECT_TRUE(pointsChecked);
}

} // namespace
} // namespace quintor
