/*
 * Turns a project into text, so that a test can compare its state before and after an edit, an
 * undo or a reload. Describe assembles one text from the describing functions for cameras,
 * stations, photos and points, which name each other by number, name or id instead of describing
 * each other in full both ways. Most lists pass through Sorted, which removes the influence of
 * collection order, while DescribePointStates keeps that order. OpenProject builds a synthetic
 * scene with its agent and manager, and adds or deletes marks through that manager.
 */
#include "model/open_project.h"

#include "model/cameras/camera.h"
#include "model/cameras/fiducial.h"
#include "model/layout/camera_layout.h"
#include "model/layout/shape_geometry.h"
#include "model/transforms/affine.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <vector>

namespace quintor {
namespace {

// Elements are pointers that must not be null. An empty description drops its element, which is
// how DescribePoint leaves points out. Equal texts are all kept, so an object listed twice shows
// up twice. The order is that of text, with "10" ahead of "2".
template <class Range, class Function>
std::string Sorted(const Range& elements, const char* separator, Function describe)
{
    std::vector<std::string> texts;
    for (const auto& element : elements)
        if (std::string text = describe(*element); !text.empty())
            texts.push_back(std::move(text));
    std::ranges::sort(texts);
    return fmt::format("{}", fmt::join(texts, separator));
}

// Each variable ends in a space, as in "0.5~0.25 ", which is why the format strings below put no
// space after these texts. The default format of a double has enough digits to read back the same
// value, so a change in the last bit shows.
template <class Range>
std::string Numbers(const Range& variables)
{
    std::string text;
    for (const RandomVariable& variable : variables)
        text += fmt::format("{}~{} ", variable.Value(), variable.Variance());
    return text;
}

// The points keep their order, because 1-2-3 and 3-2-1 are different features. A missing point
// becomes 0, as in "3-0-7".
std::string Ids(const Feature::Points& points)
{
    std::vector<int> ids(points.size());
    std::ranges::transform(points, ids.begin(), [](const auto& point) { return point ? point->GetId() : 0; });
    return fmt::format("{}", fmt::join(ids, "-"));
}

std::string NumberOf(const Photograph& photo)
{
    return std::to_string(photo.GetNumber());
}

std::string DescribeCamera(const Camera& camera)
{
    // The camera holds its lengths in metres, so asking for that unit adds no rounding from a
    // conversion.
    constexpr CameraUnit unit = CameraUnit::Metres;
    const auto describeFiducial = [](const Fiducial& fiducial) {
        return fmt::format("{} {}", fiducial.GetName(), fmt::join(fiducial.GetPosition(), " "));
    };
    // The users are the way back from a camera to its photos; DescribePhoto covers the other
    // direction.
    return fmt::format("camera {} {} {}{}({}) on {}", camera.GetName(), camera.GetFocalLength(unit).Value(),
                       Numbers(camera.GetPrincipalPoint(unit)), Numbers(camera.GetLensDistortion(unit)),
                       Sorted(camera.GetFiducials(), ", ", describeFiducial), Sorted(camera.GetUsers(), ",", NumberOf));
}

std::string DescribeStation(const CameraStation& station)
{
    // A station may lack a photo or a camera, which gives 0 or an empty name. Both are merely
    // named here, since DescribePhoto calls this function for its own station.
    const auto photo = station.GetPhotograph();
    const auto& camera = station.GetCamera();
    return fmt::format("station {}{}{} {} of {} with {}", Numbers(station.GetPosition()), Numbers(station.GetAngles()),
                       fmt::join(station.GetTarget(), " "), station.GetTwist(), photo ? photo->GetNumber() : 0,
                       camera ? camera->GetName() : "");
}

std::string DescribeFiducialMark(const FiducialPoint& mark)
{
    const auto& fiducial = mark.GetFiducial();
    if (!fiducial)
        return Numbers(mark.GetImagePosition());
    // Counts this very mark, by address, in its fiducial's list. A link that is intact both ways
    // gives 1; 0 or 2 means that the two sides disagree.
    const auto listings =
        std::ranges::count(fiducial->GetMarks(), &mark, [](const auto& listed) { return listed.get(); });
    return fmt::format("{}{} listed {}", Numbers(mark.GetImagePosition()), fiducial->GetName(), listings);
}

std::string DescribePhoto(const Photograph& photo)
{
    const auto describeMark = [](const MarkedPoint& mark) {
        // Each mark needs an object point, as there is no check for null.
        return fmt::format("{} at {}", mark.GetObjectPoint()->GetId(), Numbers(mark.GetImagePosition()));
    };
    const auto& camera = photo.GetCamera();
    return fmt::format("photo {} {} {}x{} by {} {}\n {}\n {}", photo.GetNumber(), photo.GetFileName().string(),
                       photo.GetImageSize().width, photo.GetImageSize().height, camera ? camera->GetName() : "",
                       photo.GetCameraStation() ? DescribeStation(*photo.GetCameraStation()) : "",
                       Sorted(photo.GetMarkedPoints(), "\n ", describeMark),
                       Sorted(photo.GetFiducialMarks(), "\n ", DescribeFiducialMark));
}

// A point whose last mark is deleted stays in the collection until that can no longer be undone.
std::string DescribePoint(const ObjectPoint& point)
{
    // Sorted skips the empty text.
    if (point.CountPhotos() == 0)
        return {};
    return fmt::format("point {} on {} control {} {} in transform {}", point.GetId(),
                       Sorted(point.GetPhotos(), ",", NumberOf), point.IsControlPoint(),
                       point.GetControlPoint() ? point.GetControlPoint()->GetName() : "", point.IsUsedByTransform());
}

} // namespace

std::string DescribePointStates(const Project& project)
{
    std::string text;
    // Not sorted, so a change in the order of the collection changes the text.
    for (const auto& point : project.GetObjectPointCollection())
        if (point->CountPhotos() > 0)
            text += fmt::format("{}: {}processed {} status {}\n", point->GetId(), Numbers(point->GetPosition()),
                                point->IsProcessed(), static_cast<int>(point->GetStatus()));
    return text;
}

// The manager takes the project, so it has to be declared after it. The agent is set once the
// scene is complete, so building the scene is not among the changes that a test can undo.
OpenProject::OpenProject(const SceneOptions& options) : project(MakeScene(options).project), manager(project)
{
    project->SetChangeAgent(&agent);
}

// The pixel is the same for each call, so marks made this way on one photo coincide.
std::shared_ptr<MarkedPoint> OpenProject::Mark(int photo, std::shared_ptr<ObjectPoint> point) const
{
    return manager.AddMark(Photo(photo), {100.0, 200.0}, std::move(point));
}

void OpenProject::Delete(MarkedPoint& mark) const
{
    manager.RemoveMark(mark);
}

std::string FeatureList(const Project& project)
{
    return Sorted(project.GetFeatureCollection(), " ",
                  [](const Feature& feature) { return Ids(feature.GetElements()); });
}

// Stations are listed from the layout and again within their photos. Losing one from either place
// therefore changes the text.
std::string Describe(const Project& project)
{
    const auto& transform = project.GetAxesTransform();
    const auto& defaultCamera = project.GetDefaultCamera();
    return fmt::format("default {}\n{}\n{}\n{}\n{}\nfeatures {}\ntransform {}\n",
                       defaultCamera ? defaultCamera->GetName() : "",
                       Sorted(project.GetCameras(), "\n", DescribeCamera),
                       Sorted(project.GetCameraLayout()->GetStations(), "\n", DescribeStation),
                       Sorted(project.GetPhotoCollection(), "\n", DescribePhoto),
                       Sorted(project.GetObjectPointCollection(), "\n", DescribePoint), FeatureList(project),
                       transform ? Ids(transform->GetDefinitionPoints()) : "");
}

} // namespace quintor
