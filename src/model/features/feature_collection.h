#pragma once

#include "core/undo/changable_collection.h"
#include "model/features/feature.h"

#include <memory>
#include <vector>

namespace quintor {

/// The lines and surfaces of a project. Every feature in it has the collection's change agent.
class FeatureCollection : public ChangableCollection<Feature> {
public:
    void InsertAtIndex(int index, Element feature) override;
    void SetChangeAgent(ChangeAgent* agent) override;

    /// The first feature from that index on with the same points in any order, or null.
    std::shared_ptr<Feature> FindEqualFeature(const Feature& feature, int start = 0) const;

    /// Those that hold the point, in order.
    std::vector<std::shared_ptr<Feature>> GetFeaturesOf(const ObjectPoint& point) const;

    /// Puts the new point wherever the old one stands, undoably. A feature that would then hold a point twice or repeat
    /// another feature is removed instead.
    void ReplaceObjectPoint(const ObjectPoint& oldPoint, const std::shared_ptr<ObjectPoint>& newPoint);

    void storeTo(ArchiveWriter& archive) const;
    void loadFrom(ArchiveReader& archive);

private:
    std::shared_ptr<Feature> FindFeatureOf(const Feature::Points& points, int start) const;
};

} // namespace quintor
