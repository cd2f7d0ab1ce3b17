/*
 * Checks a camera's parameters, from unit conversion up to their effect on a project. The plain
 * tests use standalone cameras, whose lens coefficients SetDistortion loads. The FilmCamera tests
 * edit a detached copy and hand it to the project's own camera through CopyCamera, then watch two
 * results: which fiducial each mark is linked to, and the approximate object points. A change
 * agent records those edits. Calling UndoChanges twice in a row brings the edits back, and the
 * tests rely on that to look at both states.
 */
#include "model/cameras/camera.h"

#include "core/undo/change_agent.h"
#include "model/cameras/camera_types.h"
#include "model/cameras/fiducial.h"
#include "model/cameras/lens_distortion.h"
#include "model/files/archived_classes.h"
#include "model/photos/fiducial_point.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using enum CameraUnit;
using testing::ElementsAre;
using testing::IsEmpty;

// Gives each of the four coefficients a variance of 1.0 in the unit passed in, so that a test can
// follow how the variance is converted along with the value.
void SetDistortion(Camera& camera, const std::array<double, 4>& values, CameraUnit unit = Millimetres)
{
    VectorRandom distortion(4);
    std::ranges::transform(values, distortion.begin(), [](double value) { return RandomVariable(value, 1.0); });
    camera.SetLensDistortion(distortion, unit);
}

TEST(Camera, ConvertsValuesAndVariancesBetweenItsUnits)
{
    Camera camera;
    camera.SetFocalLength({35.0, 4.0}, Millimetres);
    EXPECT_EQ(camera.GetFocalLength(Metres), RandomVariable(0.035, 4e-6));
    EXPECT_DOUBLE_EQ(camera.GetFocalLength(Millimetres).Variance(), 4.0);

    // The coefficients have different dimensions, so one value of 20 scales differently in each.
    // From metres to millimetres the first takes 1e-6 (20 becomes 2e-5), the second 1e-12 and the
    // fourth 1e-3. Variances take the square of the factor, so 1.0 becomes 1e-12, 1e-24 and 1e-6.
    SetDistortion(camera, {20.0, 20.0, 20.0, 20.0}, Metres);
    const VectorRandom held = camera.GetLensDistortion(Millimetres);
    EXPECT_EQ(held.element(1), RandomVariable(2e-5, 1e-12));
    EXPECT_EQ(held.element(2), RandomVariable(2e-11, 1 / 1e24));
    EXPECT_EQ(held.element(4), RandomVariable(2e-2, 1e-6));
    EXPECT_DOUBLE_EQ(camera.GetLensDistortion(Metres).element(2).Value(), 20.0);
}

TEST(Camera, AveragesWithAnotherAndHoldsWhatHasANegativeDeviation)
{
    const auto mean = MakeBuiltInCamera(CameraType::Digital);
    const auto other = MakeBuiltInCamera(CameraType::Video);
    SetDistortion(*other, {2e-4, 0, 0, 0});
    // The mean is a sum followed by a scaling: adding one camera and scaling by 0.5 averages two.
    // The coefficient 2e-4 is halved to 1e-4 this way.
    mean->AddParameters(*other);
    mean->ScaleParameters(0.5);
    // The sign of a deviation carries a flag. The focal length's -2.0 is stored as a deviation of
    // 2.0 and marks the parameter as fixed, while 1e-3 for k1 just becomes a variance of 1e-6.
    mean->SetParameterDeviations({.focalLength = -2.0, .k1 = 1e-3});

    EXPECT_DOUBLE_EQ(mean->GetFocalLength(Millimetres).Value(), 8.0);
    EXPECT_DOUBLE_EQ(mean->GetFormatSize(Millimetres).y().Value(), 3.8);
    EXPECT_DOUBLE_EQ(mean->GetPrincipalPoint(Millimetres).x().Value(), 2.55);
    EXPECT_EQ(mean->GetPixelAspect().Value(), 1.0);
    EXPECT_EQ(mean->GetLensDistortion(Millimetres).element(1), RandomVariable(1e-4, 1e-6));
    EXPECT_DOUBLE_EQ(mean->GetFocalLength(Millimetres).GetStdDev(), 2.0);
    EXPECT_TRUE(mean->GetFocalLength(Metres).Fixed());
}

// Text before the first colon counts as an old number only when it is short: "123" is replaced,
// but "Camera" is kept and the new prefix goes in front of it. Later colons are left alone, and an
// empty name becomes the bare prefix.
TEST(Camera, ANumberPrefixReplacesOnlyAShortOne)
{
    for (const auto& [name, prefixed] :
         {std::pair{"2:Main", "3:Main"}, {"123:a:b", "3:a:b"}, {"Camera:A", "3:Camera:A"}, {"", "3:"}}) {
        Camera camera;
        camera.SetName(name);
        camera.SetNumberPrefix(3);
        EXPECT_EQ(camera.GetName(), prefixed);
    }
}

TEST(LensDistortion, DistortInvertsTheCorrectionUpToItsFold)
{
    Camera camera;
    // Both signs are tried because only the negative one bends the correction back on itself. The
    // farthest point, (18, 12), has a radius of 21.6, which is still inside the fold.
    for (const double k1 : {1e-4, -3e-4}) {
        SetDistortion(camera, {k1, 1e-8, 2e-5, -3e-5});
        const LensDistortion lens(camera);
        for (const Point2DDouble& seen : {Point2DDouble(0, 0), {18, 12}, {-18, 3}, {1, -12}}) {
            const Point2DDouble ideal = lens.Correct(seen);
            EXPECT_LT(Distance(lens.Distort(ideal, ideal).value(), seen), 5e-6);
        }
    }
    // With k1 alone the corrected radius is r - 3e-4 r³, which peaks near r = 33.3 at about 22.2.
    // No seen point can therefore correct to a radius of 60, and the result has to be empty
    // instead of a wrong root.
    SetDistortion(camera, {-3e-4, 0, 0, 0});
    EXPECT_FALSE(LensDistortion(camera).Distort({60, 0}, {60, 0}));
}

/// A project whose photographs each have the four frame-edge fiducials marked.
class FilmCamera : public testing::Test {
protected:
    FilmCamera()
    {
        // The agent is attached after the scene has been built, so undo covers the test's own
        // edits and not the construction.
        project->SetChangeAgent(&agent);
        edited.CopyCamera(*camera);
    }

    /// For each fiducial mark of the first photograph, the place of its fiducial in the camera's list, or -1.
    static std::vector<int> Links(const Project& project)
    {
        const auto photo = project.GetPhotoCollection().FindPhotographByNumber(1);
        const auto& fiducials = photo->GetCamera()->GetFiducials();
        std::vector<int> places;
        for (const auto& mark : photo->GetFiducialMarks()) {
            const auto fiducial = mark->GetFiducial();
            // A link to a fiducial that has left the list gives the list's size, not -1, so a
            // stale link can't pass for a missing one.
            places.push_back(fiducial ? static_cast<int>(std::ranges::find(fiducials, fiducial) - fiducials.begin())
                                      : -1);
            // Links run both ways: a linked fiducial must list the mark exactly once.
            EXPECT_TRUE(!fiducial || std::ranges::count(fiducial->GetMarks(), mark) == 1);
        }
        return places;
    }

    // The order of these members matters. The agent is destroyed after the project that was given
    // its address, and the camera is taken from a project that must already exist.
    ChangeAgent agent;
    std::shared_ptr<Project> project = MakeScene({.photos = 2, .points = 6, .camera = {.fiducials = true}}).project;
    std::shared_ptr<Camera> camera = project->GetDefaultCamera();
    Camera edited;
};

TEST_F(FilmCamera, AnEditIsUndoneWholeAndTheMarksSurviveASave)
{
    const auto before = PointApproximations(*project);
    edited.SetFocalLength(RandomVariable(40.0), Millimetres);
    SetDistortion(edited, {1e-4, 0, 0, 0});
    camera->CopyCamera(edited);
    camera->SetFocalLength(RandomVariable(41.0), Millimetres);
    EXPECT_NE(PointApproximations(*project), before);

    // One call takes back both edits, the copied camera and the later focal length. The next call
    // restores them, hence the 41.0, and the third leaves the original state for the archive
    // check.
    agent.UndoChanges();
    EXPECT_EQ(camera->GetLensDistortion(Millimetres).element(1).Value(), 0.0);
    EXPECT_EQ(PointApproximations(*project), before);
    agent.UndoChanges();
    EXPECT_DOUBLE_EQ(camera->GetFocalLength(Millimetres).Value(), 41.0);
    agent.UndoChanges();
    agent.ClearChanges();

    const ScriptedMessages messages;
    const auto reloaded = CopyThroughArchive(*project, ArchivedClasses());
    EXPECT_THAT(Links(*reloaded), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(PointApproximations(*reloaded), before);
    EXPECT_THAT(messages.texts, IsEmpty());
}

TEST_F(FilmCamera, AMovedFiducialChangesTheInteriorOrientation)
{
    const auto before = PointApproximations(*project);
    // The copy owns its fiducials, so moving one leaves the project alone until CopyCamera carries
    // the new position over to the fiducial that the marks use.
    edited.GetFiducials()[3]->SetPosition({36.5, 24.0});
    EXPECT_EQ(PointApproximations(*project), before) << "a copy has no marks";
    camera->CopyCamera(edited);
    EXPECT_NE(PointApproximations(*project), before);
}

TEST_F(FilmCamera, MarksLoseAFiducialThatGoesAndUndoGivesItBack)
{
    // Marks 0 to 2 must keep their links although the camera's list was replaced by the shorter
    // one. Only the mark of the removed fiducial ends up without one.
    edited.RemoveFiducial(*edited.GetFiducials()[3]);
    camera->CopyCamera(edited);
    EXPECT_THAT(Links(*project), ElementsAre(0, 1, 2, -1));
    edited.SetHasFiducials(false);
    camera->CopyCamera(edited);
    EXPECT_THAT(Links(*project), ElementsAre(-1, -1, -1, -1));

    // Both copies are undone together, so even the fourth mark, which lost its link in the first
    // copy, gets it back.
    agent.UndoChanges();
    EXPECT_THAT(Links(*project), ElementsAre(0, 1, 2, 3));
    agent.UndoChanges();
    EXPECT_THAT(Links(*project), ElementsAre(-1, -1, -1, -1));
}

} // namespace
} // namespace quintor
