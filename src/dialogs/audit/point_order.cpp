/*
 * Sorts the points of an audit by a chosen key, leaving out those marked on no photograph. Keys
 * are computed first and kept beside their points, then sorted, and the points alone are returned.
 */
#include "dialogs/audit/point_order.h"

#include "core/progress.h"
#include "core/texts/audit_dialog_texts.h"
#include "model/points/object_point.h"

#include <algorithm>

namespace quintor {
namespace {

double KeyOf(const ObjectPoint& point, PointOrder::Key key)
{
    switch (key) {
    case PointOrder::Key::PhotoCount: return point.CountPhotos(PhotoKind::WithStation);
    case PointOrder::Key::Tightness: return point.GetIntersectionError();
    case PointOrder::Key::Angle: return point.RayAngle();
    case PointOrder::Key::Id: break;
    }
    return point.GetId();
}

} // namespace

ObjectPoints SortAuditPoints(const ObjectPoints& points, PointOrder order)
{
    // A key can cost an intersection of all the point's rays, so each is computed once.
    using Entry = std::pair<double, std::shared_ptr<ObjectPoint>>;
    std::vector<Entry> entries;
    Progress progress(texts::sortingPoints, 1, static_cast<int>(points.size()));
    int step = 0;
    for (const auto& point : points) {
        // Counts all marks, unlike the PhotoCount key: a point seen only on photographs without a
        // station stays in, with key 0.
        if (point->CountPhotos() > 0)
            entries.emplace_back(KeyOf(*point, order.key) * (order.largestFirst ? -1.0 : 1.0), point);
        progress.Step(++step);
    }
    // Negated keys give the descending order: ids 3 and 7 become -3 and -7, so 7 comes first.
    // Equal keys keep their given order in both directions.
    std::ranges::stable_sort(entries, {}, &Entry::first);

    ObjectPoints sorted;
    sorted.reserve(entries.size());
    for (Entry& entry : entries)
        sorted.push_back(std::move(entry.second));
    return sorted;
}

} // namespace quintor
