/*
 * Checks the textures cut out of an oblique, distorted photograph of a chessboard. The fixture
 * computes the photograph by following each pixel's ray to the board, so the right colour at any
 * place is known. One test exports to VRML and looks the squares up again through the file's own
 * texture coordinates; the others call the triangle mapping directly, for areas that the
 * photograph does not show and for limits of size.
 */
#include "exports/vrml/texture_extract.h"

#include "export_fixture.h"
#include "exports/vrml/vrml_file_writer.h"
#include "imaging/image_cache.h"
#include "model/cameras/orientation.h"
#include "model/photos/marked_point.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "support/scenes/scene.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quintor {
namespace {

constexpr int squares = 4; // The board runs from 0 to 4 m in x and y.

/// A horizontal chessboard that fills an oblique photograph taken through a lens with strong distortion.
class Chessboard : public testing::Test {
protected:
    Chessboard()
    {
        Scene scene{.size = {4, 4, 1}, .camera = {.distortion = {1e-4, 0, 0, 0}}, .pointCount = 4};
        scene.photos = {
            {folder / "board.bmp", width, height, {station, AnglesFromDirection({-1.0, 5.0, -5.0}, 0.1)}, {}}};
        for (int i = 0; i < 4; ++i) {
            // With its corners as control points, the project has the board's own coordinates, so
            // places in the file can be compared with the squares directly.
            scene.controlPoints[i] = corners[i];
            // Textures are cut by projection: the marks only give the side that faces and 60 pixels to the metre.
            scene.marks.push_back({0, i, {60.0 * corners[i].x(), 300.0 - 60.0 * corners[i].y()}});
        }
        // Two triangles that share the diagonal from corner 0 to corner 2 and cover the whole
        // board.
        scene.surfaces = {{0, 1, 2}, {2, 3, 0}};
        project = BuildProject(scene);
        photo = project->GetPhotoCollection().FindPhotographByNumber(1);
    }

    /// Each pixel shows what the ray of a mark at its centre meets.
    Image Photographed() const
    {
        // The probe serves only to ask the project's own camera for a ray, so the lens distortion
        // is the one that the export has to undo. It is not added to the project.
        const auto probe = std::make_shared<MarkedPoint>();
        probe->SetPhotograph(photo);
        Image image(width, height, true);
        std::vector<QRgb> row(width);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                probe->SetImagePosition(Point2DRandom(Point2DDouble(x + 0.5, y + 0.5)));
                const Point3DDouble ray = *probe->GetRayDirection();
                // Follows the ray to the plane z = 0. With the station at height 5 and a ray that
                // falls by 2.5, the factor is -2 and the hit lies two ray lengths ahead.
                const Point3DDouble hit = station - ray * (station.z() / ray.z());
                row[x] = IsWhite(hit) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            }
            image.PutRow(y, row);
        }
        return image;
    }

    static bool IsWhite(const Point3DDouble& at)
    {
        // Floor, unlike truncation, keeps -0.5 and 0.5 in different squares, so the pattern goes
        // on beyond the board: (0.5, 0.5) is white, (1.5, 0.5) and (-0.5, 0.5) are black.
        return std::lround(std::floor(at.x()) + std::floor(at.y())) % 2 == 0;
    }

    static constexpr int width = 750;
    static constexpr int height = 500;
    const Point3DDouble station{3.35, -2.6, 5.0};
    const std::array<Point3DDouble, 4> corners{{{0, 0, 0}, {squares, 0, 0}, {squares, squares, 0}, {0, squares, 0}}};
    TemporaryFolder folder;
    std::shared_ptr<Project> project;
    std::shared_ptr<Photograph> photo;
};

/// A textured triangle as the independent reader lists it.
struct MappedFace {
    // Brackets are dropped first so that the numbers can be read as plain words. Then follow three
    // corners, a word, three coordinate pairs, another word and the file's name.
    explicit MappedFace(std::string line)
    {
        std::erase_if(line, [](char c) { return c == '(' || c == ')'; });
        std::istringstream words(line);
        std::string word;
        words >> word;
        for (Point3DDouble& corner : corners)
            words >> corner.x() >> corner.y() >> corner.z();
        words >> word;
        for (Point2DDouble& st : coordinates)
            words >> st.x() >> st.y();
        words >> word >> fileName;
    }

    /// Where a viewer looks up a point of the plane z = 0, in texels from the upper left corner. Nothing outside the
    /// face.
    std::optional<Point2DDouble> TexelOf(const Point3DDouble& point, QSize size) const
    {
        // Twice the signed area. Dividing by it makes the weights add up to 1 and come out
        // positive inside, whichever way round the corners run.
        const double area = (corners[1] - corners[0]).cross(corners[2] - corners[0]).z();
        Point2DDouble st;
        for (int i = 0; i < 3; ++i) {
            const double weight = (corners[(i + 1) % 3] - point).cross(corners[(i + 2) % 3] - point).z() / area;
            // The small margin lets points on an edge, and the corners themselves, count as inside
            // in spite of rounding.
            if (weight < -1e-9)
                return std::nullopt;
            st += coordinates[i] * weight;
        }
        // Texture coordinates count upwards from the bottom, rows downwards from the top: a second
        // coordinate of 1 is row 0.
        return Point2DDouble(st.x() * size.width(), (1.0 - st.y()) * size.height());
    }

    std::array<Point3DDouble, 3> corners;
    std::array<Point2DDouble, 3> coordinates;
    std::string fileName;
};

TEST_F(Chessboard, ItsCornersLieWithinOneAndAHalfTexelsOfWhereTheFilePutsThem)
{
    // The constructor only names this file; the export needs its pixels, so it has to be written
    // first.
    ASSERT_TRUE(Photographed().GetPixels().save(QString::fromStdString((folder / "board.bmp").string())));
    ImageCache images;
    for (const double quality : {0.5, 0.8}) { // The nearest pixel, then the blend.
        ASSERT_TRUE(
            WriteVRML(*project, folder / "board.wrl", {.textureQuality = quality, .extractorOrder = {1}}, images));
        const Listing listing = ReadWithCoin({folder / "board.wrl"})[0];
        ASSERT_EQ(listing.size(), 2U);

        int checked = 0;
        for (const std::string& line : listing) {
            const MappedFace face(line);
            const Image texture = ImageFile(folder / face.fileName).Load();
            const auto texelOf = [&](const Point3DDouble& point) { return face.TexelOf(point, texture.GetSize()); };
            // Metres per texel. The first edge of either surface is a side of the board, 4 m long,
            // so 240 texels along it would make a texel 0.0167 m.
            const double texel = squares / Distance(*texelOf(face.corners[0]), *texelOf(face.corners[1]));

            // A corner that is off by 1.5 texels puts at least one of these probes around it into the wrong square.
            for (int corner = 0; corner < (squares + 1) * (squares + 1); ++corner) {
                const auto [x, y] = std::div(corner, squares + 1);
                for (const auto& [dx, dy] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
                    // The diagonal step (1, 1) is as long as the root of 2, so after the division
                    // the probe lies exactly 1.5 texels from the corner.
                    const Point3DDouble probe =
                        Point3DDouble(x, y, 0) + Point3DDouble(dx, dy, 0) * (1.5 * texel / std::sqrt(2.0));
                    // Probes outside this face are skipped; the other face or none takes them.
                    if (const auto at = texelOf(probe)) {
                        // Texel 3 has its centre at 3.5, but is sampled at 3, hence the half.
                        EXPECT_EQ(qGray(*texture.SamplePixel(at->x() - 0.5, at->y() - 0.5, true)) > 128, IsWhite(probe))
                            << "corner " << x << ", " << y << " at quality " << quality;
                        ++checked;
                    }
                }
            }
        }
        // Of the 25 corners, 9 inner ones have four probes on the board, 12 on the sides have two
        // and 4 at the ends have one: 36 + 24 + 4 = 64. Probes on the shared diagonal count in
        // both faces, so there may be more.
        EXPECT_GE(checked, 64);
    }
}

TEST_F(Chessboard, WhatThePhotographDoesNotShowIsGreyOrBlack)
{
    // In an all-white photograph, every darker texel must come from the filling.
    QImage white(width, height, QImage::Format_RGB32);
    white.fill(Qt::white);
    // Its long edge runs along x, and its apex lies behind the camera.
    const auto mapping = TextureExtract::SetUpTriangleMapping({{{-18, 2, 0}, {22, 2, 0}, {2, -18, 0}}}, 100);
    ASSERT_TRUE(mapping);
    for (const bool bilinear : {false, true}) {
        const Image texture = mapping->Extract(*photo, Image(white), bilinear).value();
        const auto greyAt = [&](int x, int y) { return qGray(texture.GetRow(y)[x]); };
        // The edge of 40 m gets 100 columns, or 2.5 to the metre, so the height of 20 m gets 50
        // rows. Row 49 lies at the long edge and row 0 at the apex.
        ASSERT_EQ(texture.GetSize(), QSize(100, 50));
        EXPECT_EQ(greyAt(50, 46), 255);
        EXPECT_EQ(greyAt(2, 2), 128) << "beside the triangle";
        EXPECT_EQ(greyAt(10, 46), bilinear ? 0 : 128) << "beside the photograph";
        EXPECT_EQ(greyAt(50, 6), bilinear ? 0 : 128) << "behind the camera";
    }
}

TEST_F(Chessboard, ATextureHasAtLeastTwoRowsAndAtMost8192Columns)
{
    // A base of 4 m with a height of `apex`, so the rows are the columns times apex / 4.
    const auto sliver = [](double apex) { return TextureExtract::Triangle{{{0, 0, 0}, {4, 0, 0}, {0.01, apex, 0}}}; };
    EXPECT_FALSE(TextureExtract::SetUpTriangleMapping(sliver(0.0), 1000));
    // 100 columns would leave 1.25 rows, too few for a texture; the triangle before has no area at
    // all.
    EXPECT_FALSE(TextureExtract::SetUpTriangleMapping(sliver(0.05), 100));
    const auto wide = TextureExtract::SetUpTriangleMapping(sliver(0.005), 70000);
    // The 70000 columns asked for are cut to 8192, and the rows shrink with them: 8192 * 0.005 / 4
    // = 10.24, which gives 10.
    EXPECT_EQ(wide.value().Extract(*photo, Image(width, height, true), false).value().GetSize(), QSize(8192, 10));
}

} // namespace
} // namespace quintor
