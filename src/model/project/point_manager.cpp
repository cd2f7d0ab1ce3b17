/*
 * Edits marks, object points and features in a project held through a weak link. An edit that
 * could break features finds them while the mark still has its old point and photograph, removes
 * them, and only then changes the mark. Merges and removals test their reasons to refuse before
 * their first change. The last marked point is remembered between calls and feeds the chain of
 * lines.
 */
#include "model/project/point_manager.h"

#include "core/messages.h"
#include "core/texts/model_texts.h"
#include "model/project/project.h"
#include "model/transforms/affine.h"
#include "model/transforms/affine_3_point.h"

#include <algorithm>

namespace quintor {

namespace {

/// Whether a photograph other than that one shows all the feature's points.
bool AppearsElsewhere(const Feature& feature, const Photograph* leaving)
{
    // A photograph that shows the whole feature also shows its first point, so that point's
    // photographs are enough to search.
    return std::ranges::any_of(feature.GetElement(0)->GetPhotos(), [&](const auto& photograph) {
        return photograph.get() != leaving && feature.AppearsOnPhoto(*photograph);
    });
}

/// Whether the point would leave the project with the mark. Tells the user so.
bool RefuseForTransform(const MarkedPoint& mark)
{
    const auto& point = mark.GetObjectPoint();
    if (!point || !point->IsUsedByTransform() || point->CountPhotos() != 1)
        return false;
    MessageBoxFromId(texts::pointDefinesTransform);
    return true;
}

// The mark must still have its point and photograph. A line marked whole on photographs 1 and 2
// survives the loss of a mark on 1; marked whole on 1 alone, it is returned.
std::vector<std::shared_ptr<Feature>> FeaturesBrokenBy(const MarkedPoint& mark, const FeatureCollection& features)
{
    auto broken = features.GetFeaturesOf(*mark.GetObjectPoint());
    std::erase_if(broken, [&](const auto& feature) { return AppearsElsewhere(*feature, mark.GetPhotograph().get()); });
    return broken;
}

} // namespace

void PointManager::SetProject(const std::shared_ptr<Project>& newProject)
{
    project = newProject;
    // Kept, the mark of the former project would let the next line mark join points of two
    // projects.
    ClearLastMarkedPoint();
}

Project& PointManager::OpenProject() const
{
    QUINTOR_CHECK(!project.expired());
    return *GetProject();
}

void PointManager::ClearChanges() const
{
    if (ChangeAgent* const agent = OpenProject().GetChangeAgent())
        agent->ClearChanges();
}

void PointManager::TakeBackChanges(bool modified) const
{
    if (ChangeAgent* const agent = OpenProject().GetChangeAgent())
        agent->TakeBackChanges(modified);
}

bool PointManager::IsModified() const
{
    const ChangeAgent* const agent = OpenProject().GetChangeAgent();
    return agent && agent->IsModified();
}

int PointManager::CountObjectPoints() const
{
    const auto open = GetProject();
    return open ? open->GetObjectPointCollection().Count() : 0;
}

std::shared_ptr<ObjectPoint> PointManager::NewObjectPoint() const
{
    return OpenProject().NewObjectPoint(newPointStdDev);
}

void PointManager::ObjectPointForNewMark(MarkedPoint& mark, std::shared_ptr<ObjectPoint> referencePoint) const
{
    mark.SetObjectPoint(referencePoint ? std::move(referencePoint) : NewObjectPoint());
}

std::shared_ptr<MarkedPoint> PointManager::AddMark(Photograph& photograph, const Point2DDouble& pixel,
                                                   std::shared_ptr<ObjectPoint> referencePoint) const
{
    QUINTOR_CHECK(!referencePoint || !referencePoint->GetMarkedPointOnPhoto(photograph));
    auto mark = std::make_shared<MarkedPoint>(photograph.NewMarkPosition(pixel));
    ObjectPointForNewMark(*mark, std::move(referencePoint));
    photograph.AddMarkedPoint(mark);
    return mark;
}

bool PointManager::ReferencePoints(ObjectPoint& a, ObjectPoint& b)
{
    Project& open = OpenProject();
    if (const auto photograph = open.GetPhotoCollection().FindPhotographShowingBoth(a, b)) {
        MessageBoxFromId(texts::pointsShareAPhotograph, a.GetId(), b.GetId(), photograph->GetNumber());
        return false;
    }

    // Each replacement may drop the last other owner of the point that leaves, while the later
    // ones still need it to compare against.
    const auto leaving = SharedFrom(a);
    const auto staying = SharedFrom(b);
    open.GetPhotoCollection().ReplaceObjectPoint(*leaving, staying);
    open.GetFeatureCollection().ReplaceObjectPoint(*leaving, staying);
    if (const auto& transform = open.GetAxesTransform())
        transform->ReplacePoint(*leaving, staying);
    if (const auto& transform = open.GetThreePointTransform())
        transform->ReplacePoint(*leaving, staying);
    return true;
}

void PointManager::UnreferenceMark(MarkedPoint& mark) const
{
    if (mark.GetObjectPoint()->CountPhotos() <= 1)
        return;
    // Must come before the new point is set: afterwards the search would start from that point,
    // which has no features yet, and lines that no photograph shows whole would stay.
    RemoveFeaturesBrokenBy(mark);
    mark.SetObjectPoint(NewObjectPoint());
}

std::shared_ptr<Feature> PointManager::FindFeatureBrokenByUnreference(const MarkedPoint& mark) const
{
    const auto broken = FeaturesBrokenBy(mark, OpenProject().GetFeatureCollection());
    return broken.empty() ? nullptr : broken.front();
}

void PointManager::RemoveFeaturesBrokenBy(const MarkedPoint& mark) const
{
    RemoveFeatures(FeaturesBrokenBy(mark, OpenProject().GetFeatureCollection()));
}

void PointManager::RemoveFeatures(std::span<const std::shared_ptr<Feature>> features) const
{
    for (const auto& feature : features)
        OpenProject().GetFeatureCollection().RemoveObject(feature.get());
}

bool PointManager::AddFeature(std::shared_ptr<Feature> feature) const
{
    FeatureCollection& features = OpenProject().GetFeatureCollection();
    if (features.FindEqualFeature(*feature))
        return false;
    features.Append(std::move(feature));
    return true;
}

void PointManager::AddLineMark(MarkedPoint& mark)
{
    // Joined before the last mark is replaced, else the mark would be compared with itself and
    // give no line. Marks of A, B and C in turn give the lines A-B and B-C.
    LineFromLastMark(mark);
    lastMarkedPoint = SharedFrom(mark);
}

void PointManager::LineFromLastMark(const MarkedPoint& mark) const
{
    const auto last = GetLastMarkedPoint();
    if (last && last->GetObjectPoint() != mark.GetObjectPoint())
        AddFeature(std::make_shared<Line>(last->GetObjectPoint(), mark.GetObjectPoint()));
}

std::shared_ptr<MarkedPoint> PointManager::GetLastMarkedPoint() const
{
    auto mark = lastMarkedPoint.lock();
    // A mark taken off its photograph may still be owned elsewhere, so a successful lock alone
    // does not prove that it is in use.
    return mark && mark->GetPhotograph() ? mark : nullptr;
}

bool PointManager::RemoveMark(MarkedPoint& mark) const
{
    if (RefuseForTransform(mark))
        return false;
    RemoveFeaturesBrokenBy(mark);
    mark.GetPhotograph()->RemoveMarkedPoint(mark);
    return true;
}

bool PointManager::RemovePhotograph(Photograph& photograph) const
{
    if (std::ranges::any_of(photograph.GetMarkedPoints(), [](const auto& mark) { return RefuseForTransform(*mark); }))
        return false;

    Project& open = OpenProject();
    // A copy, since the removal below changes the collection. What stays in it has a point marked
    // here and no other photograph that shows it whole; a feature without a point here is not
    // touched.
    auto broken = open.GetFeatureCollection().Elements();
    std::erase_if(broken, [&](const auto& feature) {
        const auto isMarkedHere = [&](const auto& point) {
            return point->GetMarkedPointOnPhoto(photograph) != nullptr;
        };
        return std::ranges::none_of(feature->GetElements(), isMarkedHere) || AppearsElsewhere(*feature, &photograph);
    });
    RemoveFeatures(broken);
    open.GetPhotoCollection().RemovePhotograph(photograph);
    if (ChangeAgent* const agent = open.GetChangeAgent())
        agent->SetModified();
    return true;
}

bool QNPointManager::ReferencePoints(ObjectPoint& a, ObjectPoint& b)
{
    if (a.IsControlPoint() && b.IsControlPoint()) {
        MessageBoxFromId(texts::bothAreControlPoints);
        return false;
    }

    // Held through the merge, which may release the last other owner, because the control
    // definition is read from it afterwards.
    const auto leaving = SharedFrom(a);
    if (!PointManager::ReferencePoints(a, b))
        return false;
    // Two control points were refused above, so b has no definition here that could be
    // overwritten. If only b is a control point, it keeps its own.
    if (leaving->IsControlPoint())
        b.SetControl(true, leaving->GetControlPoint());
    return true;
}

} // namespace quintor
