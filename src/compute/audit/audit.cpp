#include "compute/audit/audit.h"

#include "core/preferences.h"
#include "core/progress.h"
#include "core/texts/processing_texts.h"
#include "model/project/project.h"

#include <algorithm>
#include <vector>

namespace quintor {
namespace {

int Setting(const std::string& key, int fallback)
{
    return gPreferences.ReadInt(key, fallback, "Audit");
}

RatedCount RateCount(int count, const AuditCategory& category)
{
    return {count, RateCategory(count, 1, 1, category)};
}

RatedRange RateRange(const Statistic& figures, const AuditCategory& category)
{
    return {figures.minimum, figures.maximum, figures.average,
            RateCategory(figures.minimum, figures.average, figures.maximum, category)};
}

RatedShare RateShare(int count, int percent, const AuditCategory& category)
{
    return {count, percent, RateCategory(0, 0, percent, category)};
}

void AuditPhotographs(Project& project, const std::vector<int>& setAside, AuditReport& report, Progress& progress)
{
    const Classification byPoints =
        project.ClassifyPhotosByPoints(Setting("PntsPerImageBadThr", 4), Setting("PntsPerImageWeakThr", 5), setAside);
    report.pointsPerPhoto = RateRange(byPoints.statistic, {"PntsPerImage", 5, 10, 7, 20});

    const Statistic fiducials = project.GetFiducialsPerPhotoStats(setAside);
    report.fiducialsPerPhoto = fiducials.average == -1 ? RatedRange{.rating = Rating::Good}
                                                       : RateRange(fiducials, {"FidsPerImage", 51, 51, 51, 90});
    progress.Step(1);

    const Classification byCoverage =
        project.ClassifyPhotosByCoverage(Setting("ImageCoverBadThr", 2), Setting("ImageCoverWeakThr", 8), setAside);
    report.photoCoverage = RateRange(byCoverage.statistic, {"ImgCover", 3, 15, 6, 30});
    progress.Step(2);
}

void AuditPoints(Project& project, const std::vector<int>& setAside, AuditReport& report, Progress& progress)
{
    report.raysPerPoint = RateRange(project.GetRaysPerPointStats(setAside), {"RaysPerPnt", 0, 0, 2, 3});
    progress.Step(3);

    const Classification byAngle = project.GetAngleStats(Setting("AngleAvgWeakThr", 10));
    report.angleAverage = RateRange(byAngle.statistic, {"AngleAvg", 0, 0, 15, 45});
    progress.Step(4);

    const Classification byTightness = project.GetTightnessStats(Setting("TightnessWeakThr", 20));
    report.tightness = RateRange(byTightness.statistic, {"Tightness", 100, 60, 80, 15});
    progress.Step(5);

    const FewRayCounts few = project.CountFewRayPoints(true, setAside);
    report.onePhotoPoints = RateShare(few.oneRayCount, few.oneRayPercent, {"OneRay", 25, 10, 1, 1});
    report.twoPhotoPoints = RateShare(few.twoRayCount, few.twoRayPercent, {"TwoRay", 35, 15, 1, 1});
    progress.Step(6);
}

} // namespace

Rating RateCategory(int minimum, int average, int maximum, const AuditCategory& category)
{
    if (minimum == -1 || average == -1 || maximum == -1)
        return Rating::Bad;
    const int marginal = Setting(category.name + "Marg", category.marginal);
    const int ok = Setting(category.name + "OK", category.ok);
    const int averageMarginal = Setting(category.name + "AvgMarg", category.averageMarginal);
    const int averageOk = Setting(category.name + "AvgOK", category.averageOk);

    const auto reaches = [&](int worstLimit, int averageLimit) {
        return marginal <= ok ? minimum >= worstLimit && average >= averageLimit
                              : maximum <= worstLimit && average <= averageLimit;
    };
    if (!reaches(marginal, averageMarginal))
        return Rating::Bad;
    return reaches(ok, averageOk) ? Rating::Good : Rating::Weak;
}

namespace {

/// The photographs that are used now.
std::vector<bool> UsedPhotos(const Project& project)
{
    std::vector<bool> used;
    for (const auto& photograph : project.GetPhotoCollection())
        used.push_back(photograph->GetStatus() != AuditStatus::Unused);
    return used;
}

/// One round of the audit, which gives the photographs set aside no part. Adds to `setAside` the photographs that the
/// marks cannot place, which it has left out; it adds none when the round is the last.
AuditReport MeasureRound(Project& project, std::vector<int>& setAside, Progress& progress)
{
    ResetStatuses(project);
    project.MarkUnorientedPhotosUnused();
    for (const auto& photograph : project.GetPhotoCollection())
        if (std::ranges::binary_search(setAside, photograph->GetNumber()))
            photograph->SetStatus(AuditStatus::Unused);

    AuditReport report;
    report.totalPhotos = RateCount(project.GetPhotoCollection().Count(), {"NumPhotos", 3, 5, 0, 0});
    report.totalPoints = RateCount(project.CountPointsOnOrientedPhotos(), {"NumPoints", 6, 50, 0, 0});
    AuditPhotographs(project, setAside, report, progress); // First, since only good photographs give rays.
    report.objectSize = project.MeasureObject();           // As the tightness sees it.
    report.units = project.GetUnits();
    AuditPoints(project, setAside, report, progress);

    // Only now is it known which marks show a point that the adjustment can use. A photograph with too few of them,
    // or a block of photographs that no point ties to the rest, would take part with nothing but its stations' priors
    // to place it.
    const std::vector<bool> usedBefore = UsedPhotos(project);
    const int badThreshold = Setting("PntsPerImageBadThr", 4);
    report.photosApart = project.ClassifyPhotosByUsablePoints(badThreshold, PassMembers::GoodAndWeak);
    const std::vector<bool> usedAfter = UsedPhotos(project);
    for (std::size_t i = 0; i < usedBefore.size(); ++i)
        if (usedBefore[i] && !usedAfter[i])
            setAside.push_back(project.GetPhotoCollection()[static_cast<int>(i)]->GetNumber());
    std::ranges::sort(setAside);

    // A first pass without the weak points must place what it takes too; what it cannot waits for the last pass. That
    // makes more weak, which can only let them join the first pass, whose members are then those just classified.
    if (WeakPointsSitOutFirstPass(project.CountByStatus().points))
        project.ClassifyPhotosByUsablePoints(badThreshold, PassMembers::Good);
    return report;
}

} // namespace

AuditReport MeasureProject(Project& project)
{
    Progress progress(texts::stageAuditing, 1, 7);
    // The figures rate only what is used: while the marks leave photographs out, the audit is taken again without
    // them, which can only leave out more.
    std::vector<int> setAside;
    std::vector<int> apart;
    AuditReport report;
    std::size_t known = 0;
    do {
        known = setAside.size();
        report = MeasureRound(project, setAside, progress);
        apart.insert(apart.end(), report.photosApart.begin(), report.photosApart.end());
    } while (setAside.size() > known);
    std::ranges::sort(apart);
    report.photosApart = apart;

    const ProjectStatusCounts counts = project.CountByStatus();
    report.points = counts.points;
    report.photos = counts.photos;
    // Among enough good points, those not yet referenced do no harm.
    if (report.points.good > Setting("GoodPointThr", 20))
        report.onePhotoPoints.rating = Rating::Good;
    progress.Step(7);
    return report;
}

void ResetStatuses(Project& project)
{
    project.ResetWeakToGood();
    project.ResetUnusedToGood();
}

} // namespace quintor
