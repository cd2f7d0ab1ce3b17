/*
 * Holds the parts of one job and keeps them consistent when one is exchanged. Parts that come in
 * later are given the current change agent, as SetChangeAgent gives it to those already there.
 * Changes of the camera list are made on a copy and go through SetCameras, which records them for
 * Undo. Adopting a transform settles use counts and types before dependents are notified, and
 * SetProcessed passes the result on to points and stations.
 */
#include "model/project/project.h"

#include "core/undo/change_agent.h"
#include "model/cameras/camera.h"
#include "model/layout/camera_layout.h"
#include "model/transforms/affine.h"
#include "model/transforms/affine_3_point.h"

#include <algorithm>

namespace quintor {

namespace {

// Compares addresses, so two cameras of equal content are different. The iterator belongs to the
// list passed in and ends with the next change of it.
auto FindCamera(std::vector<std::shared_ptr<Camera>>& cameras, const Camera& camera)
{
    return std::ranges::find(cameras, &camera, [](const auto& own) { return own.get(); });
}

} // namespace

Project::Project() : cameraLayout(std::make_shared<CameraLayout>()) {}

void Project::SetUnits(const Units& newUnits)
{
    units = newUnits;
    NotifyDependents();
}

void Project::SetCameraLayout(std::shared_ptr<CameraLayout> layout)
{
    QUINTOR_CHECK(layout);
    cameraLayout = std::move(layout);
    cameraLayout->SetChangeAgent(changeAgent);
}

void Project::SetChangeAgent(ChangeAgent* agent)
{
    changeAgent = agent;
    cameraLayout->SetChangeAgent(agent);
    photoCollection.SetChangeAgent(agent);
    featureCollection.SetChangeAgent(agent);
    objectPoints->SetChangeAgent(agent);
    for (const auto& camera : projCameras)
        camera->SetChangeAgent(agent);
    for (const auto& point : *objectPoints)
        point->SetChangeAgent(agent);
    if (affine3PointTransform)
        affine3PointTransform->SetChangeAgent(agent);
    if (affineAxesTransform)
        affineAxesTransform->SetChangeAgent(agent);
}

std::shared_ptr<ObjectPoint> Project::NewObjectPoint(double stdDev)
{
    Point3DRandom position;
    for (RandomVariable& coordinate : position)
        coordinate.SetStdDev(stdDev);

    // The variances stay when the rays supply the values. A point that is not yet there has no state to save.
    auto point = std::make_shared<ObjectPoint>(objectPoints, NextPointId(), nullptr);
    point->SetApproximation(position);
    point->ClearApproximation();
    // The agent comes after the initial values, so that setting them is not recorded and only the
    // addition is. An undone addition does not give its id back: after 8 the next point gets 9.
    point->SetChangeAgent(changeAgent);
    objectPoints->Append(point);
    return point;
}

std::shared_ptr<ObjectPoint> Project::FindObjectPointById(int id) const
{
    if (id < 1)
        return nullptr;
    const auto found = std::ranges::find(*objectPoints, id, &ObjectPoint::GetId);
    return found == objectPoints->end() ? nullptr : *found;
}

std::vector<std::string> Project::GetCameraNames() const
{
    std::vector<std::string> names(projCameras.size());
    std::ranges::transform(projCameras, names.begin(), &Camera::GetName);
    return names;
}

bool Project::AddCamera(const std::shared_ptr<Camera>& camera)
{
    if (!camera || FindCamera(projCameras, *camera) != projCameras.end())
        return false;
    camera->SetChangeAgent(changeAgent);
    // Changed in place, the list would equal the argument of SetCameras, which would then return
    // without a record for Undo.
    auto cameras = projCameras;
    cameras.push_back(camera);
    SetCameras(std::move(cameras));
    return true;
}

bool Project::RemoveCamera(const Camera& camera)
{
    const auto place = FindCamera(projCameras, camera);
    if (place == projCameras.end() || *place == GetDefaultCamera() || !GetStationsUsingCamera(camera).empty())
        return false;
    auto cameras = projCameras;
    cameras.erase(cameras.begin() + (place - projCameras.begin()));
    SetCameras(std::move(cameras));
    return true;
}

void Project::SetCameras(std::vector<std::shared_ptr<Camera>> cameras)
{
    if (cameras == projCameras)
        return;
    // Recorded before the assignment, while GetCameras still gives the former list. The restoring
    // function comes back through SetCameras and so makes a record in its turn.
    if (changeAgent)
        RecordValueChange(
            changeAgent, SharedFrom(*this), [](const Project& project) { return project.GetCameras(); },
            [](Project& project, const std::vector<std::shared_ptr<Camera>>& saved) { project.SetCameras(saved); });
    projCameras = std::move(cameras);
}

std::shared_ptr<Camera> Project::GetDefaultCamera() const
{
    return cameraLayout->GetCamera();
}

bool Project::SetDefaultCamera(const std::shared_ptr<Camera>& camera)
{
    // Set whatever AddCamera answers: with null the default is cleared, and with a camera already
    // listed it changes, though the answer is false both times.
    cameraLayout->SetCamera(camera);
    return AddCamera(camera);
}

std::vector<std::shared_ptr<CameraStation>> Project::GetStationsUsingCamera(const Camera& camera) const
{
    auto stations = cameraLayout->GetStations().Elements();
    std::erase_if(stations, [&](const auto& station) { return station->GetCamera().get() != &camera; });
    return stations;
}

bool Project::ReplaceProjectCamera(const Camera& original, std::shared_ptr<Camera> replacement)
{
    QUINTOR_CHECK(replacement);
    const auto place = FindCamera(projCameras, original);
    if (place == projCameras.end())
        return false;
    if (replacement.get() == &original)
        return true;

    // Keeps the original alive, and with it the reference passed in, once the list, stations and
    // photographs have let go of it. The iterator is of no use after SetCameras.
    const std::shared_ptr<Camera> former = *place;
    // A camera of the project keeps the place it has, so that the list names each camera once.
    auto cameras = projCameras;
    // From the list A, B, C, replacing B by a new D gives A, D, C; replacing B by C gives A, C.
    const auto formerPlace = cameras.begin() + (place - projCameras.begin());
    if (FindCamera(cameras, *replacement) == cameras.end())
        *formerPlace = replacement;
    else
        cameras.erase(formerPlace);
    SetCameras(std::move(cameras));
    replacement->SetChangeAgent(changeAgent);
    for (const auto& station : GetStationsUsingCamera(*former))
        station->SetCamera(replacement);
    for (const auto& photograph : former->GetUsers())
        photograph->SetCamera(replacement, true);
    if (GetDefaultCamera() == former)
        cameraLayout->SetCamera(std::move(replacement));
    return true;
}

void Project::UseSingleCamera(std::shared_ptr<Camera> camera)
{
    QUINTOR_CHECK(camera);
    for (const auto& photograph : photoCollection)
        photograph->SetCamera(camera, false);
    for (const auto& station : cameraLayout->GetStations())
        station->SetCamera(camera);
    camera->SetChangeAgent(changeAgent);
    SetCameras({camera});
    // Last, because the pointer is moved away; the steps above still need it.
    cameraLayout->SetCamera(std::move(camera));
}

void Project::AdoptTransform(std::shared_ptr<Affine> transform)
{
    // The old transform must give up its use counts before the setter releases it. The new one
    // must not be null.
    PrepareHandOver(affineAxesTransform.get(), *transform, affine3PointTransform.get());
    SetAxesTransform(std::move(transform));
}

void Project::AdoptTransform(std::shared_ptr<Affine3Point> transform)
{
    PrepareHandOver(affine3PointTransform.get(), *transform, affineAxesTransform.get());
    SetThreePointTransform(std::move(transform));
}

void Project::PrepareHandOver(const BasicAffine* leaving, const BasicAffine& arriving, BasicAffine* other)
{
    if (changeAgent) {
        changeAgent->ClearChanges();
        changeAgent->SetModified();
    }
    if (leaving)
        leaving->UpdateUseCounts(false);
    arriving.UpdateUseCounts(true);
    // GetActiveTransform asks the axes transform first. Left with its old type, that one would go
    // on deciding after a three-point transform is adopted.
    if (other)
        other->SetType(arriving.GetType());
}

void Project::SetAxesTransform(std::shared_ptr<Affine> transform)
{
    affineAxesTransform = std::move(transform);
    if (affineAxesTransform)
        affineAxesTransform->SetChangeAgent(changeAgent);
    NotifyDependents();
}

void Project::SetThreePointTransform(std::shared_ptr<Affine3Point> transform)
{
    affine3PointTransform = std::move(transform);
    if (affine3PointTransform)
        affine3PointTransform->SetChangeAgent(changeAgent);
    NotifyDependents();
}

// A type that names a missing transform gives none, so that dependents may ask while the two are being exchanged.
std::shared_ptr<BasicAffine> Project::GetActiveTransform() const
{
    TransformType type = TransformType::None;
    // Its mere presence decides: an axes transform of type None gives null even beside a
    // three-point transform with a type of its own.
    if (affineAxesTransform)
        type = affineAxesTransform->GetType();
    else if (affine3PointTransform)
        type = affine3PointTransform->GetType();

    if (type == TransformType::None)
        return nullptr;
    if (type == TransformType::ThreePoint)
        return affine3PointTransform;
    return affineAxesTransform;
}

// The marks follow the statuses as they stand at this call, so classification comes first. A
// station goes by its photograph's status, and one without a photograph is left unprocessed.
void Project::SetProcessed(bool value)
{
    processed = value;
    for (const auto& point : *objectPoints)
        point->SetProcessed(processed && point->GetStatus() == AuditStatus::Good);
    for (const auto& station : cameraLayout->GetStations()) {
        const auto photograph = station->GetPhotograph();
        station->SetProcessed(processed && photograph && photograph->GetStatus() == AuditStatus::Good);
    }
}

} // namespace quintor
