/*
 * Reads a scene from text records and writes one back as text. Reading makes two passes over the
 * lines: CollectNumbers gathers the photograph and mark numbers, then ReadSceneFile fills the
 * scene, turning each number into an index by its place in the sorted list. That is why a record
 * may refer to one further down. A Record hands out its words from left to right, so the order of
 * the calls on it is the order of the columns.
 */
#include "support/scenes/scene_file.h"

#include "core/angles.h"
#include "core/files.h"
#include "core/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace quintor {
namespace {

/// The words of one line, taken from left to right.
class Record {
public:
    // Without a '#', find gives npos and the whole line is kept. The kind is scanned off the front
    // of rest, so rest must stay declared, and thus initialised, before kind.
    Record(std::string_view line, int lineNumber)
        : rest(line.substr(0, line.find('#'))), kind(ScanWord(rest)), lineNumber(lineNumber)
    {}

    std::string_view Kind() const { return kind; }
    std::string_view Word() { return ScanWord(rest); }

    double Number()
    {
        const auto number = ParseDouble(Word());
        Require(number.has_value(), "a number");
        return number.value_or(0.0);
    }

    // Text that does not parse counts as 0, so one test refuses it together with zero and negative
    // numbers.
    int Positive()
    {
        const int number = ParseInt(Word()).value_or(0);
        Require(number > 0, "a positive whole number");
        return number;
    }

    /// Takes a number and answers its place among these ascending ones.
    int IndexIn(const std::vector<int>& numbers)
    {
        // Among 3, 7 and 12, the number 7 gives index 1; 8 lands on 12, which is not equal, and
        // throws.
        const int number = Positive();
        const auto found = std::ranges::lower_bound(numbers, number);
        Require(found != numbers.end() && *found == number, "a known photograph or marked point");
        return static_cast<int>(found - numbers.begin());
    }

    // Braces evaluate their items from left to right; as function arguments in parentheses the
    // calls could run in another order and swap the coordinates.
    Point2DDouble Pair() { return {Number(), Number()}; }
    Point3DDouble Triple() { return {Number(), Number(), Number()}; }

    void Require(bool condition, std::string_view expected) const
    {
        if (!condition)
            throw std::runtime_error(fmt::format("line {}: expected {}", lineNumber, expected));
    }

private:
    // Both views point into the text of the file, which must outlive the record.
    std::string_view rest;
    std::string_view kind;
    int lineNumber;
};

void CollectNumbers(const std::vector<Record>& records, SceneFile& file)
{
    std::set<int> photos;
    std::set<int> points;
    // Each record is copied, so the words taken here are still there for the second pass.
    for (Record record : records) {
        if (record.Kind() == "photo") {
            record.Require(photos.insert(record.Positive()).second, "a new photograph");
        } else if (record.Kind() == "mark") {
            // Skips the photograph's number, which the second pass checks against the known ones.
            record.Word();
            points.insert(record.Positive());
        }
    }
    // Sets iterate in ascending order, which the binary search in IndexIn needs.
    file.photoNumbers.assign(photos.begin(), photos.end());
    file.pointNumbers.assign(points.begin(), points.end());
    file.scene.photos.resize(photos.size());
    file.scene.pointCount = static_cast<int>(points.size());
}

ScenePhoto ReadPhoto(Record& record, const std::filesystem::path& folder)
{
    const std::string_view name = record.Word();
    return {name == "-" ? std::filesystem::path() : folder / name, record.Positive(), record.Positive(),
            ScenePose{record.Triple(), record.Triple() * DegToRad}};
}

} // namespace

SceneFile ReadSceneFile(const std::filesystem::path& path)
{
    const std::string text = ReadWholeFile(path);
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    std::vector<Record> records;
    // Blank lines become records too, so the count so far plus one is the line number for
    // messages.
    for (const std::string_view line : Split(text, '\n'))
        records.emplace_back(line, static_cast<int>(records.size()) + 1);

    SceneFile file;
    CollectNumbers(records, file);
    Scene& scene = file.scene;
    std::set<std::pair<int, int>> marked;
    for (Record& record : records) {
        const auto point = [&] { return record.IndexIn(file.pointNumbers); };
        if (record.Kind() == "size") {
            scene.size = record.Triple();
        } else if (record.Kind() == "camera") {
            scene.camera = {record.Number(),
                            record.Pair(),
                            record.Pair(),
                            {record.Number(), record.Number(), record.Number(), record.Number()}};
        } else if (record.Kind() == "photo") {
            const int photo = record.IndexIn(file.photoNumbers);
            scene.photos[photo] = ReadPhoto(record, folder);
        } else if (record.Kind() == "mark") {
            // With photographs 3 and 7 and points 10, 20 and 30, the words 7 20 become photo 1 and
            // point 1.
            const SceneMark mark{record.IndexIn(file.photoNumbers), point(), record.Pair()};
            record.Require(marked.emplace(mark.photo, mark.point).second, "one mark of a point on a photograph");
            scene.marks.push_back(mark);
        } else if (record.Kind() == "line") {
            scene.lines.push_back({point(), point()});
        } else if (record.Kind() == "surface") {
            scene.surfaces.push_back({point(), point(), point()});
        } else {
            // Blank and comment lines have an empty kind and pass; any other unknown word throws.
            record.Require(record.Kind().empty(), "a known kind of record");
        }
    }
    return file;
}

// Numbers are formatted with plain braces, which give the shortest digits that read back as the
// same double.
void WriteSceneFile(const Scene& scene, const std::filesystem::path& path)
{
    std::string text = fmt::format("size {} {} {}\n", scene.size.x(), scene.size.y(), scene.size.z());
    const SceneCamera& camera = scene.camera;
    text += fmt::format("camera {} {} {} {} {} {} {} {} {}\n", camera.focalLength, camera.principalPoint.x(),
                        camera.principalPoint.y(), camera.formatSize.x(), camera.formatSize.y(), camera.distortion[0],
                        camera.distortion[1], camera.distortion[2], camera.distortion[3]);
    for (std::size_t i = 0; i < scene.photos.size(); ++i) {
        const ScenePhoto& photo = scene.photos[i];
        const Point3DDouble angles = photo.station.angles / DegToRad;
        text += fmt::format("photo {} - {} {} {} {} {} {} {} {}\n", i + 1, photo.width, photo.height,
                            photo.station.position.x(), photo.station.position.y(), photo.station.position.z(),
                            angles.x(), angles.y(), angles.z());
    }
    // Indices are raised by one because the reader refuses 0. It counts points by their marks, so
    // each point needs one: if only points 0 and 2 were marked, they would be read back as 0 and
    // 1.
    for (const SceneMark& mark : scene.marks)
        text += fmt::format("mark {} {} {} {}\n", mark.photo + 1, mark.point + 1, mark.position.x(), mark.position.y());
    for (const auto& [from, to] : scene.lines)
        text += fmt::format("line {} {}\n", from + 1, to + 1);
    for (const auto& [a, b, c] : scene.surfaces)
        text += fmt::format("surface {} {} {}\n", a + 1, b + 1, c + 1);
    WriteWholeFile(path, text);
}

} // namespace quintor
