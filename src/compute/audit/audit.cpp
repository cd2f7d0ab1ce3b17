#include "compute/audit/audit.h"

#include "core/preferences.h"
#include "core/progress.h"
#include "core/texts/processing_texts.h"
#include "model/project/project.h"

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

void AuditPhotographs(Project& project, AuditReport& report, Progress& progress)
{
    const Classification byPoints =
        project.ClassifyPhotosByPoints(Setting("PntsPerImageBadThr", 4), Setting("PntsPerImageWeakThr", 5));
    report.pointsPerPhoto = RateRange(byPoints.statistic, {"PntsPerImage", 5, 10, 7, 20});

    const Statistic fiducials = project.GetFiducialsPerPhotoStats();
    report.fiducialsPerPhoto = fiducials.average == -1 ? RatedRange{.rating = Rating::Good}
                                                       : RateRange(fiducials, {"FidsPerImage", 51, 51, 51, 90});
    progress.Step(1);

    const Classification byCoverage =
        project.ClassifyPhotosByCoverage(Setting("ImageCoverBadThr", 2), Setting("ImageCoverWeakThr", 8));
    report.photoCoverage = RateRange(byCoverage.statistic, {"ImgCover", 3, 15, 6, 30});
    progress.Step(2);
}

void AuditPoints(Project& project, AuditReport& report, Progress& progress)
{
    report.raysPerPoint = RateRange(project.GetRaysPerPointStats(), {"RaysPerPnt", 0, 0, 2, 3});
    progress.Step(3);

    const Classification byAngle = project.GetAngleStats(Setting("AngleAvgWeakThr", 10));
    report.angleAverage = RateRange(byAngle.statistic, {"AngleAvg", 0, 0, 15, 45});
    progress.Step(4);

    const Classification byTightness = project.GetTightnessStats(Setting("TightnessWeakThr", 20));
    report.tightness = RateRange(byTightness.statistic, {"Tightness", 100, 60, 80, 15});
    progress.Step(5);

    const FewRayCounts few = project.CountFewRayPoints(true);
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

AuditReport MeasureProject(Project& project)
{
    Progress progress(texts::stageAuditing, 1, 7);
    ResetStatuses(project);
    project.MarkUnorientedPhotosUnused();

    AuditReport report;
    report.totalPhotos = RateCount(project.GetPhotoCollection().Count(), {"NumPhotos", 3, 5, 0, 0});
    report.totalPoints = RateCount(project.CountPointsOnOrientedPhotos(), {"NumPoints", 6, 50, 0, 0});
    AuditPhotographs(project, report, progress); // First, since only good photographs give rays.
    report.objectSize = project.MeasureObject(); // As the tightness sees it.
    report.units = project.GetUnits();
    AuditPoints(project, report, progress);
    // Only now is it known which marks show a point that the adjustment can use. A photograph with too few of them,
    // or a block of photographs that shares too few with the rest, would take part with nothing but its stations'
    // priors to place it.
    const int badThreshold = Setting("PntsPerImageBadThr", 4);
    report.photosApart = project.ClassifyPhotosByUsablePoints(badThreshold, PassMembers::GoodAndWeak);
    // A first pass without the weak points must place what it takes too; what it cannot waits for the last pass. That
    // makes more weak, which can only let them join the first pass, whose members are then those just classified.
    if (WeakPointsSitOutFirstPass(project.CountByStatus().points))
        project.ClassifyPhotosByUsablePoints(badThreshold, PassMembers::Good);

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
