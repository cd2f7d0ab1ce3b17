// Undo of an edit gives back the project as it was: the positions and standing of its points, and the order of its
// collections, down to the bytes of its file.

#include "core/archive/archive.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/layout/restriction_plane.h"
#include "model/layout/shape_geometry.h"
#include "model/open_project.h"
#include "support/scripted_sinks.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace quintor {
namespace {

/// The church front, processed: the ten corners of the house, each marked on three of six photographs taken on 35 mm
/// film with fiducials, and placed where the adjustment put them.
class UndoOfEdits : public testing::Test, protected OpenProject {
protected:
    UndoOfEdits()
        : OpenProject({.object = SceneObject::House,
                       .marksPerPoint = 3,
                       .noise = 0.5,
                       .camera = {.fiducials = true},
                       .processed = true})
    {}

    // The name goes into the trace of a failure. The action is run later than the list is built,
    // so it must not hold references to locals of the function that built it.
    struct Edit {
        const char* name;
        std::function<void()> act;
    };

    // The first mark at the time of the call, so the answer changes once that mark is deleted. The
    // point must exist and have a mark, as neither is tested.
    MarkedPoint& MarkOf(int id) const { return *Point(id)->GetMarkedPoints().front(); }
    Photograph& PhotoOf(int id) const { return *MarkOf(id).GetPhotograph(); }

    /// Not marked on the photograph that shows the other.
    std::pair<std::shared_ptr<ObjectPoint>, std::shared_ptr<ObjectPoint>> PointsOnNoCommonPhotograph() const
    {
        // Takes the first such pair in the order of the collection. With three marks on six
        // photographs, two points share none only if they split the photographs between them, such
        // as 1, 2, 3 and 4, 5, 6.
        for (const auto& a : project->GetObjectPointCollection())
            for (const auto& b : project->GetObjectPointCollection())
                if (a != b && !project->GetPhotoCollection().FindPhotographShowingBoth(*a, *b))
                    return {a, b};
        // Thrown rather than answering null, so that a changed scene shows as such and not as a
        // crash in an edit.
        throw std::logic_error("every pair of corners shares a photograph");
    }

    Photograph& PhotoWithout(const ObjectPoint& point) const
    {
        // The first in the order of the collection. A corner marked on three of six photographs
        // leaves three to choose from.
        for (const auto& photo : project->GetPhotoCollection())
            if (!point.GetMarkedPointOnPhoto(*photo))
                return *photo;
        throw std::logic_error("the point is marked everywhere");
    }

    /// In steps of a pixel, as a drag in the marking window does it.
    static void Drag(PhotoPoint& point, Point2DDouble by)
    {
        // Twenty equal steps, each from where the last one ended: a drag by 20 px goes on by 1 px
        // at a time. Undo has to lead back to the start of the drag, not to its last step.
        for (int step = 1; step <= 20; ++step)
            point.SetImagePosition(point.GetImagePosition() + Point2DRandom(by / 20.0));
    }

    /// The counts of the export dialogs.
    std::pair<int, int> Counts() const
    {
        const LocatableCounts counts = project->CountFixedAndLocatablePoints();
        return {counts.fixed, counts.locatable};
    }

    /// A copy under another name and focal length, in millimetres.
    static std::shared_ptr<Camera> CameraLike(const Camera& model, const char* name, double focalLength)
    {
        auto camera = std::make_shared<Camera>();
        // The copy comes first, since it brings the name and focal length of the model, which the
        // next lines replace.
        camera->CopyCamera(model);
        camera->SetName(name);
        camera->SetFocalLength(RandomVariable(focalLength), CameraUnit::Millimetres);
        return camera;
    }

    /// To the photograph and to its station, as the manual orientation does.
    static void GiveCamera(Photograph& photo, const std::shared_ptr<Camera>& camera)
    {
        photo.SetCamera(camera);
        if (const auto& station = photo.GetCameraStation())
            station->SetCamera(camera);
    }

    /// Of marks, points, fiducial marks, stations and the camera's values.
    std::vector<Edit> PointEdits()
    {
        // The actions look up their points and photographs only when they run. They may follow
        // each other on one project because both tests leave an edit undone before the next
        // begins.
        return {
            {"move a mark 20 px",
             [this] {
                 Drag(MarkOf(4), {20.0, 0.0});
             }},
            {"delete a mark", [this] { Delete(MarkOf(2)); }},
            {"mark a corner on another photograph",
             [this] {
                 // Gives the corner a fourth mark, on a photograph that did not show it.
                 manager.AddMark(PhotoWithout(*Point(5)), {1200.0, 800.0}, Point(5));
             }},
            {"merge two corners",
             [this] {
                 // Corners that share a photograph would not do, because the merged point would
                 // then have two marks on it.
                 const auto [a, b] = PointsOnNoCommonPhotograph();
                 ASSERT_TRUE(manager.ReferencePoints(*a, *b));
             }},
            {"unreference a mark", [this] { manager.UnreferenceMark(MarkOf(7)); }},
            {"make a control point and a plain one again",
             [this] {
                 // The point ends as plain as it began, yet the test demands that its state has
                 // changed, and Undo has to restore more than the control flag.
                 Point(3)->SetControl(true, std::make_shared<GeomPoint>(Point3DDouble(1.0, 2.0, 3.0), "C"));
                 Point(3)->SetControl(false, nullptr);
             }},
            {"move a fiducial mark",
             [this] {
                 Drag(*PhotoOf(6).GetFiducialMarks()[1], {0.0, 20.0});
             }},
            {"delete a fiducial mark", [this] { PhotoOf(6).RemovePhotoPoint(*PhotoOf(6).GetFiducialMarks()[2]); }},
            {"move a station",
             [this] {
                 CameraStation& station = *PhotoOf(8).GetCameraStation();
                 station.SetPosition(station.GetPosition() + Point3DRandom(Point3DDouble(0.1, 0.0, 0.0)), false);
                 station.SetTwist(3.0);
             }},
            {"take a photograph's station away",
             [this] {
                 // The pointer is fetched before the links are cut at both ends. The station
                 // itself stays in the layout, without a photograph.
                 const auto station = PhotoOf(9).GetCameraStation();
                 station->SetPhotograph(nullptr);
                 PhotoOf(9).SetCameraStation(nullptr);
             }},
            {"change the camera",
             [this] {
                 Camera edited;
                 edited.CopyCamera(*project->GetDefaultCamera());
                 edited.SetFocalLength(RandomVariable(36.0), CameraUnit::Millimetres);
                 // The whole edit reaches the project as one CopyCamera into the camera object
                 // that the photographs already use.
                 project->GetDefaultCamera()->CopyCamera(edited);
             }},
        };
    }

    /// Gives the last three photographs and their stations a second camera first.
    std::vector<Edit> CameraEdits()
    {
        const auto first = project->GetDefaultCamera();
        const auto second = CameraLike(*first, "second", 40.0);
        project->AddCamera(second);
        // Photographs 0 to 2 keep the first camera, so the edits below find both in use.
        for (const int index : {3, 4, 5})
            GiveCamera(Photo(index), second);
        // Giving out the second camera is part of the scene, not of an edit, and must not be taken
        // back by the first Undo.
        agent.ClearChanges();

        // The actions copy the pointers first and second, so both cameras live on after this
        // function returns and even after an edit has dropped one of them from the project.
        return {
            {"load a camera file, as Load Camera and the Project Information do",
             [=, this] {
                 first->CopyCamera(*CameraLike(*first, "loaded", 28.0));
                 project->UseSingleCamera(first);
             }},
            {"use the second camera alone", [=, this] { project->UseSingleCamera(second); }},
            {"replace the second camera by a new one",
             [=, this] { ASSERT_TRUE(project->ReplaceProjectCamera(*second, CameraLike(*second, "new", 45.0))); }},
            {"replace the default camera by the second",
             [=, this] { ASSERT_TRUE(project->ReplaceProjectCamera(*first, second)); }},
            {"give a photograph the other camera", [=, this] { GiveCamera(Photo(0), second); }},
            {"add a camera and make it the default",
             [=, this] {
                 // Not passed to AddCamera: the new camera comes into the project as its default,
                 // and the next line fetches it from there.
                 project->SetDefaultCamera(CameraLike(*first, "third", 50.0));
                 GiveCamera(Photo(1), project->GetDefaultCamera());
             }},
        };
    }

    /// Each edit changes the points, and Undo gives back every byte of the file and the state of every point; so does
    /// Undo after Redo.
    void ExpectEachUndoneWhole(const std::vector<Edit>& edits)
    {
        // As the windows have shown them.
        project->ComputeApproximations();
        // Taken once for the whole list: an edit that is not fully undone also shows in the ones
        // that follow.
        const std::string states = DescribePointStates(*project);
        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.name);
            // Undo does not take back the ids that it gave: they are never given twice.
            const int lastId = project->NextPointId();
            // Describing a station completes its look-at form, which the file keeps.
            const std::string whole = Describe(*project);
            const std::string bytes = StoreToBytes(*project);
            // Sets the last id back on each call, as an edit that made points would otherwise
            // change the bytes although Undo did its work.
            const auto expectAsBefore = [&] {
                project->SetLastPointId(lastId);
                EXPECT_EQ(Describe(*project), whole);
                EXPECT_EQ(DescribePointStates(*project), states);
                EXPECT_TRUE(StoreToBytes(*project) == bytes);
            };
            // From here the list of changes holds this edit alone, so one UndoChanges takes back
            // all of it, however many calls it made.
            agent.ClearChanges();
            edit.act();
            // The windows ask for the points at once, and that intersects the rays anew.
            project->ComputeApproximations();
            // An edit that left the points alone would pass every comparison below without proving
            // anything, so it fails here.
            ASSERT_NE(DescribePointStates(*project), states);

            // The points are compared without computing them anew, so Undo itself has to bring
            // their positions and standing back.
            agent.UndoChanges();
            expectAsBefore();

            // Does the edit again, computes the points as the windows would, and undoes it once
            // more: what that computing stored must not survive the second Undo either.
            agent.UndoChanges();
            project->ComputeApproximations();
            agent.UndoChanges();
            expectAsBefore();
            EXPECT_THAT(messages.TakeIds(), testing::IsEmpty());
        }
    }

    // A member of the fixture, so it is made after the OpenProject base and destroyed before it.
    ScriptedMessages messages;
};

TEST_F(UndoOfEdits, GiveBackEveryPointOfAProcessedProjectAsItWas)
{
    // All ten corners count as fixed and none as merely locatable, and the same must hold once
    // every edit has been undone.
    ASSERT_EQ(Counts(), std::pair(10, 0));
    ExpectEachUndoneWhole(PointEdits());
    EXPECT_EQ(Counts(), std::pair(10, 0));
}

TEST_F(UndoOfEdits, GiveBackTheCamerasOfAProjectThatHasTwo)
{
    ExpectEachUndoneWhole(CameraEdits());
}

/// Everything in the project that can be watched, by the name that it had when first watched.
class Listener {
public:
    // Meant to be called again whenever objects may have been added. One that is known already
    // keeps its first name, so a set of names can be compared with an earlier one.
    void Watch(const Project& project)
    {
        Watch(project, "project");
        Watch(project.GetPhotoCollection(), "photographs");
        for (const auto& photo : project.GetPhotoCollection()) {
            const std::string number = std::to_string(photo->GetNumber());
            Watch(*photo, "photograph " + number);
            Watch(photo->GetMarkedPoints(), "marks on " + number);
            for (const auto& mark : photo->GetMarkedPoints())
                Watch(*mark, fmt::format("mark of {} on {}", mark->GetObjectPoint()->GetId(), number));
            Watch(photo->GetFiducialMarks(), "fiducial marks on " + number);
            for (const auto& mark : photo->GetFiducialMarks())
                Watch(*mark,
                      fmt::format("fiducial mark {} on {}", photo->GetFiducialMarks().IndexOf(mark.get()), number));
        }
        Watch(project.GetObjectPointCollection(), "points");
        for (const auto& point : project.GetObjectPointCollection())
            Watch(*point, "point " + std::to_string(point->GetId()));
        Watch(project.GetFeatureCollection(), "features");
        for (const auto& camera : project.GetCameras())
            Watch(*camera, "camera " + camera->GetName());
        const CameraLayout& layout = *project.GetCameraLayout();
        Watch(layout, "layout");
        Watch(layout.GetStations(), "stations");
        // A station without a photograph is called station 0.
        for (const auto& station : layout.GetStations())
            Watch(*station,
                  "station " + std::to_string(station->GetPhotograph() ? station->GetPhotograph()->GetNumber() : 0));
    }

    /// The names of those that spoke since the last call.
    std::set<std::string> TakeSenders() { return std::exchange(senders, {}); }

private:
    void Watch(const Observable& subject, std::string name)
    {
        // The name is entered before the observer is registered, because the callback looks it up
        // with at, which throws for an unknown sender.
        names.try_emplace(&subject, std::move(name));
        observer.RegisterWith(subject);
    }

    std::map<const Observable*, std::string> names;
    std::set<std::string> senders;
    // Declared last and so destroyed first: the callback uses both members above.
    RegisteredObject observer{
        [this](Observable& sender, const RegisteredChange*) { senders.insert(names.at(&sender)); }};
};

TEST_F(UndoOfEdits, TellUndoAndRedoToEveryoneWhomTheEditTold)
{
    Listener listener;
    const auto undo = [&] {
        // Watches again before each Undo, since the edit or the last Undo may have put objects
        // into the project that have no observer yet.
        listener.Watch(*project);
        agent.UndoChanges();
        return listener.TakeSenders();
    };
    // Both lists are built before the first edit runs, and CameraEdits gives the project its
    // second camera while it builds. The point edits here therefore run with two cameras, unlike
    // in the first test.
    for (const auto& edits : {PointEdits(), CameraEdits()}) {
        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.name);
            agent.ClearChanges();
            listener.Watch(*project);
            edit.act();
            const std::set<std::string> told = listener.TakeSenders();
            // Undo may tell more than the edit did, but nobody who heard of the edit may be left
            // out, or a window would go on showing the old state.
            EXPECT_THAT(undo(), testing::IsSupersetOf(told)) << "undone";
            EXPECT_THAT(undo(), testing::IsSupersetOf(told)) << "redone";
            // The third call leaves the edit undone for the next one, and also empties the set of
            // senders.
            undo();
        }
    }
}

/// The order of one collection, by address.
using Order = std::function<std::vector<const void*>()>;

template <class T>
Order OrderOf(const ChangableCollection<T>& collection)
{
    // Holds a reference and reads the collection anew on each call, so the collection has to
    // outlive the function. Addresses are compared because the same object must come back, not an
    // equal copy.
    return [&collection] {
        std::vector<const void*> order;
        for (const auto& element : collection)
            order.push_back(element.get());
        return order;
    };
}

TEST_F(UndoOfEdits, PutWhatWasRemovedBackInItsPlace)
{
    CameraLayout& layout = *project->GetCameraLayout();
    // Three planes, so that the one removed below, at index 1, has a neighbour on either side and
    // its place can be told from the end.
    for (const double height : {-1.0, 0.0, 1.0})
        layout.AddRestrictionPlane(std::make_shared<RestrictionPlane>(
            Point3DDouble(0.0, 0.0, height), Point3DDouble(0.0, 0.0, 1.0), &agent, project->GetCameraLayout()));
    // Ten corners with three marks each make 30 marks on six photographs, so the fullest has at
    // least five, enough for the indices up to 3 used below.
    Photograph& photo = **std::ranges::max_element(project->GetPhotoCollection(), {},
                                                   [](const auto& shown) { return shown->GetMarkedPoints().Count(); });
    const FeatureCollection& features = project->GetFeatureCollection();
    // Picks by number of points and by place among its like: 2 and 3 mean the fourth feature with
    // two points. With too few of them, at throws.
    const auto featureOf = [&](int points, int index) {
        std::vector<std::shared_ptr<Feature>> found;
        for (const auto& feature : features)
            if (feature->GetNumElements() == points)
                found.push_back(feature);
        return std::vector{found.at(index)};
    };

    struct Removal {
        const char* what;
        Order order;
        std::function<void()> remove;
    };
    const std::vector<Removal> removals{
        {"a mark", OrderOf(photo.GetMarkedPoints()), [&] { Delete(*photo.GetMarkedPoints()[1]); }},
        {"three marks", OrderOf(photo.GetMarkedPoints()),
         [&] {
             // A copy of the list, so the indices mean the marks as they first stood. In the
             // shrinking collection, index 2 would be the fourth mark once the first had gone.
             const auto marks = photo.GetMarkedPoints().Elements();
             for (const int index : {0, 2, 3})
                 Delete(*marks.at(index));
         }},
        {"a fiducial mark", OrderOf(photo.GetFiducialMarks()),
         [&] { photo.RemovePhotoPoint(*photo.GetFiducialMarks()[1]); }},
        {"a line", OrderOf(features), [&] { manager.RemoveFeatures(featureOf(2, 3)); }},
        {"a surface", OrderOf(features), [&] { manager.RemoveFeatures(featureOf(3, 2)); }},
        {"a point merged into another", OrderOf(project->GetObjectPointCollection()),
         [&] {
             const auto [a, b] = PointsOnNoCommonPhotograph();
             ASSERT_TRUE(manager.ReferencePoints(*a, *b));
         }},
        {"a station", OrderOf(layout.GetStations()),
         [&] {
             const auto station = layout.GetStations()[2];
             // Fetched before the station lets go of its photograph, since the next line but one
             // needs it to cut the link from the other side.
             const auto itsPhoto = station->GetPhotograph();
             station->SetPhotograph(nullptr);
             itsPhoto->SetCameraStation(nullptr);
             layout.RemoveStation(*station);
         }},
        {"a restriction plane", OrderOf(layout.GetRestrictions()),
         [&] { layout.RemoveRestriction(*layout.GetRestrictions()[1]); }},
    };

    for (const Removal& removal : removals) {
        SCOPED_TRACE(removal.what);
        const auto before = removal.order();
        agent.ClearChanges();
        removal.remove();
        const auto after = removal.order();
        // Makes sure that something was really taken out; otherwise equal orders would say nothing
        // about Undo.
        ASSERT_LT(after.size(), before.size());

        agent.UndoChanges();
        EXPECT_EQ(removal.order(), before);
        agent.UndoChanges();
        EXPECT_EQ(removal.order(), after);
        // The last call leaves everything in place, so the next removal finds the full collections
        // with the indices it counts on.
        agent.UndoChanges();
        EXPECT_EQ(removal.order(), before);
    }
}

} // namespace
} // namespace quintor
