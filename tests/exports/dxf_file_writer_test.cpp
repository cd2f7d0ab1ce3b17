/*
 * Exports a small roof project to DXF and checks the result three ways: as an independent reader
 * lists it, in its raw bytes, and by what is left in the folder after a failure. Every test gets a
 * fresh project and folder from the fixture. Successful exports go through a helper that returns
 * the path, while the failing ones call the writer directly to see its exception or its false.
 */
#include "exports/dxf/dxf_file_writer.h"

#include "core/files.h"
#include "export_fixture.h"
#include "model/project/project.h"
#include "model/transforms/affine.h"
#include "support/environment.h"
#include "support/scripted_sinks.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The layers "P" and "p" differ in case only, and the reader has to find both as they are written
// here.
const DxfOptions everything{
    .points = {true, "P"}, .pointIds = {true, "Ids"}, .lines = {true, "p"}, .faces = {true, "F"}};

class DxfExport : public testing::Test {
protected:
    std::filesystem::path Export(const char* name, const DxfOptions& options)
    {
        EXPECT_TRUE(WriteDXF(*project, folder / name, options));
        return folder / name;
    }

    // Sets the scale so that the two points, numbered from 1, lie `distance` apart. Points 1 and 2
    // are 2 apart, so a distance of 3.048 enlarges the project 1.524 times.
    void ScaleBy(int fromId, int toId, double distance)
    {
        auto transform = std::make_shared<Affine>();
        transform->SetType(TransformType::ScaleOnly);
        transform->SetScaleDefinition(
            {distance, project->FindObjectPointById(fromId), project->FindObjectPointById(toId)});
        project->SetAxesTransform(transform);
    }

    TemporaryFolder folder;
    std::shared_ptr<Project> project = MakeRoofProject(folder.Path());
};

TEST_F(DxfExport, AnIndependentReaderFindsEveryFormAlsoUnderADecimalComma)
{
    // Stays in force to the end of the test and so covers every export below.
    const ScopedDecimalComma comma;
    const auto reversed = DxfOptions::VertexOrder::AntiClockwise;
    const auto listings = ReadWithEzdxf(
        {Export("all.dxf", everything), Export("faces.dxf", {.lines = {}, .meshFaces = false}),
         Export("reversed.dxf", {.lines = {}, .meshFaces = false, .edgesVisible = false, .vertexOrder = reversed}),
         Export("mesh.dxf", {.lines = {}, .edgesVisible = false, .vertexOrder = reversed, .decimalPlaces = 99}),
         Export("nothing.dxf", {.lines = {}, .faces = {}})});

    // Point 5, its line and its surface are missing, as it has one mark only. The text height is 2
    // percent of the diagonal of the points' box: the root of 4 + 1 + 0.25 is 2.2913, and 0.02 of
    // that is 0.0458.
    EXPECT_THAT(listings[0], ElementsAre("POINT P (0 0 0)", "POINT P (2 0 0)", "POINT P (2 1 0)", "POINT P (0 1 0.5)",
                                         "TEXT Ids (0 0 0) 1 height 0.04582576", "TEXT Ids (2 0 0) 2 height 0.04582576",
                                         "TEXT Ids (2 1 0) 3 height 0.04582576",
                                         "TEXT Ids (0 1 0.5) 4 height 0.04582576", "LINE p (0 0 0) (2 0 0)",
                                         "POLYLINE F mesh of 4 vertices", "POLYLINE F (0 0 0) (2 0 0) (2 1 0) hidden 0",
                                         "POLYLINE F (0 0 0) (2 1 0) (0 1 0.5) hidden 0"));
    // A 3DFACE has four corners, so a triangle repeats its third one. Without a layer name the
    // entities stand on layer 0.
    EXPECT_THAT(listings[1], ElementsAre("3DFACE 0 (0 0 0) (2 0 0) (2 1 0) (2 1 0) hidden 0",
                                         "3DFACE 0 (0 0 0) (2 1 0) (0 1 0.5) (0 1 0.5) hidden 0"));
    // In reversed order the fourth corner repeats the first one written. All four edges are hidden
    // here, against three for a face of the mesh below.
    EXPECT_THAT(listings[2], ElementsAre("3DFACE 0 (2 1 0) (2 0 0) (0 0 0) (2 1 0) hidden 4",
                                         "3DFACE 0 (0 1 0.5) (2 1 0) (0 0 0) (0 1 0.5) hidden 4"));
    EXPECT_THAT(listings[3], ElementsAre("POLYLINE 0 mesh of 4 vertices", "POLYLINE 0 (2 1 0) (2 0 0) (0 0 0) hidden 3",
                                         "POLYLINE 0 (0 1 0.5) (2 1 0) (0 0 0) hidden 3"));
    EXPECT_THAT(listings[4], IsEmpty());
    // Looks at the bytes because the reader's listing does not show line ends or the layer table.
    EXPECT_THAT(ReadWholeFile(folder / "all.dxf"),
                HasSubstr("  2\r\nLAYER\r\n 70\r\n 2\r\n 0\r\nLAYER\r\n  2\r\nIds\r\n"));
}

TEST_F(DxfExport, CoordinatesAreScaledThenWrittenInTheProjectsUnit)
{
    project->SetUnits(Units(UnitType::Feet));
    // Group 11 is the x of a line's second end. Point 2 lies at 2 m, which is 2 / 0.3048 =
    // 6.561680 feet.
    EXPECT_THAT(ReadWholeFile(Export("feet.dxf", {})), HasSubstr("\r\n 11\r\n        6.561680\r\n"));
    // 3.048 m are 10 feet, so this distance is in metres whatever the project's unit. With no
    // decimal places the number is written without a point.
    ScaleBy(1, 2, 3.048);
    EXPECT_THAT(ReadWholeFile(Export("scaled.dxf", {.decimalPlaces = 0})), HasSubstr("\r\n 11\r\n        10\r\n"));
}

TEST_F(DxfExport, AStopAFullDiskOrARefusalLeavesTheEarlierFile)
{
    const auto path = folder / "model.dxf";
    WriteWholeFile(path, "earlier");
    // The snapshot covers the whole folder, so a leftover temporary file would be noticed as well
    // as a changed model.
    const auto before = FolderContents(folder);

    int lastStep = 0;
    {
        const ScriptedProgress progress;
        // This run only counts the progress steps. Its file has to go, or the folder would differ
        // from the snapshot.
        std::filesystem::remove(Export("counted.dxf", everything));
        lastStep = progress.steps;
    }
    // Stops the export once at every step that the counted run reported, up to the last.
    for (int stopAt = 1; stopAt <= lastStep; ++stopAt) {
        ScriptedProgress progress;
        progress.quitWhen = [&](const Progress&) { return progress.steps >= stopAt; };
        EXPECT_THROW((void)WriteDXF(*project, path, everything), UserTerminatedException);
    }
    {
        const ScopedFullDisk disk(500);
        EXPECT_THROW((void)WriteDXF(*project, path, everything), FileException);
    }
    // Point 5 has a single mark, so no scale can be taken from it, and the writer refuses with
    // false instead of an exception.
    ScaleBy(1, 5, 1.0);
    EXPECT_FALSE(WriteDXF(*project, path, everything));
    EXPECT_EQ(FolderContents(folder), before);
}

} // namespace
} // namespace quintor
