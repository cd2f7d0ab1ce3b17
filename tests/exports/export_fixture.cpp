/*
 * Builds the small project that the export tests share by computing where known points appear in
 * two photographs looking straight down. The project refers to image files without writing them; a
 * separate function paints them under the same names for tests that need pixels.
 */
#include "export_fixture.h"

#include "core/files.h"
#include "support/scenes/scene.h"

#include <QImage>

#include <gtest/gtest.h>

namespace quintor {

namespace {

constexpr int imageWidth = 600;
constexpr int imageHeight = 400;

std::filesystem::path ImagePath(const std::filesystem::path& folder, int number)
{
    return folder / ("photo" + std::to_string(number) + ".bmp");
}

} // namespace

std::shared_ptr<Project> MakeRoofProject(const std::filesystem::path& imageFolder)
{
    const std::vector<Point3DDouble> points{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0.5}, {1, -0.5, 0}};
    // Indices start at 0 here, so index 4 is point 5.
    Scene scene{
        .size = {2, 1, 0.5}, .pointCount = 5, .lines = {{0, 1}, {0, 4}}, .surfaces = {{0, 4, 1}, {0, 1, 2}, {0, 2, 3}}};
    // The focal length in pixels: 30 on a format 36 wide would give 500 for 600 pixels.
    const double pixelsPerUnitSlope = scene.camera.focalLength * imageWidth / scene.camera.formatSize.x();
    for (int photo = 0; photo < 2; ++photo) {
        const Point3DDouble station(0.5 + photo, 0.5, 5.0);
        scene.photos.push_back({ImagePath(imageFolder, photo + 1), imageWidth, imageHeight, {station, {}}, {}});
        // The second photograph leaves out point 5, which therefore has one mark.
        for (int point = 0; point < (photo == 0 ? 5 : 4); ++point) {
            const Point3DDouble ray = points[point] - station;
            // The rays point down, so ray.z() is negative. From (0.5, 0.5, 5) the ray to (2, 0, 0)
            // is (1.5, -0.5, -5), which gives an offset of 0.3 and 0.1 focal lengths: right of the
            // centre and below it.
            const Point2DDouble offset = Point2DDouble(-ray.x(), ray.y()) * (pixelsPerUnitSlope / ray.z());
            scene.marks.push_back({photo, point, Point2DDouble(imageWidth, imageHeight) / 2.0 + offset});
        }
    }
    for (int point = 0; point < 4; ++point)
        scene.controlPoints[point] = points[point];
    return BuildProject(scene);
}

void PaintPhotograph(const std::filesystem::path& imageFolder, int number, const QColor& colour)
{
    QImage picture(imageWidth, imageHeight, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(ImagePath(imageFolder, number).string())));
}

std::map<std::string, std::string> FolderContents(const TemporaryFolder& folder)
{
    std::map<std::string, std::string> contents;
    for (const std::string& name : folder.Names())
        contents[name] = ReadWholeFile(folder / name);
    return contents;
}

} // namespace quintor
