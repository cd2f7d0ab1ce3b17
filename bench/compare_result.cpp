// compare_result RESULT REFERENCE
//
// Compares what adjust_scene printed with a reference in the same format: surveyed stations and points, or the result
// of another implementation. A free network floats, so each set is first carried onto the reference by the similarity
// transform that fits it best. Prints, in the reference's units:
//
//     stations 11 rms 0.0023 mean 0.0021 max 0.0040    distance of each station from its reference, after the fit
//     points 200 rms 0.0001 max 0.0003 unfitted 0.0004    the same for the points, and the largest distance without
//                                                         the fit
//     deviations 200 worst 1.2%                 largest relative difference of a point's standard deviation, when
//                                               both have them
//     station deviations 11 worst 0.013%        the same of the stations' positions
//
// Points and stations are matched by their numbers; those that either file lacks are left out.

#include "core/files.h"
#include "core/strings.h"
#include "support/scenes/similarity_fit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace quintor {
namespace {

struct Located {
    Point3DDouble position;
    Point3DDouble deviation; ///< Zero when the file gives none.
};

struct ResultFile {
    std::map<int, Located> stations;
    std::map<int, Located> points;
};

ResultFile ReadResult(const std::filesystem::path& path)
{
    ResultFile file;
    const std::string text = ReadWholeFile(path);
    for (std::string_view line : Split(text, '\n')) {
        const std::string_view kind = ScanWord(line);
        if (kind != "station" && kind != "point")
            continue;
        std::vector<double> numbers;
        while (const auto number = ParseDouble(ScanWord(line)))
            numbers.push_back(*number);
        if (numbers.size() < 4)
            throw std::runtime_error(fmt::format("{}: a {} without its coordinates", path.string(), kind));
        Located located{{numbers[1], numbers[2], numbers[3]}, {}};
        if (kind == "point" && numbers.size() >= 7)
            located.deviation = {numbers[4], numbers[5], numbers[6]};
        if (kind == "station" && numbers.size() >= 10)
            located.deviation = {numbers[7], numbers[8], numbers[9]};
        (kind == "station" ? file.stations : file.points)[static_cast<int>(numbers[0])] = located;
    }
    return file;
}

struct Pairs {
    std::vector<const Located*> found;
    std::vector<const Located*> reference;
};

Pairs Matched(const std::map<int, Located>& found, const std::map<int, Located>& reference)
{
    Pairs pairs;
    for (const auto& [number, located] : found) {
        if (const auto other = reference.find(number); other != reference.end()) {
            pairs.found.push_back(&located);
            pairs.reference.push_back(&other->second);
        }
    }
    return pairs;
}

std::vector<Point3DDouble> Positions(const std::vector<const Located*>& located)
{
    std::vector<Point3DDouble> positions;
    positions.reserve(located.size());
    for (const Located* one : located)
        positions.push_back(one->position);
    return positions;
}

/// The distances of the found positions from the reference ones, after the best fit.
std::vector<double> DistancesAfterFit(const Pairs& pairs)
{
    const std::vector<Point3DDouble> from = Positions(pairs.found);
    const std::vector<Point3DDouble> to = Positions(pairs.reference);
    std::vector<double> distances;
    if (from.size() < 3)
        return distances;
    const Similarity fit = FitSimilarity(from, to);
    for (std::size_t i = 0; i < from.size(); ++i)
        distances.push_back(Distance(fit(from[i]), to[i]));
    return distances;
}

void PrintStations(const Pairs& pairs)
{
    const std::vector<double> distances = DistancesAfterFit(pairs);
    if (distances.empty())
        return;
    double sum = 0.0;
    double squares = 0.0;
    for (const double distance : distances) {
        sum += distance;
        squares += distance * distance;
    }
    const auto count = static_cast<double>(distances.size());
    fmt::print("stations {} rms {:.3g} mean {:.3g} max {:.3g}\n", distances.size(), std::sqrt(squares / count),
               sum / count, std::ranges::max(distances));
}

void PrintPoints(const Pairs& pairs)
{
    const std::vector<double> distances = DistancesAfterFit(pairs);
    if (distances.empty())
        return;
    double squares = 0.0;
    for (const double distance : distances)
        squares += distance * distance;
    double apart = 0.0;
    for (std::size_t i = 0; i < pairs.found.size(); ++i)
        apart = std::max(apart, Distance(pairs.found[i]->position, pairs.reference[i]->position));
    fmt::print("points {} rms {:.3g} max {:.3g} unfitted {:.3g}\n", distances.size(),
               std::sqrt(squares / static_cast<double>(distances.size())), std::ranges::max(distances), apart);
}

/// The scale of the fit is near 1 for any sensible reference, so the deviations are compared as they stand.
void PrintDeviations(const Pairs& pairs, std::string_view what)
{
    int compared = 0;
    double worst = 0.0;
    for (std::size_t i = 0; i < pairs.found.size(); ++i) {
        const Point3DDouble& found = pairs.found[i]->deviation;
        const Point3DDouble& reference = pairs.reference[i]->deviation;
        if (std::ranges::min(reference) <= 0.0)
            continue;
        ++compared;
        for (int axis = 1; axis <= 3; ++axis)
            worst = std::max(worst, std::abs(found.element(axis) / reference.element(axis) - 1.0));
    }
    if (compared > 0)
        fmt::print("{} {} worst {:.2g}%\n", what, compared, worst * 100.0);
}

} // namespace
} // namespace quintor

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("Usage: compare_result RESULT REFERENCE\n", stderr);
        return 2;
    }
    try {
        using namespace quintor;
        const ResultFile found = ReadResult(argv[1]);
        const ResultFile reference = ReadResult(argv[2]);
        const Pairs stations = Matched(found.stations, reference.stations);
        PrintStations(stations);
        const Pairs points = Matched(found.points, reference.points);
        PrintPoints(points);
        PrintDeviations(points, "deviations");
        PrintDeviations(stations, "station deviations");
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "compare_result: %s\n", failure.what());
        return 2;
    }
}
