/*
 * Keeps a photograph linked with its marks, camera and station, and drops the rays and the fit
 * derived from those links when they change. A change of camera or station records the old state
 * first, then relinks, then invalidates, and notifies last, so that dependents find the new state
 * complete. Marks are linked to the photograph before they enter its collections, for the same
 * reason. A removed mark is detached only when there is no change agent, because a recorded
 * removal can be undone.
 */
#include "model/photos/photograph.h"

#include "core/messages.h"
#include "core/texts/model_texts.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/cameras/fiducial.h"
#include "model/points/object_point.h"
#include "numerics/extents.h"

#include <algorithm>
#include <cmath>

namespace quintor {

/// The camera that a photograph had, with the places that the photograph and its fiducial marks had in its lists.
class CameraAssignmentChange : public ChangeOf<Photograph> {
public:
    // Construct it before anything is unlinked: the places are read from the live lists of the
    // camera and the fiducials. A place of -1 goes with a missing camera or fiducial.
    explicit CameraAssignmentChange(std::shared_ptr<Photograph> photograph)
        : ChangeOf(std::move(photograph)), savedCamera(client->camera),
          userPlace(savedCamera ? savedCamera->GetUserPlace(*client) : -1)
    {
        for (const auto& mark : client->fiducialMarks) {
            const auto& fiducial = mark->GetFiducial();
            savedLinks.push_back({mark, fiducial, fiducial ? fiducial->GetMarkPlace(*mark) : -1});
        }
    }

    void Undo() override { client->RestoreCamera(savedCamera, userPlace, savedLinks); }

private:
    // Declared before userPlace, whose initialiser reads it.
    std::shared_ptr<Camera> savedCamera;
    int userPlace;
    std::vector<Photograph::FiducialLink> savedLinks;
};

namespace {

/// Null when the camera has no such fiducial. A fiducial that was never numbered is matched by its place.
std::shared_ptr<Fiducial> FindCounterpart(const Camera& camera, std::size_t place, int number)
{
    const auto& fiducials = camera.GetFiducials();
    // Among fiducials numbered 4, 7 and 9, number 7 turns the place into 1. Number 5 is not found
    // and gives 3, the size of the list, hence null. A number of 0 leaves the caller's place in
    // force.
    if (number > 0)
        place = std::ranges::find(fiducials, number, &Fiducial::GetNumber) - fiducials.begin();
    return place < fiducials.size() ? fiducials[place] : nullptr;
}

} // namespace

Photograph::Photograph(std::filesystem::path fileName)
    : fileName(std::move(fileName)), fiducialMarksObserver([this] { InvalidateInteriorOrientation(); })
{
    // Undo in the collection brings back or takes out the mark, and this hook mends the mark's own
    // link: undoing a removal gives it this photograph again, undoing an addition clears it.
    markedPoints.SetUndoHook([this](const std::shared_ptr<MarkedPoint>& mark, CollectionEdit undone) {
        mark->SetPhotograph(undone == CollectionEdit::Removed ? SharedFrom(*this) : nullptr);
    });
    // As the first dependent, it has dropped the old fit before any window asks for a point.
    fiducialMarksObserver.RegisterWith(fiducialMarks);
}

void Photograph::SetImageSize(int width, int height)
{
    if (width == imageW && height == imageH)
        return;
    imageW = width;
    imageH = height;
    InvalidateInteriorOrientation();
}

void Photograph::SetStatus(AuditStatus newStatus)
{
    if (std::exchange(status, newStatus) == newStatus)
        return;
    for (const auto& mark : markedPoints)
        if (const auto& point = mark->GetObjectPoint())
            point->ForgetQuality();
}

Point2DRandom Photograph::NewMarkPosition(const Point2DDouble& pixel) const
{
    Point2DRandom position(pixel);
    for (RandomVariable& coordinate : position)
        coordinate.SetStdDev(markStdDev);
    return position;
}

void Photograph::SetCamera(std::shared_ptr<Camera> newCamera, bool matchByNumber)
{
    if (newCamera == camera)
        return;
    // Recorded before RemoveUser and the relinking below, which alter the places it has to save.
    RecordCameraChange();
    if (camera) {
        camera->RemoveUser(*this);
        // Searches the old camera's list, so it must run before the member is overwritten. When
        // there was no old camera, the marks keep the links they have.
        MoveFiducialMarksTo(newCamera.get(), matchByNumber);
    }
    camera = std::move(newCamera);
    if (camera)
        camera->AddUser(SharedFrom(*this));

    // Every ray of the photograph turns with the interior orientation, fiducials or not.
    InvalidateInteriorOrientation();
    NotifyDependents();
}

void Photograph::RecordCameraChange()
{
    if (changeAgent)
        RecordChange<CameraAssignmentChange>(changeAgent, SharedFrom(*this));
}

void Photograph::RestoreCamera(const std::shared_ptr<Camera>& savedCamera, int userPlace,
                               const std::vector<FiducialLink>& links)
{
    // The assignment about to be replaced is recorded in its turn, while its places can still be
    // read.
    RecordCameraChange();
    if (camera)
        camera->RemoveUser(*this);
    camera = savedCamera;
    if (camera)
        camera->AddUser(SharedFrom(*this), userPlace);
    for (const FiducialLink& link : links)
        link.mark->Relink(link.fiducial, link.place);
    InvalidateInteriorOrientation();
    NotifyDependents();
}

void Photograph::MoveFiducialMarksTo(const Camera* newCamera, bool matchByNumber)
{
    const auto& oldFiducials = camera->GetFiducials();
    for (const auto& mark : fiducialMarks) {
        const auto& fiducial = mark->GetFiducial();
        if (!fiducial)
            continue;
        const std::size_t place = std::ranges::find(oldFiducials, fiducial) - oldFiducials.begin();
        // The mark's fiducial is not in the old camera's list, so there is no place to carry over.
        // The user is warned and the mark keeps its link.
        if (place == oldFiducials.size())
            WarningBox(texts::badFiducialOnPhotograph);
        else
            mark->Relink(newCamera ? FindCounterpart(*newCamera, place, matchByNumber ? fiducial->GetNumber() : 0)
                                   : nullptr);
    }
}

bool Photograph::UsesFiducials() const
{
    return camera && camera->HasFiducials();
}

void Photograph::SetCameraStation(std::shared_ptr<CameraStation> station, bool dropRays)
{
    RecordValueChange<Repeats::Kept>(
        changeAgent, SharedFrom(*this), [](const Photograph& photograph) { return photograph.GetCameraStation(); },
        [](Photograph& photograph, const std::shared_ptr<CameraStation>& saved) {
            // Undo drops the rays even if the change it reverts was made with dropRays false.
            photograph.SetCameraStation(saved, true);
        });
    cameraStation = std::move(station);
    if (dropRays)
        InvalidateRays();
    NotifyDependents();
}

void Photograph::AddMarkedPoint(const std::shared_ptr<MarkedPoint>& mark)
{
    // The mark gets its agent and photograph before it is appended, so whoever hears of the
    // addition finds it linked.
    mark->SetChangeAgent(changeAgent);
    mark->SetPhotograph(SharedFrom(*this));
    markedPoints.Append(mark);
}

void Photograph::RemoveMarkedPoint(MarkedPoint& mark)
{
    // A mark of another photograph is left alone; clearing its link would cut it off from its
    // owner.
    if (mark.GetPhotograph().get() != this)
        return;
    mark.SetPhotograph(nullptr);
    const auto removed = markedPoints.RemoveObject(&mark);
    // With an agent the removal may be undone, so the mark must keep its other links. Without one
    // it is detached here.
    if (removed && !changeAgent)
        removed->Detach();
}

void Photograph::RemovePhotoPoint(PhotoPoint& point)
{
    // A point that is neither kind of mark is ignored.
    if (auto* mark = dynamic_cast<MarkedPoint*>(&point))
        RemoveMarkedPoint(*mark);
    else if (const auto* fiducialMark = dynamic_cast<const FiducialPoint*>(&point))
        RemoveFiducialMark(*fiducialMark);
}

void Photograph::ReplaceObjectPoint(const ObjectPoint& oldPoint, const std::shared_ptr<ObjectPoint>& newPoint) const
{
    for (const auto& mark : oldPoint.GetMarkedPoints())
        if (mark->GetPhotograph().get() == this)
            mark->SetObjectPoint(newPoint);
}

bool Photograph::HasFiducialMark(const Fiducial& fiducial) const
{
    return std::ranges::any_of(fiducialMarks, [&](const auto& mark) { return mark->GetFiducial().get() == &fiducial; });
}

std::shared_ptr<FiducialPoint> Photograph::AddFiducialMark(const Point2DDouble& pixel,
                                                           std::shared_ptr<Fiducial> fiducial)
{
    auto mark = std::make_shared<FiducialPoint>(NewMarkPosition(pixel), changeAgent);
    mark->Relink(std::move(fiducial));
    mark->SetPhotograph(SharedFrom(*this));
    // Appending comes last: the observer then drops the old fit, and a fit asked for after that
    // already finds this mark with its fiducial.
    fiducialMarks.Append(mark);
    return mark;
}

void Photograph::RemoveFiducialMark(const FiducialPoint& mark)
{
    const auto removed = fiducialMarks.RemoveObject(&mark);
    if (removed && !changeAgent)
        removed->Detach();
}

int Photograph::GetMarkCoverage(const std::unordered_set<const ObjectPoint*>* ofPoints) const
{
    Extents box;
    for (const auto& mark : markedPoints) {
        // With a set given, a mark without an object point is looked up as null and so normally
        // skipped.
        if (ofPoints && !ofPoints->contains(mark->GetObjectPoint().get()))
            continue;
        const Point2DDouble pixel = mark->GetImagePosition().values();
        box.AddPoint(Point3DDouble(std::trunc(pixel.x()), std::trunc(pixel.y()), 0.0));
    }
    if (box.IsEmpty() || imageW == 0 || imageH == 0)
        return 0;

    // Both edge pixels count, hence the 1.0 added each way. Marks at (10.7, 20.2) and (109.3,
    // 69.9) truncate to a box of 99 by 49, so 100 * 50 = 5000 pixels, which is 1 percent of a 1000
    // by 500 image. Marks outside the image could exceed it, so the result is capped at 100. The
    // cast keeps the product of width and height from overflowing an int.
    const double covered = (box.GetSize().x() + 1.0) * (box.GetSize().y() + 1.0);
    return static_cast<int>(std::min(100.0, covered * 100.0 / (static_cast<double>(imageW) * imageH)));
}

void Photograph::InvalidateRays() const
{
    // All rays go first, since the dependents of one point may ask for another.
    ClearPhotoPositions();
    for (const auto& mark : markedPoints)
        mark->InvalidateRay(true);
}

void Photograph::ClearPhotoPositions() const
{
    for (const auto& mark : markedPoints)
        mark->InvalidateRay(false);
}

void Photograph::SetChangeAgent(ChangeAgent* agent)
{
    // The collections record marks that come and go, the marks record their own moves, so both
    // need the agent.
    changeAgent = agent;
    markedPoints.SetChangeAgent(agent);
    for (const auto& mark : markedPoints)
        mark->SetChangeAgent(agent);
    fiducialMarks.SetChangeAgent(agent);
    for (const auto& mark : fiducialMarks)
        mark->SetChangeAgent(agent);
}

void Photograph::Detach()
{
    // The agent goes first, so that the unlinking below is not recorded for undo.
    SetChangeAgent(nullptr);
    for (const auto& mark : markedPoints) {
        mark->SetPhotograph(nullptr);
        mark->Detach();
    }
    for (const auto& mark : fiducialMarks)
        mark->Detach();
    if (camera)
        camera->RemoveUser(*this);

    // The member is emptied before the station is told, and the local pointer keeps the station
    // alive meanwhile. A station that already belongs to another photograph keeps that link.
    const auto station = std::exchange(cameraStation, nullptr);
    if (station && station->GetPhotograph().get() == this)
        station->ForgetPhotograph();
}

} // namespace quintor
