/*
 * Keeps an ordered list of features, hands its change agent to them, and finds or alters them by
 * the points they hold. Lookups compare points through Feature::SamePoints, so a line's direction
 * and the order of corners do not count. Swapping a point builds on those lookups: it collects the
 * holders first, then edits or removes them one at a time.
 */
#include "model/features/feature_collection.h"

#include <algorithm>
#include <iterator>

namespace quintor {

namespace {

constexpr double currentVersion = 1.0;

} // namespace

void FeatureCollection::InsertAtIndex(int index, Element feature)
{
    QUINTOR_CHECK(feature);
    feature->SetChangeAgent(GetChangeAgent());
    ChangableCollection::InsertAtIndex(index, std::move(feature));
}

void FeatureCollection::SetChangeAgent(ChangeAgent* agent)
{
    ChangableCollection::SetChangeAgent(agent);
    for (const auto& feature : *this)
        feature->SetChangeAgent(agent);
}

std::shared_ptr<Feature> FeatureCollection::FindEqualFeature(const Feature& feature, int start) const
{
    return FindFeatureOf(feature.GetElements(), start);
}

std::shared_ptr<Feature> FeatureCollection::FindFeatureOf(const Feature::Points& points, int start) const
{
    for (int index = start; index < Count(); ++index)
        if ((*this)[index]->SamePoints(points))
            return (*this)[index];
    return nullptr;
}

std::vector<std::shared_ptr<Feature>> FeatureCollection::GetFeaturesOf(const ObjectPoint& point) const
{
    std::vector<std::shared_ptr<Feature>> holding;
    std::ranges::copy_if(*this, std::back_inserter(holding),
                         [&](const auto& feature) { return feature->IndexOf(point) >= 0; });
    return holding;
}

void FeatureCollection::ReplaceObjectPoint(const ObjectPoint& oldPoint, const std::shared_ptr<ObjectPoint>& newPoint)
{
    // GetFeaturesOf answers a separate vector of shared pointers, so RemoveObject can shorten the
    // collection during the loop while the feature at hand stays alive.
    for (const auto& feature : GetFeaturesOf(oldPoint)) {
        const int index = feature->IndexOf(oldPoint);
        Feature::Points candidate = feature->GetElements();
        candidate[index] = newPoint;

        // Old files may hold a line from a point to itself.
        const bool holdsOldTwice = std::ranges::count(candidate, feature->GetElement(index)) > 0;
        // The lookup also covers the feature itself, which still has its old points. If line A-B
        // gets B for A, the candidate B-B matches A-B, since both its points are elements, and the
        // line goes.
        if (holdsOldTwice || FindFeatureOf(candidate, 0))
            RemoveObject(feature.get());
        else
            feature->ReplaceElement(newPoint, index);
    }
}

void FeatureCollection::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(currentVersion);
    ChangableCollection::storeTo(archive);
}

void FeatureCollection::loadFrom(ArchiveReader& archive)
{
    archive.ReadVersionChecked("FeatureCollection", 1.0, currentVersion);
    ChangableCollection::loadFrom(archive);
}

} // namespace quintor
