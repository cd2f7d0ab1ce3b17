// Seeded sequences of user actions, each undone, redone, saved and opened again.

#include "model/cameras/camera.h"
#include "model/cameras/fiducial.h"
#include "model/files/project_file.h"
#include "model/layout/camera_layout.h"
#include "model/layout/shape_geometry.h"
#include "model/open_project.h"
#include "model/transforms/affine.h"
#include "support/scripted_sinks.h"

#include <gmock/gmock.h>

#include <array>
#include <random>

namespace quintor {
namespace {

/// A user who edits at random, but only as the windows would allow.
class RandomUser {
public:
    // Both references are bound here for good, so the OpenProject has to outlive the user and keep
    // the same project. The seed is the only source of chance: the same number gives the same
    // draws again.
    RandomUser(OpenProject& open, unsigned seed) : open(open), project(*open.project), random(seed) {}

    /// Answers the name of the action.
    const char* Act()
    {
        using Action = std::pair<const char*, void (RandomUser::*)()>;
        // An entry is drawn with a chance of one in twenty, and merge stands in twice, which makes
        // it one in ten. Adding, dropping or moving an entry gives the existing seeds other
        // sequences.
        static constexpr std::array actions{
            Action{"mark", &RandomUser::Mark},
            Action{"lines", &RandomUser::DrawLines},
            Action{"surface", &RandomUser::AddSurface},
            Action{"merge", &RandomUser::Merge},
            Action{"merge", &RandomUser::Merge},
            Action{"unreference", &RandomUser::Unreference},
            Action{"delete", &RandomUser::Delete},
            Action{"move", &RandomUser::Move},
            Action{"fiducial", &RandomUser::EditFiducialMarks},
            Action{"control", &RandomUser::ToggleControl},
            Action{"camera", &RandomUser::EditCamera},
            Action{"load camera", &RandomUser::LoadCamera},
            Action{"rename camera", &RandomUser::RenameCamera},
            Action{"same camera", &RandomUser::LoadSameCamera},
            Action{"same place", &RandomUser::KeepStationPlace},
            Action{"replace camera", &RandomUser::ReplaceCamera},
            Action{"single camera", &RandomUser::UseSingleCamera},
            Action{"photo camera", &RandomUser::GivePhotoCamera},
            Action{"place", &RandomUser::PlaceStation},
            Action{"assign", &RandomUser::AssignStation},
        };
        const auto& [name, action] = actions[Below(std::ssize(actions))];
        (this->*action)();
        return name;
    }

    // Gives 0 to count - 1 from one draw. The count has to be at least 1, since a remainder by
    // zero is undefined; Any therefore tests for an empty collection before it calls this.
    int Below(std::ptrdiff_t count) { return static_cast<int>(random() % count); }

private:
    // Splits the range into 10,000 steps, with low included and high left out: between 30 and 40 a
    // draw of 2,500 gives 32.5, and the highest draw, 9,999, gives 39.999.
    double Between(double low, double high) { return low + (high - low) * Below(10'000) / 10'000.0; }
    Point2DDouble AnyPixel() { return {Between(0, 3000), Between(0, 2000)}; }
    Point3DDouble AnyOffset(double reach)
    {
        // Values in braces are evaluated from left to right, so x, y and z take their draws in
        // that order.
        return {Between(-reach, reach), Between(-reach, reach), Between(-reach, reach)};
    }

    // Null for an empty collection, and then no number is drawn. The caller holds a shared
    // pointer, so the element stays alive while an action takes it out of the collection. Those
    // who pick a photograph dereference it untested, because the scene starts with five and no
    // action here removes one.
    template <class T>
    std::shared_ptr<T> Any(const ChangableCollection<T>& collection)
    {
        return collection.IsEmpty() ? nullptr : collection[Below(collection.Count())];
    }

    std::shared_ptr<MarkedPoint> MarkOn(Photograph& photo)
    {
        auto reference = Any(project.GetObjectPointCollection());
        // A point that this photograph shows already is not offered a second time; the mark then
        // goes in with a null reference.
        if (reference && reference->GetMarkedPointOnPhoto(photo))
            reference = nullptr;
        return open.manager.AddMark(photo, AnyPixel(), reference);
    }

    void Mark() { MarkOn(*Any(project.GetPhotoCollection())); }

    // The chain goes on from the last action's, whose mark may have been undone or deleted since.
    void DrawLines()
    {
        const auto last = open.manager.GetLastMarkedPoint();
        // A chain cannot leave its photograph, so an open one decides where the clicks fall, and a
        // random photograph is taken only when no last mark is there.
        const auto photo = last ? last->GetPhotograph() : Any(project.GetPhotoCollection());
        for (int clicks = 1 + Below(3); clicks > 0; --clicks) {
            // Half of the clicks fall on a mark that is there already, which may be the one just
            // clicked. On a photograph without marks Any gives null, and the click makes a new
            // mark instead.
            const auto existing = Below(2) ? Any(photo->GetMarkedPoints()) : nullptr;
            open.manager.AddLineMark(existing ? *existing : *MarkOn(*photo));
        }
        // Otherwise the chain stays open, and a later call goes on from its last mark, with other
        // actions and their Undo in between.
        if (Below(2))
            open.manager.ClearLastMarkedPoint();
    }

    void AddSurface()
    {
        const auto photo = Any(project.GetPhotoCollection());
        const auto& marks = photo->GetMarkedPoints();
        if (marks.Count() < 3)
            return;
        // Leaves room for the two marks that follow: with three marks first can only be 0, with
        // five it is 0 to 2, so that first + 2 stays within the collection.
        const int first = Below(marks.Count() - 2);
        const std::array corners{marks[first]->GetObjectPoint(), marks[first + 1]->GetObjectPoint(),
                                 marks[first + 2]->GetObjectPoint()};
        open.manager.AddFeature(std::make_shared<SurfaceElement>(corners, *photo));
    }

    void Merge()
    {
        // ReferencePoints refuses some pairs, and a and b may even be the same point, hence up to
        // six tries until one is accepted. The count is tested before each try because both picks
        // are dereferenced.
        for (int attempts = 0; attempts < 6 && open.manager.CountObjectPoints() > 0; ++attempts) {
            const auto a = Any(project.GetObjectPointCollection());
            const auto b = Any(project.GetObjectPointCollection());
            if (open.manager.ReferencePoints(*a, *b))
                return;
        }
    }

    void Unreference()
    {
        const auto photo = Any(project.GetPhotoCollection());
        for (int count = 1 + Below(3); count > 0; --count)
            if (const auto mark = Any(photo->GetMarkedPoints()))
                open.manager.UnreferenceMark(*mark);
    }

    void Delete()
    {
        // A feature goes in one of three calls at most; without features the chance is not even
        // drawn, as the condition stops at the null.
        if (const auto feature = Any(project.GetFeatureCollection()); feature && Below(3) == 0)
            open.manager.RemoveFeatures(std::array{feature});
        for (int count = 1 + Below(3); count > 0; --count) {
            const auto mark = Any(Any(project.GetPhotoCollection())->GetMarkedPoints());
            // The last mark of a point that the transform uses is spared. Such a point on two
            // photographs may lose its first mark, but then CountPhotos is 1 and the other one
            // stays.
            if (mark && !(mark->GetObjectPoint()->IsUsedByTransform() && mark->GetObjectPoint()->CountPhotos() == 1))
                open.Delete(*mark);
        }
    }

    void Drag(PhotoPoint& point)
    {
        // One to three steps, each at most 15 px across and 10 px down, added to where the step
        // before left the point. A single Undo has to take them all back.
        for (int steps = 1 + Below(3); steps > 0; --steps)
            point.SetImagePosition(point.GetImagePosition() + Point2DRandom(AnyPixel() / 200.0));
    }

    void Move()
    {
        if (const auto mark = Any(Any(project.GetPhotoCollection())->GetMarkedPoints()))
            Drag(*mark);
    }

    void EditFiducialMarks()
    {
        const auto photo = Any(project.GetPhotoCollection());
        // A missing mark is added before anything else is tried, so the moving and removing below
        // happen only on a photograph that has a mark for each fiducial of its camera. Where there
        // are neither fiducials nor marks, the action does nothing.
        for (const auto& fiducial : photo->GetCamera()->GetFiducials()) {
            if (!photo->HasFiducialMark(*fiducial)) {
                photo->AddFiducialMark(AnyPixel(), fiducial);
                return;
            }
        }
        const auto mark = Any(photo->GetFiducialMarks());
        if (mark && Below(2))
            Drag(*mark);
        else if (mark)
            photo->RemovePhotoPoint(*mark);
    }

    void ToggleControl()
    {
        const auto point = Any(project.GetObjectPointCollection());
        if (point && point->IsControlPoint())
            point->SetControl(false, nullptr);
        else if (point)
            point->SetControl(true, std::make_shared<GeomPoint>(AnyOffset(3), std::to_string(Below(1000))));
    }

    void EditCamera()
    {
        constexpr CameraUnit unit = CameraUnit::Millimetres;
        // The values are worked out on a camera outside the project and reach the default camera
        // in one CopyCamera. The camera object itself stays, so photographs and stations that
        // point to it need no new pointer.
        Camera edited;
        edited.CopyCamera(*project.GetDefaultCamera());
        edited.SetFocalLength(RandomVariable(Between(30, 40)), unit);
        VectorRandom distortion(4);
        distortion.element(1) = Between(-1e-5, 1e-5);
        edited.SetLensDistortion(distortion, unit);
        for (const auto& fiducial : edited.GetFiducials())
            fiducial->SetPosition(fiducial->GetPosition() + AnyPixel() / 30'000.0);
        project.GetDefaultCamera()->CopyCamera(edited);
    }

    std::shared_ptr<Camera> AnyCamera() { return project.GetCameras()[Below(std::ssize(project.GetCameras()))]; }

    // A copy of one of the project's cameras under a new name and focal length. The project does
    // not know it until the caller hands it over. A thousand names are possible, so two cameras
    // may get the same one.
    std::shared_ptr<Camera> NewCamera()
    {
        auto camera = std::make_shared<Camera>();
        camera->CopyCamera(*AnyCamera());
        camera->SetName(std::to_string(Below(1000)));
        camera->SetFocalLength(RandomVariable(Between(20, 50)), CameraUnit::Millimetres);
        return camera;
    }

    // As Load Camera and the Project Information do.
    void LoadCamera()
    {
        const auto camera = project.GetDefaultCamera();
        camera->CopyCamera(*NewCamera());
        project.UseSingleCamera(camera);
    }

    // As the camera dialog does when only the name was edited: nothing that processing made depends on it.
    void RenameCamera()
    {
        const auto camera = AnyCamera();
        // Comes before SetName, while the camera still has the name that Undo must give back.
        camera->RecordCameraChange();
        camera->SetName(std::to_string(Below(1000)));
    }

    // Loads a camera file that holds what the camera holds already.
    void LoadSameCamera()
    {
        const auto camera = AnyCamera();
        Camera same;
        same.CopyCamera(*camera);
        camera->CopyCamera(same);
    }

    void KeepStationPlace()
    {
        // There is a station to pick, because AssignStation takes one away only while there are
        // more than three.
        const auto station = Any(project.GetCameraLayout()->GetStations());
        station->SetPosition(station->GetPosition(), false);
    }

    // Both picks may be the same camera. The answer is ignored: a refused replacement counts as an
    // action that changed nothing, which RunSequence allows.
    void ReplaceCamera() { project.ReplaceProjectCamera(*AnyCamera(), Below(2) ? NewCamera() : AnyCamera()); }

    void UseSingleCamera() { project.UseSingleCamera(AnyCamera()); }

    // To a photograph and its station, as the manual orientation does.
    void GivePhotoCamera()
    {
        auto camera = Below(2) ? NewCamera() : AnyCamera();
        // Called for a camera that the project holds already as well as for a new one, so that the
        // photograph is not given a camera before the project has been told of it.
        project.AddCamera(camera);
        const auto photo = Any(project.GetPhotoCollection());
        photo->SetCamera(camera, Below(2));
        if (const auto& station = photo->GetCameraStation())
            station->SetCamera(camera);
    }

    void PlaceStation()
    {
        const auto station = Any(project.GetCameraLayout()->GetStations());
        // Up to three changes of one station make one action, possibly of the same kind twice, and
        // one Undo must take back the whole of it.
        for (int steps = 1 + Below(3); steps > 0; --steps) {
            switch (Below(4)) {
            case 0: station->SetPosition(station->GetPosition() + Point3DRandom(AnyOffset(1)), Below(2)); break;
            case 1: station->SetTarget(AnyOffset(1)); break;
            case 2: station->SetTwist(Between(-20, 20)); break;
            default: station->SetAngles(station->GetAngles() + Point3DRandom(AnyOffset(0.05))); break;
            }
        }
    }

    // Takes a photograph's station out of the layout, or gives it a new one.
    void AssignStation()
    {
        CameraLayout& layout = *project.GetCameraLayout();
        const auto photo = Any(project.GetPhotoCollection());
        const auto old = photo->GetCameraStation();
        if (old && layout.GetStations().Count() > 3) {
            // Both links are cut before the station leaves the layout. The pointer in old keeps
            // the station alive until RemoveStation has its reference. At three stations nothing
            // is taken away, and the action does nothing.
            old->SetPhotograph(nullptr);
            photo->SetCameraStation(nullptr);
            layout.RemoveStation(*old);
        } else if (!old) {
            const auto station = layout.AddNewStation(photo->GetCamera());
            station->SetPosition(Point3DRandom(AnyOffset(20)), true);
            station->SetPhotograph(photo);
            photo->SetCameraStation(station);
        }
    }

    OpenProject& open;
    Project& project;
    std::mt19937 random;
};

void DefineScale(const OpenProject& open)
{
    const auto transform = std::make_shared<Affine>();
    transform->SetScaleDefinition({2.0, open.Point(1), open.Point(2)});
    transform->SetType(TransformType::ScaleOnly);
    // The transform now counts as a user of points 1 and 2, which is what RandomUser::Delete asks
    // about before it removes a point's last mark.
    transform->UpdateUseCounts(true);
    open.project->SetAxesTransform(transform);
}

void ExpectEveryFeatureOnSomePhoto(const Project& project)
{
    for (const auto& feature : project.GetFeatureCollection()) {
        EXPECT_TRUE(std::ranges::any_of(project.GetPhotoCollection(),
                                        [&](const auto& photo) { return feature->AppearsOnPhoto(*photo); }));
        // The search has to end at the feature itself. If it answers another one, the collection
        // holds two equal features.
        EXPECT_EQ(project.GetFeatureCollection().FindEqualFeature(*feature), feature);
    }
}

/// The reopened project has cached nothing, so it shows whether an edit left a stale ray, fit or measure in the other.
void ExpectNothingStale(const Project& project, const Project& reopened)
{
    for (const auto& point : project.GetObjectPointCollection()) {
        // Used without a test for null: the caller has already compared the descriptions of both
        // projects and stops at a difference.
        const auto fresh = reopened.FindObjectPointById(point->GetId());
        const auto meeting = point->ComputeRayIntersection();
        ASSERT_EQ(meeting.has_value(), fresh->ComputeRayIntersection().has_value());
        EXPECT_NEAR(point->GetIntersectionError(), fresh->GetIntersectionError(), 1e-6);
        EXPECT_EQ(point->RayAngle(), fresh->RayAngle());
    }
}

/// All that the file keeps but the last id given, which Undo leaves: ids are never given twice.
std::string BytesWithLastId(Project& project, int lastId)
{
    // The stored id is swapped only while the bytes are written. With lastId 9 and 12 as the next
    // id, the file gets 9, and then 12 is set, so that no id is given again.
    const int given = project.NextPointId();
    project.SetLastPointId(lastId);
    std::string bytes = StoreToBytes(project);
    project.SetLastPointId(given);
    return bytes;
}

// Weak pointers do not keep their objects alive, so they can tell later whether something else
// still does. An object seen at several steps is simply listed several times.
void Watch(const Project& project, std::vector<std::weak_ptr<const void>>& watched)
{
    const auto add = [&](const auto& objects) { watched.insert(watched.end(), objects.begin(), objects.end()); };
    add(project.GetCameras());
    add(project.GetCameraLayout()->GetStations());
    add(project.GetObjectPointCollection());
    add(project.GetFeatureCollection());
    add(project.GetPhotoCollection());
    for (const auto& photo : project.GetPhotoCollection()) {
        add(photo->GetMarkedPoints());
        add(photo->GetFiducialMarks());
    }
}

void RunSequence(unsigned seed, std::vector<std::weak_ptr<const void>>& watched)
{
    // Declared before the project, so it is destroyed after it and is still there while the
    // project closes.
    ScriptedMessages messages;
    // Most sequences go on from a processed project, where an Undo that strips a point of its state shows.
    const bool processed = seed % 3 != 0;
    // Of the seeds 1 to 12, those divisible by three start unprocessed and the even ones have
    // fiducials, so all four combinations occur: 6 for instance has fiducials but is not
    // processed, 1 the reverse.
    OpenProject open({.photos = 5,
                      .points = 8,
                      .marksPerPoint = 2,
                      .lines = 0,
                      .noise = 1.0,
                      .camera = {.fiducials = seed % 2 == 0},
                      .processed = processed,
                      .seed = seed});
    DefineScale(open);
    // As the audit leaves them, so that the points have approximations to lose.
    open.project->ResetUnusedToGood();
    RandomUser user(open, seed);

    Project& project = *open.project;
    // Stops after the first failing step, since later ones would start from a project that is
    // already wrong and bury the cause.
    for (int step = 0; step < 60 && !testing::Test::HasFailure(); ++step) {
        // The windows ask for every point before the action and after it.
        project.ComputeApproximations();
        if (processed)
            project.SetProcessed(true);
        // Taken before the action and used for both byte strings, so ids that the action gives
        // away do not count as a difference.
        const int lastId = project.NextPointId();
        const std::string before = Describe(project) + DescribePointStates(project);
        const std::string bytesBefore = BytesWithLastId(project, lastId);
        // The action runs here, while the text of the trace is put together. All that is compared
        // below depends on this line standing between before and after.
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << user.Act());
        project.ComputeApproximations();
        const std::string after = Describe(project) + DescribePointStates(project);
        Watch(project, watched);
        EXPECT_TRUE(before == after || open.agent.IsModified());

        // UndoChanges works as a switch: the first call takes the action back, the second does it
        // again, and a third, made in about one step of five, leaves it undone for the rest of the
        // sequence.
        open.agent.UndoChanges();
        EXPECT_EQ(Describe(project) + DescribePointStates(project), before);
        open.agent.UndoChanges();
        EXPECT_EQ(Describe(project) + DescribePointStates(project), after);
        const bool staysUndone = user.Below(5) == 0;
        if (staysUndone)
            open.agent.UndoChanges();

        open.agent.ClearChanges();
        // Until then, what Undo could bring back may still be linked in.
        if (staysUndone) {
            EXPECT_TRUE(BytesWithLastId(project, lastId) == bytesBefore);
        }
        // Without this the flag of an earlier step would hide an action that changes the project
        // and fails to mark it as modified.
        open.agent.ClearModified();
        // Drops what the action and its Undo had to say, so that the check below sees only
        // messages from storing and reading.
        messages.TakeIds();
        const auto reopened = ReadProject(StoreToBytes(project));
        EXPECT_THAT(messages.TakeIds(), testing::IsEmpty()) << testing::PrintToString(messages.texts);
        ASSERT_EQ(Describe(*reopened) + DescribePointStates(*reopened), staysUndone ? before : after);
        ExpectEveryFeatureOnSomePhoto(project);
        ExpectNothingStale(project, *reopened);
        Watch(*reopened, watched);
    }
    // Closing must not depend on an empty undo list.
    user.Act();
}

class RandomEdits : public testing::TestWithParam<unsigned> {};

TEST_P(RandomEdits, AreUndoneRedoneAndReopenedWholeAndLeaveNothingBehind)
{
    std::vector<std::weak_ptr<const void>> watched;
    RunSequence(GetParam(), watched);
    // RunSequence has returned, so its project, the reopened ones and their undo lists are gone. A
    // pointer that has not expired means that something still holds the object, such as two
    // objects that hold each other.
    EXPECT_TRUE(std::ranges::all_of(watched, &std::weak_ptr<const void>::expired));
}

// The end of the range is left out: the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Range(1U, 13U));

} // namespace
} // namespace quintor
