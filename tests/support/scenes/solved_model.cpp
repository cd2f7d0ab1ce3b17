/*
 * Builds projects straight from coordinates, with no adjustment run. Both models place their
 * points through PlacePoint and then join them by position in the project's collection, so the
 * order of placing decides which points a line or triangle connects.
 */
#include "support/scenes/solved_model.h"

#include "model/project/project.h"

#include <cmath>

namespace quintor {

std::shared_ptr<ObjectPoint> PlacePoint(Project& project, const Point3DDouble& position)
{
    std::shared_ptr<ObjectPoint> point = project.NewObjectPoint();
    point->SetStatus(AuditStatus::Good);
    point->SetProcessed(true);
    // Goes through MovePoint, so a new point is set and announced in the same way as a later move.
    MovePoint(*point, position);
    return point;
}

void MovePoint(ObjectPoint& point, const Point3DDouble& position)
{
    point.SetApproximation(Point3DRandom(position));
    point.NotifyDependents();
}

std::shared_ptr<Project> MakeCube(double side)
{
    auto project = std::make_shared<Project>();
    const ObjectPointCollection& corners = project->GetObjectPointCollection();
    for (int index = 0; index < 8; ++index) {
        const auto coordinate = [=](int bit) { return (index & bit) != 0 ? side : 0.0; };
        PlacePoint(*project, {coordinate(1), coordinate(2), coordinate(4)});
        // Each set bit leads to the corner without it, which has a lower index and is already
        // placed. Corner 5 = 4 + 1 is joined to 4 and 1; taking edges from the higher end gives
        // each of the 12 once.
        for (const int bit : {1, 2, 4}) {
            if ((index & bit) != 0)
                project->GetFeatureCollection().Append(std::make_shared<Line>(corners[index - bit], corners[index]));
        }
    }
    return project;
}

std::shared_ptr<Project> MakeLargeFacade(double relief, const Point3DDouble& corner)
{
    constexpr int columns = 100;
    constexpr int rows = 50;
    constexpr int triangles = 10000;
    auto project = std::make_shared<Project>();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Dividing by columns - 1 puts column 99 at exactly 20 m.
            const double x = 20.0 * column / (columns - 1);
            const double z = 10.0 * row / (rows - 1);
            PlacePoint(*project, corner + Point3DDouble(x, relief * std::sin(x) * std::cos(z), z));
        }
    }

    FeatureCollection& features = project->GetFeatureCollection();
    // Holds only because the points were placed row by row.
    const auto at = [&](int row, int column) { return project->GetObjectPointCollection()[row * columns + column]; };
    // The grid has fewer triangles than are wanted; the rest span four cells each.
    for (const int step : {1, 2}) {
        for (int row = step; row < rows; row += step) {
            // Step 1 gives 99 * 49 * 2 = 9,702 triangles and step 2 the other 298. Triangles come
            // in pairs and the limit is even, so the count ends on it exactly.
            for (int column = step; column < columns && features.Count() < triangles; column += step) {
                const auto lowerLeft = at(row - step, column - step);
                // Lower left, lower right, upper right is counter-clockwise seen from -y; another
                // order would turn the face round.
                features.Append(std::make_shared<SurfaceElement>(lowerLeft, at(row - step, column), at(row, column)));
                features.Append(std::make_shared<SurfaceElement>(lowerLeft, at(row, column), at(row, column - step)));
            }
        }
    }
    return project;
}

} // namespace quintor
