// Seeded truncations and bit flips: a file either opens and can be worked with, or is refused with a message.

#include "core/files.h"
#include "model/cameras/camera_file.h"
#include "model/cameras/camera_types.h"
#include "model/files/project_file.h"
#include "model/layout/camera_layout.h"
#include "model/open_project.h"
#include "model/transforms/affine.h"
#include "model/transforms/affine_3_point.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

#include <fstream>
#include <random>

namespace quintor {
namespace {

// Works on its own copy of the bytes, which must not be empty because the size is used as a
// divisor. The generator's sequence is fixed by the C++ standard, so a seed gives the same damage
// on every platform.
std::string Damaged(std::string bytes, std::mt19937& random)
{
    // About one file in eight is cut short. The new length runs from 0 to one less than the full
    // size, so at least one byte is lost.
    if (random() % 8 == 0)
        return bytes.substr(0, random() % bytes.size());
    for (auto flips = 1 + random() % 2; flips > 0; --flips) {
        char& byte = bytes[random() % bytes.size()];
        byte = static_cast<char>(byte ^ (1 << random() % 8));
    }
    return bytes;
}

/// Null when the file is refused in one of the ways that the application reports.
template <class Read>
auto TryToRead(Read read) -> decltype(read())
{
    // Any other exception passes through and fails the test, which is how an unexpected way of
    // failing shows up. The reader must return a pointer type, as a refusal is turned into null.
    try {
        return read();
    } catch (const FileException&) {
        return nullptr;
    } catch (const VersionException&) {
        return nullptr;
    } catch (const MessageException&) {
        return nullptr;
    }
}

/// Holds an object of every archived class.
std::string RichProjectFile()
{
    const auto project = MakeScene({.photos = 3,
                                    .points = 5,
                                    .lines = 3,
                                    .surfaces = 2,
                                    .controlPoints = 1,
                                    .camera = {.fiducials = true},
                                    .processed = true})
                             .project;
    const auto& points = project->GetObjectPointCollection();
    project->GetCameraLayout()->CreateRestriction({0, 0, 1});

    // The definitions use all five points, so the file also holds links from the transforms to the
    // points, and damage can hit those too.
    const auto axes = std::make_shared<Affine>();
    axes->SetScaleDefinition({2.0, points[0], points[1]});
    axes->SetOriginDefinition({{}, points[2]});
    axes->SetRotationDefinition({AxisPair::XY, points[3], points[4], nullptr});
    axes->SetType(TransformType::ScaleAndRotate);
    project->SetAxesTransform(axes);
    const auto threePoint = std::make_shared<Affine3Point>();
    threePoint->SetPoints({points[0], points[1], points[2]});
    project->SetThreePointTransform(threePoint);
    return StoreToBytes(*project);
}

// The results are thrown away: what counts is that these calculations get through whatever values
// a damaged but accepted file contains.
void Audit(Project& project)
{
    project.MarkUnorientedPhotosUnused();
    project.ClassifyPhotosByPoints(1, 2);
    project.ClassifyPhotosByCoverage(0, 1);
    project.CountFewRayPoints(true);
    project.GetAngleStats(10);
    project.GetTightnessStats(20);
    project.GetFiducialsPerPhotoStats();
    project.GetProcessedPointsPerPhotoStats();
    project.ComputeModelExtents(project.GetActiveTransform().get());
    // Goes through every pairing, so points are also projected onto photographs that don't show
    // them.
    for (const auto& point : project.GetObjectPointCollection())
        for (const auto& photo : project.GetPhotoCollection())
            point->ProjectOntoPhoto(*photo);
}

void EditAndSave(const std::shared_ptr<Project>& project)
{
    ChangeAgent agent;
    project->SetChangeAgent(&agent);
    QNPointManager manager(project);
    const auto photo = project->GetPhotoCollection()[0];
    // Splits each mark from its object point and joins the two again. The former point is held by
    // a shared pointer, because the mark has a different point after the first call.
    for (const auto& mark : photo->GetMarkedPoints()) {
        const auto former = mark->GetObjectPoint();
        manager.UnreferenceMark(*mark);
        manager.ReferencePoints(*former, *mark->GetObjectPoint());
    }
    // Clearing after the undo drops the steps that could be redone, so the removal below starts
    // from an empty record.
    agent.UndoChanges();
    agent.ClearChanges();
    manager.RemovePhotograph(*photo);
    // The agent is local and the project outlives this function, so the project must let go of its
    // address first.
    project->SetChangeAgent(nullptr);
    EXPECT_NO_THROW(project->CopyThroughArchive());
}

// The parameter is the seed of the generator.
class DamagedProjectFile : public testing::TestWithParam<unsigned> {};

TEST_P(DamagedProjectFile, IsRefusedOrCanBeAuditedEditedAndSaved)
{
    const ScriptedMessages warnings;
    const std::string whole = RichProjectFile();
    // One generator runs through all the trials, so repeating a given trial means running the ones
    // before it with the same seed.
    std::mt19937 random(GetParam());
    int opened = 0;
    constexpr int trials = 400;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(trial);
        if (const auto project = TryToRead([&] { return ReadProject(Damaged(whole, random)); })) {
            ++opened;
            Audit(*project);
            EditAndSave(project);
        }
    }
    // Both outcomes must occur: of 400 files, more than 40 have to open and at least one has to be
    // refused. Otherwise a reader that refuses everything would pass without the audit ever
    // running.
    EXPECT_THAT(opened, testing::AllOf(testing::Gt(trials / 10), testing::Lt(trials)));
}

// The end of the range is excluded, so the seeds are 1 to 10, which makes 4000 damaged files.
INSTANTIATE_TEST_SUITE_P(Seeds, DamagedProjectFile, testing::Range(1U, 11U));

TEST(DamagedCameraFile, IsRefusedOrCanServeAProject)
{
    const TemporaryFolder folder;
    const auto path = folder / "film.cam";
    WriteCameraFile(*MakeBuiltInCamera(CameraType::FrameEdgeFiducials35mm), path);
    const std::string whole = ReadWholeFile(path);
    // A single project serves all the trials, so each accepted camera is copied over whatever the
    // previous one left behind.
    const auto project = MakeScene({.photos = 2, .points = 2, .camera = {.fiducials = true}}).project;

    std::mt19937 random(1);
    int opened = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is read. Opening it also empties the file, so a shortened version keeps no
        // tail of the one before.
        std::ofstream(path, std::ios::binary) << Damaged(whole, random);
        if (const auto camera = TryToRead([&] { return ReadCameraFile(path); })) {
            ++opened;
            project->GetDefaultCamera()->CopyCamera(*camera);
            // A damaged camera may leave a point without an approximation, and the default point
            // stands in for that case. An approximation that does exist must be finite.
            for (const auto& point : project->GetObjectPointCollection())
                EXPECT_TRUE(point->GetApproximation().value_or(Point3DRandom()).isFinite()) << trial;
        }
    }
    EXPECT_GT(opened, 200);
}

} // namespace
} // namespace quintor
