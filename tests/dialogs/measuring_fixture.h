/*
 * Provides the shared setting for tests of dialogs that measure selected points. The test object
 * itself implements PhotoWindows: it hands out the selection made with Select() and records the
 * ids that a dialog asks to highlight.
 */
#pragma once

#include "core/undo/change_agent.h"
#include "dialogs/photo_windows.h"
#include "model/photos/marked_point.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"

#include <gmock/gmock.h>

#include <vector>

namespace quintor {

/// A processed project whose points 1 to 4 are the corners of the unit square, with a stand-in for the photo windows.
class MeasuringFixture : public testing::Test, protected PhotoWindows {
protected:
    MeasuringFixture()
    {
        // The corners are set before the agent is attached, so this preparation cannot be undone
        // by a test. Points 5 to 8 stay where the scene put them.
        const Point3DDouble corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        for (int id = 1; id <= 4; ++id) {
            Point3DRandom position;
            position.setValues(corners[id - 1]);
            PointOf(id)->SetApproximation(position);
        }
        project->SetChangeAgent(&agent);
    }

    // Drops the recorded changes while the project still exists.
    ~MeasuringFixture() override { agent.ClearChanges(); }

    ObjectPoints GetPhotoSelection() const override { return selection; }
    void ScrollTo(Highlight) override {}
    void HighlightPoints(Highlight, const ObjectPoints& points) override
    {
        highlighted.clear();
        for (const auto& point : points)
            highlighted.push_back(point->GetId());
    }

    std::shared_ptr<ObjectPoint> PointOf(int id) const { return project->FindObjectPointById(id); }

    void Select(const std::vector<int>& ids)
    {
        selection.clear();
        for (const int id : ids)
            selection.push_back(PointOf(id));
    }

    /// Undoably, as the Delete command does.
    void DeleteMarks(int id, std::size_t spared = 0)
    {
        // Held in a list of its own, as the removals change the marks of the point.
        const auto marks = PointOf(id)->GetMarkedPoints();
        for (std::size_t i = spared; i < marks.size(); ++i)
            marks[i]->GetPhotograph()->RemoveMarkedPoint(*marks[i]);
    }

    ScriptedMessages messages;
    ChangeAgent agent;
    std::shared_ptr<Project> project = MakeScene({.photos = 3, .points = 8, .processed = true}).project;
    ObjectPoints selection;
    std::vector<int> highlighted;
};

} // namespace quintor
