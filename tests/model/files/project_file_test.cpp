/*
 * Checks the project file as a whole: what a save must keep, which files are refused, and which
 * broken links are only reported. Most tests write a project to a temporary folder or to bytes and
 * read it back, comparing the result with the original or with the messages raised. The
 * CameraStationsFile tests cover the text export instead, comparing its exact bytes, its scaling
 * and its behaviour on failure.
 */
#include "core/files.h"
#include "model/cameras/camera_file.h"
#include "model/files/project_file.h"
#include "model/layout/camera_layout.h"
#include "model/open_project.h"
#include "model/transforms/affine.h"
#include "support/environment.h"
#include "support/scripted_sinks.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;

TEST(ProjectFile, KeepsTheSolutionAndEditsOfWhatWasOpenedAreRecorded)
{
    const TemporaryFolder folder;
    // The name has a letter outside ASCII, so the path must survive the way to the file system
    // unchanged.
    const auto path = folder / "Mühle.qnp";
    const auto saved = MakeScene({.photos = 3, .points = 4, .camera = {.fiducials = true}, .processed = true}).project;
    saved->SetDescription("Mill\nnorth side");
    WriteProjectFile(*saved, path);
    EXPECT_EQ(ReadProjectDescription(path), "Mill\nnorth side");

    const auto project = ReadProjectFile(path);
    EXPECT_TRUE(project->GetProcessed());
    EXPECT_EQ(project->CountFixedAndLocatablePoints().fixed, 4);
    // The positions are compared exactly, so reading must restore the stored solution and not
    // compute it afresh.
    EXPECT_EQ(PointPositions(*project), PointPositions(*saved));

    ChangeAgent agent;
    // Attached after reading, so the agent starts empty. The edit goes to a mark deep inside the
    // project, to show that objects which came from a file report to the agent too.
    project->SetChangeAgent(&agent);
    project->GetPhotoCollection()[0]->GetFiducialMarks()[0]->SetImagePosition({});
    EXPECT_TRUE(agent.IsModified());
    agent.UndoChanges();
    EXPECT_EQ(Describe(*project), Describe(*saved));
}

TEST(ProjectFile, AnEmptyProjectOpensButACameraFileDoesNot)
{
    const TemporaryFolder folder;
    WriteProjectFile(Project(), folder / "empty.qnp");
    EXPECT_TRUE(ReadProjectFile(folder / "empty.qnp")->GetCameras().empty());

    // The camera is saved under a project's file extension, so the refusal must come from the
    // content. Asking for the description of the same file gives an empty text instead of an
    // exception.
    WriteCameraFile(*MakeScene({.points = 1}).project->GetDefaultCamera(), folder / "camera.qnp");
    EXPECT_THROW(ReadProjectFile(folder / "camera.qnp"), FileException);
    EXPECT_EQ(ReadProjectDescription(folder / "camera.qnp"), "");
}

TEST(ProjectFile, BrokenLinksAreWarnedOfUnlessTheyCannotBeUsed)
{
    const ScriptedMessages messages;
    OpenProject open({.photos = 2, .points = 2});
    open.manager.NewObjectPoint();
    // Sets the link from the mark's side without going through the manager, and so leaves the two
    // sides in disagreement. The new third point has no mark at all. Both faults are reported, and
    // the project still opens.
    open.Mark(0)->SetObjectPoint(open.Point(2));
    // Makes the undo further down take back the feature alone and leave these two broken links in
    // place.
    open.agent.ClearChanges();
    ReadProject(StoreToBytes(*open.project));
    EXPECT_THAT(messages.texts, ElementsAre("op not imaged on 2", "op no mp 3"));
    EXPECT_THAT(messages.ids, ElementsAre(794, 795));

    // The line ends at a point that isn't in the project's collection. There is nothing to repair
    // this with, so reading must fail, as it must for the mark on such a point below.
    open.manager.AddFeature(std::make_shared<Line>(open.Point(1), std::make_shared<ObjectPoint>()));
    EXPECT_THROW(ReadProject(StoreToBytes(*open.project)), FileException);
    open.agent.UndoChanges();
    open.Mark(1, std::make_shared<ObjectPoint>());
    EXPECT_THROW(ReadProject(StoreToBytes(*open.project)), FileException);
}

// Points with two marks each tie the photographs into long chains of links. Storing that followed
// each link by recursion could go thousands of calls deep and exhaust the stack.
TEST(ProjectFile, AThousandPhotographsLinkedByPointsAndFiducialsDoNotNestTooDeeply)
{
    const auto project =
        MakeScene({.photos = 1000, .points = 1000, .marksPerPoint = 2, .camera = {.fiducials = true}}).project;
    EXPECT_EQ(project->CopyThroughArchive()->GetPhotoCollection().Count(), 1000);
}

class CameraStationsFile : public testing::Test {
protected:
    CameraStationsFile()
    {
        project.SetDescription("Mill");
        project.SetUnits(Units(UnitType::Feet));
        for (const auto& station : project.GetCameraLayout()->GetStations()) {
            // Lengths are held in metres, so the file in feet must show 1 as 3.281 and 3.048 as
            // 10.000.
            station->SetPositionAndTarget(Point3DRandom(Point3DDouble(1, 0, 0)), {1, 3.048, 0});
            // Only the first station is twisted. The listing shows its 5.0 with the opposite sign,
            // as -5.000.
            station->SetTwist(station == project.GetCameraLayout()->GetStation(0) ? 5.0 : 0.0);
        }
    }

    // The members below depend on this order: the reference needs the opened project, and the path
    // needs the folder.
    const OpenProject open{{.photos = 2, .points = 2, .controlPoints = 2}};
    Project& project = *open.project;
    const TemporaryFolder folder;
    const std::filesystem::path path = folder / "stations.txt";
};

TEST_F(CameraStationsFile, ListsEachStationInTheProjectsUnits)
{
    ASSERT_TRUE(project.WriteCameraStationsFile(path));
    // The line ends are spelled out because the export writes CR LF and the file is compared byte
    // by byte.
    EXPECT_EQ(ReadWholeFile(path),
              "Camera Stations for: Mill\r\n"
              "Position and Target units: ft, Twist units: degrees, Focal Lengths and Imaging Area units: mm\r\n\r\n"
              " # |---Position (X, Y, Z)---|   |---Target (X, Y, Z)-----|   |Twist-|  |35mm-f|  |Real-f|  |---H--|  "
              "|---V--|\r\n"
              " 1    3.281    0.000    0.000      3.281   10.000    0.000     -5.000      35.0      35.0      36.0     "
              " 24.0\r\n"
              " 2    3.281    0.000    0.000      3.281   10.000    0.000      0.000      35.0      35.0      36.0     "
              " 24.0\r\n");
}

TEST_F(CameraStationsFile, FollowsTheTransformAndAFailureLeavesTheEarlierFile)
{
    const auto transform = std::make_shared<Affine>();
    const double distance = Distance(open.Point(1)->GetPosition().values(), open.Point(2)->GetPosition().values());
    // Declares the distance between the two points to be twice what it is, which gives a scale of
    // 2: 3.281 becomes 6.562 and 10.000 becomes 20.000.
    transform->SetScaleDefinition({2.0 * distance, open.Point(1), open.Point(2)});
    transform->SetType(TransformType::ScaleOnly);
    project.SetAxesTransform(transform);
    ASSERT_TRUE(project.WriteCameraStationsFile(path));
    const std::string written = ReadWholeFile(path);
    EXPECT_THAT(written, testing::HasSubstr(" 1    6.562    0.000    0.000      6.562   20.000"));

    {
        // The inner scope ends the simulated full disk, so the later checks run with normal
        // writing again.
        const ScopedFullDisk disk(100);
        EXPECT_THROW(project.WriteCameraStationsFile(path), FileException);
    }
    // Both ends are the same point, so the distance is zero and no scale follows from it. This is
    // answered with false and not an exception, and the file written earlier must survive both
    // failures.
    transform->SetScaleDefinition({1.0, open.Point(1), open.Point(1)});
    EXPECT_FALSE(project.WriteCameraStationsFile(path));
    EXPECT_EQ(ReadWholeFile(path), written);
}

} // namespace
} // namespace quintor
