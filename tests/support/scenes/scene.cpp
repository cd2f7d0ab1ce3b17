/*
 * Turns the plain values of a Scene into a live Project, and reads positions back out of one.
 * BuildProject sets the object's shape and the default camera first, then adds photographs, points
 * and marks, and last the control values, lines and surfaces. Scene indices are used directly on
 * the project's collections, so adding things in scene order is what lets a mark find its
 * photograph and point. The position functions walk the same collections, so their entries line up
 * with those indices.
 */
#include "support/scenes/scene.h"

#include "model/cameras/camera_station.h"
#include "model/cameras/camera_types.h"
#include "model/layout/camera_layout.h"
#include "model/layout/world_object.h"
#include "model/project/point_manager.h"
#include "model/project/project.h"
#include "numerics/vector.h"

#include <string>

namespace quintor {
namespace {

std::shared_ptr<Camera> MakeCamera(const SceneCamera& values)
{
    constexpr CameraUnit millimetres = CameraUnit::Millimetres;
    auto camera = MakeBuiltInCamera(values.fiducials ? CameraType::FrameEdgeFiducials35mm : CameraType::Digital);
    camera->SetName("Scene camera");
    camera->SetFocalLength(RandomVariable(values.focalLength), millimetres);
    camera->SetPrincipalPoint(Point2DRandom(values.principalPoint), millimetres);
    camera->SetFormatSize(Point2DRandom(values.formatSize), millimetres);
    // The vector counts its elements from 1 and the array from 0: distortion[0], K1, goes to
    // element 1 and distortion[3], P2, to element 4.
    VectorRandom distortion(4);
    for (int i = 0; i < 4; ++i)
        distortion.element(i + 1) = values.distortion[i];
    camera->SetLensDistortion(distortion, millimetres);
    return camera;
}

// Needs the default camera to be set already. Every photograph and its station share that one
// camera object.
void AddPhoto(Project& project, const ScenePhoto& values)
{
    const auto camera = project.GetDefaultCamera();
    const auto photo = std::make_shared<Photograph>(values.file);
    photo->SetImageSize(values.width, values.height);
    photo->SetMarkStdDev(1.0);
    photo->SetCamera(camera);
    project.GetPhotoCollection().AddPhotograph(photo);
    // Marks and fiducials are paired by index alone, so their order matters. A photograph without
    // fiducial marks skips the loop.
    for (std::size_t i = 0; i < values.fiducialMarks.size(); ++i)
        photo->AddFiducialMark(values.fiducialMarks[i], camera->GetFiducials().at(i));

    const auto station = project.GetCameraLayout()->AddNewStation(camera);
    station->SetPosition(Point3DRandom(values.station.position), true);
    station->SetAngles(Point3DRandom(values.station.angles));
    // Photograph and station are linked both ways. StationPositions reaches the station through
    // the photograph.
    station->SetPhotograph(photo);
    photo->SetCameraStation(station);
}

} // namespace

std::shared_ptr<Project> BuildProject(const Scene& scene)
{
    auto project = std::make_shared<Project>();
    const auto box = std::make_shared<EditWorldObject>("box.plg", nullptr, Point3DDouble(), UnitCube());
    box->GetShape()->Scale(scene.size);
    project->GetCameraLayout()->SetWorldObject(box);
    project->SetDefaultCamera(MakeCamera(scene.camera));
    for (const ScenePhoto& photo : scene.photos)
        AddPhoto(*project, photo);

    const PointManager manager(project);
    // Held by reference, so the points created just below are found in it by index.
    const ObjectPointCollection& points = project->GetObjectPointCollection();
    for (int i = 0; i < scene.pointCount; ++i)
        manager.NewObjectPoint();
    for (const SceneMark& mark : scene.marks)
        manager.AddMark(*project->GetPhotoCollection()[mark.photo], mark.position, points[mark.point]);
    // Control names count from 1: point 0 becomes C1, point 4 becomes C5.
    for (const auto& [point, position] : scene.controlPoints)
        points[point]->SetControl(true, std::make_shared<GeomPoint>(position, "C" + std::to_string(point + 1)));

    for (const auto& [from, to] : scene.lines)
        project->GetFeatureCollection().Append(std::make_shared<Line>(points[from], points[to]));
    for (const auto& [a, b, c] : scene.surfaces)
        project->GetFeatureCollection().Append(std::make_shared<SurfaceElement>(points[a], points[b], points[c]));
    return project;
}

std::vector<Point3DDouble> PointPositions(const Project& project)
{
    std::vector<Point3DDouble> positions;
    for (const auto& point : project.GetObjectPointCollection())
        positions.push_back(point->GetPosition().values());
    return positions;
}

// No point is skipped: the result has one entry for each point, or the call throws.
std::vector<Point3DDouble> PointApproximations(const Project& project)
{
    std::vector<Point3DDouble> positions;
    for (const auto& point : project.GetObjectPointCollection())
        positions.push_back(point->GetApproximation().value().values());
    return positions;
}

// Each photograph must have its station, as AddPhoto arranges, because the pointer is followed
// unchecked.
std::vector<Point3DDouble> StationPositions(const Project& project)
{
    std::vector<Point3DDouble> positions;
    for (const auto& photo : project.GetPhotoCollection())
        positions.push_back(photo->GetCameraStation()->GetPosition().values());
    return positions;
}

std::vector<Point3DDouble> StationPositions(const std::vector<ScenePose>& poses)
{
    std::vector<Point3DDouble> positions;
    for (const ScenePose& pose : poses)
        positions.push_back(pose.position);
    return positions;
}

} // namespace quintor
