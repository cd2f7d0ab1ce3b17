/*
 * Takes an open project through saving, audit, a-priori deviations and one or two adjustment
 * passes, then hands the solved copy to the host. ProcessProject runs these steps in order and
 * ends at the first that is cancelled or refused; RunBundle expects a project whose audit statuses
 * are already in place. The passes are chained by their results: the second adjusts the copy that
 * the first returned, not the open project. `passes` collects a summary of each pass and also
 * yields the pass number, so RunBundle must clear it before the first.
 */
#include "compute/bundle_control.h"

#include "compute/audit/audit.h"
#include "compute/bundle/bundle.h"
#include "compute/bundle/project_network.h"
#include "compute/project_variances.h"
#include "core/messages.h"
#include "core/preferences.h"
#include "core/progress.h"
#include "core/strings.h"
#include "core/suspended_updates.h"
#include "core/texts/processing_texts.h"
#include "core/undo/change_agent.h"
#include "model/project/project.h"

#include <algorithm>
#include <new>
#include <string>

namespace quintor {
namespace {

// A station exactly at this coordinate is still accepted.
constexpr double farthestStationCoordinate = 1'000'000.0;
// Compared with the error after the hook's thousandths have been divided out.
constexpr double largestTotalError = 5000.0;

/// Only the control points among the points that the pass adjusts can place the model: those of a block or a
/// photograph that the audit left out place nothing.
bool IsFreeNetwork(const Project& project)
{
    return std::ranges::count_if(UsablePoints(project), &ObjectPoint::IsControlPoint) < controlPointsToPlaceModel;
}

// The lambdas hold the host by reference, so the returned object must not outlive it.
SuspendedUpdates SuspendChildUpdates(ProcessingHost& host)
{
    return {[&host] { host.SuspendChildUpdates(); }, [&host] { host.ResumeChildUpdates(); }};
}

// The photograph with the fewest points decides: with the default of 25, photographs with 40, 31
// and 24 processed points rule self-calibration out.
bool CanSelfCalibrate(const Project& project)
{
    return project.GetProcessedPointsPerPhotoStats().minimum >=
           gPreferences.ReadInt("SelfCalibGoodPoints", 25, "Process");
}

/// Names what only the priors placed, since the user can hardly find that out alone.
void ReportFailure(const PassSummary& lastPass)
{
    // An empty text means that the priors held nothing of that kind; when both are empty, only the
    // general message is left.
    const std::string stations = ListNumbers(lastPass.stationsHeld);
    const std::string points = ListNumbers(lastPass.pointsHeld);
    if (!stations.empty() && !points.empty())
        MessageBoxFromId(texts::stationsAndPointsHeldByPriors, stations, points);
    else if (!stations.empty())
        MessageBoxFromId(texts::stationsHeldByPriors, stations);
    else if (!points.empty())
        MessageBoxFromId(texts::pointsHeldByPriors, points);
    else
        MessageBoxFromId(texts::processingFailed);
}

} // namespace

ProcessingOutcome BundleControl::ProcessProject(Project& openProject)
{
    if (!OfferToSave())
        return ProcessingOutcome::Cancelled;
    // A cancelled audit and a failed one both arrive here as an empty report, and AuditProject has
    // already told the user of a failure.
    const std::optional<AuditReport> report = AuditProject(openProject, AuditPurpose::Processing);
    if (!report)
        return ProcessingOutcome::Cancelled;
    // Tested only after the user has agreed to the audit, so a refusal here leaves the audit's
    // statuses on the project.
    if (openProject.GetMaxStationCoordinate() > farthestStationCoordinate) {
        MessageBoxFromId(texts::stationTooFar);
        return ProcessingOutcome::Refused;
    }
    return RunBundle(openProject, report->points);
}

bool BundleControl::OfferToSave()
{
    if (!host.IsModified())
        return true;
    const Answer answer = AskUser({.textId = texts::saveBeforeProcessing.id,
                                   .text = FormatText(texts::saveBeforeProcessing),
                                   .title = FormatText(texts::saveBeforeProcessingTitle),
                                   .canCancel = true});
    // "No" goes on without saving. "Yes" goes on only if the save succeeded, so a save that the
    // user breaks off also ends the command.
    return answer == Answer::No || (answer == Answer::Yes && host.SaveProject());
}

std::optional<AuditReport> BundleControl::AuditProject(Project& openProject, AuditPurpose purpose)
{
    try {
        // Only a notice: the audit goes on with these photographs in the project.
        if (const int unoriented = openProject.CountUnorientedFiducialPhotos(); unoriented > 0)
            MessageBoxFromId(texts::unorientedFiducialPhotos, unoriented);
        const AuditReport report = MeasureProject(openProject);
        // Agreement is the one way out that keeps the statuses, since it returns before the reset
        // below.
        if (host.ConfirmAudit(report, purpose))
            return report;
    } catch (const std::bad_alloc&) {
        ShowLowMemoryCorruptBox();
    } catch (const MathException&) {
        // The message promises that nothing was modified, so the statuses are good again before it shows.
        ResetStatuses(openProject);
        MessageBoxFromId(texts::auditFailed);
    } catch (const UserTerminatedException&) {
        // The user asked for this stop, so no message box follows.
        DebugTrace("The audit was stopped.");
    }
    // Reached after a cancel and after each exception caught above.
    ResetStatuses(openProject);
    return std::nullopt;
}

ProcessingOutcome BundleControl::RunBundle(Project& openProject, const StatusCounts& points)
{
    // Comes before the first change to the project. The modes Processing and SelfCalibration read
    // the same section of the settings, so this one check covers the second pass too.
    if (const std::optional<std::string> refusal = ProjectVariances().FindUnusableSetting()) {
        ShowMessage({.textId = texts::deviationNotPositive.id, .text = *refusal});
        return ProcessingOutcome::Refused;
    }
    // Must come before AssignVariances, which gives deviations only to what has the status Good: a
    // weak point reset later would enter the pass without them.
    if (!WeakPointsSitOutFirstPass(points))
        openProject.ResetWeakToGood();
    {
        const SuspendedUpdates suspended = SuspendChildUpdates(host);
        ProjectVariances().AssignVariances(openProject);
    }
    if (ChangeAgent* agent = openProject.GetChangeAgent())
        agent->ClearChanges();

    passes.clear();
    // `points` holds the counts of the audit, so weak points that were reset to good above do not
    // help to reach the second pass.
    const int passCount = points.good < pointsForTwoPasses ? 1 : 2;
    std::shared_ptr<Project> solved = RunPass(openProject, passCount, false);
    if (solved && passCount == 2)
        solved = RunSecondPass(*solved);
    if (!solved) {
        // There is a summary to report even when the first pass fails, because RunPass stores it
        // before it returns the result. If the user stops the work between the passes, this is the
        // summary of the first.
        ReportFailure(passes.back());
        return ProcessingOutcome::Failed;
    }

    ShowMessage({.severity = Message::Severity::Information,
                 .textId = texts::processingSucceeded.id,
                 .text = texts::processingSucceeded.pattern});
    // Lives until the return, so windows draw again only once the host has the new project.
    // `openProject` must not be used after SetProject, which may release it.
    const SuspendedUpdates suspended = SuspendChildUpdates(host);
    host.SetProject(std::move(solved));
    return ProcessingOutcome::Solved;
}

// Changes `firstResult` freely, since that is the first pass's own copy. A stop by the user gives
// null, which the caller treats like a failed pass.
std::shared_ptr<Project> BundleControl::RunSecondPass(Project& firstResult)
{
    bool selfCalibration = false;
    try {
        selfCalibration = CanSelfCalibrate(firstResult); // Judged by the points that the first pass has solved.
    } catch (const UserTerminatedException&) {
        return nullptr;
    }
    // Weak points that sat out the first pass join here, after the decision on self-calibration
    // and before the deviations are given out.
    firstResult.ResetWeakToGood();
    ProjectVariances(selfCalibration ? VarianceMode::SelfCalibration : VarianceMode::Processing)
        .AssignVariances(firstResult);
    return RunPass(firstResult, 2, selfCalibration);
}

std::shared_ptr<Project> BundleControl::RunPass(const Project& project, int passCount, bool selfCalibration)
{
    std::optional<ProgressValue> totalErrorValue; // Its graph appears with the first figure.
    // Receives the error in thousandths: 1234 is shown as 1.234. The answer turns false above
    // largestTotalError, so 5000001, which is 5000.001, gives false.
    const auto totalErrorProgress = [&](int, int errorTimes1000) {
        const double totalError = errorTimes1000 / 1000.0;
        if (!totalErrorValue)
            totalErrorValue.emplace("Total Error");
        totalErrorValue->SetValue(totalError);
        return totalError <= largestTotalError;
    };

    const int passNumber = static_cast<int>(passes.size()) + 1;
    // The last pass works to a tenth of this. With the default, two passes use 1.0 and then 0.1,
    // while a single pass uses 0.1 at once.
    const double tolerance = gPreferences.ReadDouble("Tolerance", 1.0, "Process");
    Bundle bundle(project, {.calibration = selfCalibration ? Calibration::Self : Calibration::None,
                            .freeNetwork = IsFreeNetwork(project),
                            .maxIterations = gPreferences.ReadInt("Iterations", 15, "Process"),
                            .tolerance = passNumber == passCount ? tolerance / 10.0 : tolerance,
                            .passCount = passCount,
                            .passNumber = passNumber,
                            .hook = totalErrorProgress});
    bundle.Run();
    // Stored whether or not there is a result, as both ReportFailure and the next pass number rely
    // on it.
    passes.push_back(bundle.GetSummary());
    return bundle.GetResult();
}

} // namespace quintor
