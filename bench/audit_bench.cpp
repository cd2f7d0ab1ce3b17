// How long the audit summary and the point audit take to appear for a project of 5,000 points. Every run starts from a
// fresh project, so that no ray or intersection is cached.

#include "compute/bundle_control.h"
#include "core/texts/audit_dialog_texts.h"
#include "dialogs/audit/audit_summary.h"
#include "dialogs/audit/point_audit.h"
#include "model/project/project.h"
#include "support/scenes/synthetic_scene.h"

#include <QAbstractButton>
#include <QApplication>
#include <benchmark/benchmark.h>

namespace quintor {
namespace {

// Answers the audit without a user: the summary is built, painted and destroyed inside
// ConfirmAudit, so all three count in the measured time.
class SummaryHost : public ProcessingHost {
public:
    bool IsModified() const override { return false; }
    bool SaveProject() override { return true; }
    void SetProject(std::shared_ptr<Project>) override {}

    bool ConfirmAudit(const AuditReport& report, AuditPurpose purpose) override
    {
        AuditSummary summary(nullptr, report, purpose);
        // show() returns at once, where a modal dialog would wait for a user; processEvents then
        // delivers the pending paint events.
        summary.show();
        QApplication::processEvents();
        return true;
    }
};

// Reports an empty selection and ignores highlights and scrolling, so the point audit is timed
// without photo windows.
class NoPhotoWindows : public PhotoWindows {
public:
    ObjectPoints GetPhotoSelection() const override { return {}; }
    void HighlightPoints(Highlight, const ObjectPoints&) override {}
    void ScrollTo(Highlight) override {}
};

/// The benchmark's argument is the number of photographs on which each point is marked.
void OnFreshProjects(benchmark::State& state, const std::function<void(const std::shared_ptr<Project>&)>& open)
{
    // Declared outside the loop so that the assignment below releases the previous round's project
    // while the clock is paused.
    std::shared_ptr<Project> project;
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        // With 4, the 5,000 points get 20,000 marks over the 20 photographs; with 10, 50,000.
        const auto marks = static_cast<int>(state.range());
        project = MakeScene({.photos = 20, .points = 5000, .marksPerPoint = marks, .noise = 0.5}).project;
        state.ResumeTiming();
        open(project);
    }
}

void Audit(benchmark::State& state)
{
    OnFreshProjects(state, [&](const std::shared_ptr<Project>& project) {
        SummaryHost host;
        if (!BundleControl(host).AuditProject(*project, AuditPurpose::Statistics))
            state.SkipWithError("the audit failed");
    });
}

void PointAuditByTightness(benchmark::State& state)
{
    OnFreshProjects(state, [](const std::shared_ptr<Project>& project) {
        NoPhotoWindows windows;
        PointAudit audit(nullptr, windows, project->GetObjectPointCollection().Elements(), project,
                         texts::pointAuditAllTitle);
        audit.ShowDialog();
        // The strings are object names, and each must name a button of the dialog. click() runs
        // the connected slots before it returns, so the order matters.
        for (const char* button : {"sort", "by tightness", "start"})
            audit.findChild<QAbstractButton*>(button)->click();
        QApplication::processEvents();
    });
}

// The count is fixed because the library would otherwise choose it from the timed part, which
// leaves out building the scenes.
BENCHMARK(Audit)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PointAuditByTightness)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace quintor
