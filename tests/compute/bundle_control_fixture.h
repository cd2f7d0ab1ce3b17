#pragma once

// The driver's test fixture: a scripted host and messages, and the scenes and comparisons that its tests share.

#include "compute/bundle_control.h"
#include "model/project/project.h"
#include "support/processing/agreeable_host.h"
#include "support/scenes/scene.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace quintor {

struct ScriptedHost : AgreeableHost {
    bool IsModified() const override { return modified; }
    bool SaveProject() override { return ++saves, canSave; }
    bool ConfirmAudit(const AuditReport& shown, AuditPurpose) override
    {
        report = shown;
        return proceed;
    }
    void SuspendChildUpdates() override { ++suspensions; }
    void ResumeChildUpdates() override { --suspensions; }
    void SetProject(std::shared_ptr<Project> project) override
    {
        EXPECT_EQ(suspensions, 1);
        solved = std::move(project);
    }

    bool modified = false;
    bool canSave = true;
    bool proceed = true;
    int saves = 0;
    int suspensions = 0;
};

/// Lets a test look at the project at the moment that a message appears.
struct WatchedMessages : ScriptedMessages {
    void Show(const Message& message) override
    {
        ScriptedMessages::Show(message);
        if (onShow)
            onShow();
    }

    std::function<void()> onShow;
};

/// The first `good` points are on all four photographs, the `weak` ones after them on two.
inline Scene SceneOf(int good, int weak = 0)
{
    Scene scene =
        MakeScene({.photos = 4, .points = good + weak, .noise = 0.5, .positionError = 0.02, .angleError = 1.0}).input;
    std::erase_if(scene.marks, [&](const SceneMark& mark) { return mark.point >= good && mark.photo % 2 == 1; });
    return scene;
}

/// The stations and points of `expected`, which may have fewer, stand in `found` too.
inline void ExpectTheSameModel(const Project& found, const Project& expected)
{
    for (const auto& [inFound, inExpected] : {std::pair(StationPositions(found), StationPositions(expected)),
                                              std::pair(PointPositions(found), PointPositions(expected))})
        for (std::size_t i = 0; i < inExpected.size(); ++i)
            EXPECT_LT(Distance(inFound[i], inExpected[i]), 1e-9) << i;
}

/// Every figure and rating of the audit's details but the totals and the counts of statuses.
inline std::vector<int> Figures(const AuditReport& report)
{
    std::vector<int> figures;
    for (const RatedRange& range : {report.pointsPerPhoto, report.fiducialsPerPhoto, report.photoCoverage,
                                    report.raysPerPoint, report.angleAverage, report.tightness})
        figures.insert(figures.end(), {range.minimum, range.maximum, range.average, static_cast<int>(range.rating)});
    for (const RatedShare& share : {report.onePhotoPoints, report.twoPhotoPoints})
        figures.insert(figures.end(), {share.count, share.percent, static_cast<int>(share.rating)});
    return figures;
}

class BundleControlTest : public testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_EQ(host.suspensions, 0);
        EXPECT_EQ(progress.activeTasks, 0);
    }

    ProcessingOutcome Process(const Scene& scene) { return control.ProcessProject(*BuildProject(scene)); }

    /// Returns the text of the message.
    std::string ExpectFailureWithoutHarm(const Scene& scene, int message = 345)
    {
        const auto project = BuildProject(scene);
        const auto points = PointPositions(*project);
        const auto stations = StationPositions(*project);
        EXPECT_EQ(control.ProcessProject(*project), ProcessingOutcome::Failed);
        const std::string text = messages.texts.empty() ? "" : messages.texts.back();
        EXPECT_THAT(messages.TakeIds(), testing::ElementsAre(message));
        EXPECT_EQ(host.solved, nullptr);
        EXPECT_FALSE(project->GetProcessed());
        EXPECT_EQ(PointPositions(*project), points);
        EXPECT_EQ(StationPositions(*project), stations);

        progress.quit = false;
        for (const auto& point : project->GetObjectPointCollection()) {
            const auto shown = point->GetApproximation();
            EXPECT_FALSE(shown && shown->values() == Point3DDouble()) << "a point shows at the origin";
        }
        return text;
    }

    WatchedMessages messages;
    ScriptedProgress progress;
    ScriptedHost host;
    BundleControl control{host};
};

} // namespace quintor
