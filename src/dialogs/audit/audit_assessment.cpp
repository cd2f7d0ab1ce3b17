/*
 * Turns the figures of an audit report into one mark and a list of suggestions. AssessAudit passes
 * them to an Assessor, which finds a mark for each on a scale of thresholds, keeps the lowest so
 * far and collects the advice that goes with low marks. The order of the ratings is the order in
 * which the suggestions are listed. Finish must come last, since it may cut the list down to a
 * single entry.
 */
#include "dialogs/audit/audit_assessment.h"

#include "compute/audit/audit_report.h"
#include "core/texts/audit_dialog_texts.h"

#include <algorithm>
#include <array>

namespace quintor {
namespace {

using namespace texts;

enum class Better { Larger, Smaller };

/// A value earns mark 1, and one more for each threshold that it beats.
struct Scale {
    Better better;
    // A repeated threshold leaves out a mark: on {1, 2, 2, 3} a count of 2 earns mark 2, and a
    // count of 3 earns mark 4.
    std::array<int, 4> thresholds;
};

constexpr Scale pointCountScale{Better::Larger, {5, 7, 8, 25}};
constexpr Scale photoCountScale{Better::Larger, {1, 2, 2, 3}};
constexpr Scale coverageScale{Better::Larger, {1, 4, 20, 35}};
constexpr Scale tightnessScale{Better::Smaller, {150, 50, 20, 1}};
constexpr Scale angleScale{Better::Larger, {4, 15, 35, 60}};
constexpr Scale twoPhotoScale{Better::Smaller, {95, 80, 40, 2}};
constexpr Scale onePhotoScale{Better::Smaller, {99, 97, 96, 95}};
// 100 beats all four limits and earns mark 5, but 99 beats only two and earns mark 3.
constexpr Scale fiducialScale{Better::Larger, {51, 76, 99, 99}};

/// The first of these that applies hides all other suggestions.
constexpr std::array priorities{mustHaveTwoGoodPhotos, mustMarkMore, mustReference, mustHaveTwoPhotos,
                                mustMarkFiducials};

using Group = std::vector<Text>;

// A value equal to a threshold does not beat it. A tightness of 20 is below 150 and 50 but not
// below 20, so its mark is 3.
int MarkOf(int value, const Scale& scale)
{
    const auto isBeaten = [&](int limit) { return scale.better == Better::Larger ? value > limit : value < limit; };
    return 1 + static_cast<int>(std::ranges::count_if(scale.thresholds, isBeaten));
}

bool Holds(const Group& group, Text suggestion)
{
    return std::ranges::find(group, suggestion) != group.end();
}

class Assessor {
public:
    /// `advice` holds the suggestions for mark 1, mark 2 and so on, as far as there are any.
    void RateValue(int value, const Scale& scale, const std::vector<Group>& advice)
    {
        const int mark = MarkOf(value, scale);
        result.mark = std::min(result.mark, mark);
        // A mark without advice has still lowered the result above; with an empty `advice` a
        // figure is only rated.
        if (mark > std::ssize(advice))
            return;
        // The group for mark 1 has index 0. A suggestion that several figures call for stays where
        // it first came up.
        for (const Text suggestion : advice[mark - 1])
            if (!Holds(result.suggestions, suggestion))
                result.suggestions.push_back(suggestion);
    }

    void RatePointCount(int count)
    {
        RateValue(count, pointCountScale, {{mustMarkMore}, {tryMarkMore}, {tryMarkMore}});
    }

    void RatePhotographs(const AuditReport& report)
    {
        RateValue(report.totalPhotos.count, photoCountScale, {{mustHaveTwoPhotos}, {tryMorePhotos}});

        RateValue(report.pointsPerPhoto.average, pointCountScale, UpToMark(3, {tryMoreMarksOnAll}));
        RateValue(report.pointsPerPhoto.minimum, pointCountScale, UpToMark(2, {tooFewMarksOnPhoto}));

        // A negative minimum means that the figures are not available. Rated, it would earn mark
        // 1.
        if (const RatedRange& fiducials = report.fiducialsPerPhoto; fiducials.minimum >= 0) {
            RateValue(fiducials.average, fiducialScale, {{mustMarkFiducials}, {tryMoreFiducials}, {tryMoreFiducials}});
            RateValue(fiducials.minimum, fiducialScale, {});
        }

        RateValue(report.photoCoverage.average, coverageScale, UpToMark(3, {tryLargerArea}));
        RateValue(report.photoCoverage.minimum, coverageScale, UpToMark(2, {marksInSmallArea}));
    }

    void RateRays(const AuditReport& report)
    {
        // Both groups of advice serve marks 1 and 2. An average angle of 10 beats only the 4 and
        // brings advice, while 20 earns mark 3 and brings none.
        const auto suspects = UpToMark(2, {maybeWrongReferences, maybeWrongStation, maybeWrongCamera, photosTooClose});
        RateValue(report.angleAverage.average, angleScale,
                  UpToMark(2, {verifyReferences, verifyCamera, verifyStations, photosTooClose}));
        RateValue(report.angleAverage.minimum, angleScale, suspects);

        RateValue(report.tightness.average, tightnessScale,
                  UpToMark(2, {verifyReferences, verifyCamera, verifyStations}));
        RateValue(report.tightness.minimum, tightnessScale, suspects);

        RateValue(report.onePhotoPoints.percent, onePhotoScale, {{mustReference}});
        RateValue(report.twoPhotoPoints.percent, twoPhotoScale, UpToMark(3, {tryMoreReferences}));
    }

    AuditAssessment Finish()
    {
        // The search runs through `priorities`, so their order decides, not that of the
        // suggestions. If mustMarkFiducials was collected before mustReference, only mustReference
        // remains. The mark is not touched.
        const auto urgent = std::ranges::find_first_of(priorities, result.suggestions);
        if (urgent != priorities.end())
            result.suggestions = {*urgent};
        return result;
    }

private:
    // Makes `mark` copies of the group, one for each mark from 1 up. With 3, a figure that earns 4
    // or 5 brings no advice.
    static std::vector<Group> UpToMark(std::size_t mark, const Group& group) { return {mark, group}; }

    AuditAssessment result;
};

} // namespace

AuditAssessment AssessAudit(const AuditReport& report)
{
    Assessor assessor;
    assessor.RatePointCount(report.totalPoints.count);
    assessor.RatePhotographs(report);
    assessor.RateRays(report);
    assessor.RatePointCount(report.MultiPhotoPoints());
    // Unused photographs do not count here. With four photographs, three of them unused, the total
    // earns mark 5 but this figure earns mark 1.
    assessor.RateValue(report.photos.good + report.photos.weak, photoCountScale, {{mustHaveTwoGoodPhotos}});
    return assessor.Finish();
}

} // namespace quintor
