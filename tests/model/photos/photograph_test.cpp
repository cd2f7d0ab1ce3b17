/*
 * Checks how a photograph converts between pixels and positions on its camera's format, and how
 * its marks follow changes. Without fiducials the conversion follows from image size and format;
 * with them it is fitted to the marked fiducials. The helpers give each photo a camera of its own,
 * and the scanned one has its fiducials where a known map sends the marks, so the fit must
 * reproduce that map. The last tests use an open project, where marks go through the point manager
 * and an undo must notify dependents in the right order.
 */
#include "model/cameras/camera_station.h"
#include "model/cameras/camera_types.h"
#include "model/cameras/fiducial.h"
#include "model/open_project.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

/// 700 x 480 pixels on a format of 35 x 24 mm, with the principal point in the middle.
std::shared_ptr<Photograph> PhotoWithFiducialsAt(const std::vector<Point2DDouble>& positions)
{
    const auto camera = std::make_shared<Camera>();
    // Without positions the camera is one without fiducials, and the photo converts by its format
    // alone.
    camera->SetHasFiducials(!positions.empty());
    // The fiducials share one name, so tests tell them apart by their place in the list or by
    // number.
    for (const Point2DDouble& position : positions)
        camera->AddFiducial(std::make_shared<Fiducial>("F", position));
    auto photo = std::make_shared<Photograph>();
    photo->SetImageSize(700, 480);
    photo->SetCamera(camera);
    return photo;
}

// Pixel i marks fiducial i, so the camera needs at least as many fiducials as there are pixels.
void MarkFiducials(Photograph& photo, const std::vector<Point2DDouble>& pixels)
{
    for (std::size_t i = 0; i < pixels.size(); ++i)
        photo.AddFiducialMark(pixels[i], photo.GetCamera()->GetFiducials()[i]);
}

/// A scan of film with four fiducials, a little skew, and their marks.
const PlaneMap scan{{0.05, 0.004}, {-0.002, 0.048}, {1.0, -0.5}};
const std::vector<Point2DDouble> scanMarks{{20, 30}, {680, 10}, {670, 460}, {15, 450}};

std::shared_ptr<Photograph> ScannedPhoto()
{
    const auto photo =
        PhotoWithFiducialsAt({scan(scanMarks[0]), scan(scanMarks[1]), scan(scanMarks[2]), scan(scanMarks[3])});
    MarkFiducials(*photo, scanMarks);
    return photo;
}

TEST(InteriorOrientation, WithoutFiducialsFollowsFromTheFormat)
{
    const auto photo = PhotoWithFiducialsAt({});
    photo->GetCamera()->SetPixelAspect(RandomVariable(2.0));
    const Point2DRandom corner{{700.0, 1.0}, {480.0, 1.0}};
    const Point2DRandom converted = photo->ConvertImageToPhoto(corner).value();
    // One pixel is 35 / 700 = 0.05 mm. The corner is 350 and 240 pixels from the middle, so 17.5
    // and 12 mm, with y turned round because it points up on the photo. The pixel aspect of 2 has
    // no effect without fiducials.
    EXPECT_LT(Distance(converted.values(), {17.5, -12.0}), 1e-12);
    // Variances scale with the square: 1 x 0.05 x 0.05.
    EXPECT_NEAR(converted.y().Variance(), 0.0025, 1e-15);

    // The way back needs a camera station; until there is one it gives no value.
    EXPECT_FALSE(photo->ConvertPhotoToImage(converted));
    photo->SetCameraStation(std::make_shared<CameraStation>());
    const Point2DRandom back = photo->ConvertPhotoToImage(converted).value();
    EXPECT_LT(Distance(back.values(), corner.values()), 1e-9);
    EXPECT_NEAR(back.x().Variance(), 1.0, 1e-12);
}

TEST(InteriorOrientation, FourFiducialsGiveBackASkewScanAndTheAspectStretchesX)
{
    const auto photo = ScannedPhoto();
    photo->GetCamera()->SetPixelAspect(RandomVariable(1.25));
    photo->SetCameraStation(std::make_shared<CameraStation>());

    const Point2DRandom pixel(Point2DDouble(123, 321));
    const Point2DDouble inFrame = scan(pixel.values());
    // The fiducial transform alone leaves out the pixel aspect, which is applied to x afterwards,
    // before the principal point at (17.5, 12) is taken off.
    EXPECT_LT(Distance(photo->ApplyFiducialTransform(pixel).value().values(), inFrame), 1e-12);
    const Point2DRandom converted = photo->ConvertImageToPhoto(pixel).value();
    EXPECT_LT(Distance(converted.values(), {inFrame.x() * 1.25 - 17.5, 12.0 - inFrame.y()}), 1e-12);
    EXPECT_LT(Distance(photo->ConvertPhotoToImage(converted).value().values(), pixel.values()), 1e-9);
}

TEST(InteriorOrientation, ConvertsWithTheValuesOfACameraUnderCalibrationAsWithItsOwn)
{
    const FormatGeometry calibrated{.size = {36.2, 24.5}, .principalPoint = {18.3, 11.6}, .pixelAspect = 1.1};
    const Point2DRandom pixel{{123.0, 0.25}, {321.0, 0.5}};

    // Both kinds of photo must pass: one converts by its format, the other by its fiducials.
    for (const auto& photo : {PhotoWithFiducialsAt({}), ScannedPhoto()}) {
        // Taken before the camera is changed below, and used with the calibrated values in place
        // of the camera's own.
        const ImageGeometry geometry = photo->GetImageGeometry().value();
        const Point2DRandom converted = ImageToPhoto(pixel, geometry, calibrated);
        EXPECT_LT(Distance(PhotoToImage(converted, geometry, calibrated).values(), pixel.values()), 1e-9);

        // By the five values, in each of which the conversion is linear.
        const ImageToPhotoSlopes slopes = ImageToPhotoSlopesAt(pixel.values(), geometry);
        // Changes one value of a copy by 0.5 and expects the result to shift by half the slope.
        // For example, a principal point 0.5 further along x takes 0.5 off the converted x. The
        // slopes are computed without the format, so they must hold whatever its values are.
        const auto expectSlope = [&](auto alter, const Point2DDouble& slope) {
            FormatGeometry changed = calibrated;
            alter(changed);
            const Point2DDouble difference = ImageToPhoto(pixel, geometry, changed).values() - converted.values();
            EXPECT_LT(Distance(difference, slope * 0.5), 1e-12);
        };
        expectSlope([](FormatGeometry& format) { format.principalPoint.x() += 0.5; }, slopes.byPrincipalX);
        expectSlope([](FormatGeometry& format) { format.principalPoint.y() += 0.5; }, slopes.byPrincipalY);
        expectSlope([](FormatGeometry& format) { format.size.x() += 0.5; }, slopes.byFormatWidth);
        expectSlope([](FormatGeometry& format) { format.size.y() += 0.5; }, slopes.byFormatHeight);
        expectSlope([](FormatGeometry& format) { format.pixelAspect += 0.5; }, slopes.byPixelAspect);

        // Once the camera itself has the calibrated values, the photo's own conversion has to
        // agree with the one above.
        Camera& camera = *photo->GetCamera();
        camera.SetFormatSize(Point2DRandom(calibrated.size), CameraUnit::Millimetres);
        camera.SetPrincipalPoint(Point2DRandom(calibrated.principalPoint), CameraUnit::Millimetres);
        camera.SetPixelAspect(RandomVariable(calibrated.pixelAspect));
        // The camera holds metres, so the values may come back in other last bits.
        const Point2DRandom own = photo->ConvertImageToPhoto(pixel).value();
        EXPECT_LT(Distance(own.values(), converted.values()), 1e-12);
        EXPECT_DOUBLE_EQ(own.y().Variance(), converted.y().Variance());
    }
}

TEST(InteriorOrientation, AMarkGivesItsImagePositionRelativeToTheImageOrInTheFiducialFrame)
{
    const auto markAt = [](const Point2DDouble& pixel, const std::shared_ptr<Photograph>& photo) {
        auto mark = std::make_shared<MarkedPoint>(Point2DRandom(pixel));
        mark->SetPhotograph(photo);
        return mark;
    };
    const auto digital = PhotoWithFiducialsAt({});
    const auto half = markAt({350, 240}, digital);
    // 350 / 700 and 240 / 480 both give 0.5, and the middle of the image is the principal point,
    // hence the photo position (0, 0).
    EXPECT_LT(Distance(half->GetRelativeImagePosition().values(), {0.5, 0.5}), 1e-15);
    EXPECT_LT(Distance(half->ConvertToPhotoPosition().values(), {0.0, 0.0}), 1e-15);

    const auto scanned = ScannedPhoto();
    const auto onFilm = markAt(scanMarks[2], scanned);
    // With fiducials the relative position is (0, 0), and the photo position is the one in the
    // fiducial frame, without the principal point taken off.
    EXPECT_LT(Distance(onFilm->GetRelativeImagePosition().values(), {0.0, 0.0}), 1e-15);
    EXPECT_LT(Distance(onFilm->ConvertToPhotoPosition().values(), scan(scanMarks[2])), 1e-9);

    const auto noCamera = std::make_shared<Photograph>();
    noCamera->SetImageSize(700, 480);
    // Without a camera, or without a photo at all, the relative position is (-100, -100), far
    // outside the image.
    EXPECT_LT(Distance(markAt({350, 240}, noCamera)->GetRelativeImagePosition().values(), {-100.0, -100.0}), 1e-15);
    EXPECT_LT(Distance(markAt({350, 240}, nullptr)->GetRelativeImagePosition().values(), {-100.0, -100.0}), 1e-15);
}

TEST(InteriorOrientation, NeedsTwoMarksOfTwoFiducialsOrThreeThatAreSpread)
{
    const std::vector<Point2DDouble> two{{1, 2}, {30, 20}};
    const std::vector<Point2DDouble> four{{0, 0}, {35, 0}, {0, 24}, {35, 24}};
    // Two marks are enough when the camera has just two fiducials. With four, at least three are
    // needed, spread over a third of the image each way: 700 / 3 pixels across and 480 / 3 = 160
    // down. So 160 fits and 159 does not. Marks in line fail however far apart they are, because
    // they say nothing about the direction across the line.
    const struct {
        const char* name;
        std::vector<Point2DDouble> fiducials;
        std::vector<Point2DDouble> marks;
        bool fits;
    } cases[] = {
        {"two of two", two, {{600, 40}, {50, 400}}, true},
        {"two that coincide", two, {{600, 40}, {600, 40}}, false},
        {"two of four", four, {{0, 0}, {700, 480}}, false},
        {"a third exactly", four, {{0, 0}, {700 / 3.0, 0}, {0, 160}}, true},
        {"under a third", four, {{0, 0}, {700, 0}, {0, 159}}, false},
        {"in line", four, {{1.1, 0.7}, {330, 210}, {660, 420}}, false},
    };
    for (const auto& [name, fiducials, marks, fits] : cases) {
        const auto photo = PhotoWithFiducialsAt(fiducials);
        MarkFiducials(*photo, marks);
        ASSERT_EQ(photo->CanConvertImageToPhoto(), fits) << name;
        // Where nothing fits there is no transformed value to read, so the loop is skipped.
        for (std::size_t i = 0; fits && i < marks.size(); ++i)
            EXPECT_LT(Distance(photo->ApplyFiducialTransform(Point2DRandom(marks[i])).value().values(), fiducials[i]),
                      1e-9)
                << name;
    }
}

TEST(Photograph, FiducialMarksFollowANewCameraByNumberOrByPlace)
{
    for (const bool byNumber : {false, true}) {
        const auto photo = PhotoWithFiducialsAt({{0, 0}, {1, 0}, {2, 0}});
        MarkFiducials(*photo, {{0, 0}, {1, 1}, {2, 2}});
        const auto oldCamera = photo->GetCamera();
        oldCamera->RenumberFiducials();
        // The photo made here is gone after this statement, while the copied pointer keeps its
        // camera.
        const auto newCamera = PhotoWithFiducialsAt({{0, 0}, {1, 0}})->GetCamera();
        // The numbers run against the places, so the two ways of matching give different results.
        // By place, marks 0 and 1 go to fiducials 0 and 1 and mark 2 is left over. By number, mark
        // 2 goes to the fiducial numbered 3, mark 0 to the one numbered 1, and mark 1 finds none.
        newCamera->GetFiducials()[0]->SetNumber(3);
        newCamera->GetFiducials()[1]->SetNumber(1);

        photo->SetCamera(newCamera, byNumber);
        const auto& marks = photo->GetFiducialMarks();
        EXPECT_THAT(newCamera->GetFiducials()[0]->GetMarks(), testing::ElementsAre(marks[byNumber ? 2 : 0]));
        EXPECT_EQ(marks[byNumber ? 0 : 1]->GetFiducial(), newCamera->GetFiducials()[1]);
        EXPECT_EQ(marks[byNumber ? 1 : 2]->GetFiducial(), nullptr);
        // The links back from the old camera must go as well, both from its fiducials and from its
        // list of users.
        EXPECT_TRUE(oldCamera->GetFiducials()[1]->GetMarks().empty());
        EXPECT_TRUE(oldCamera->GetUsers().empty());
    }
}

TEST(Photograph, CoverageIsTheBoxOfWholePixels)
{
    const OpenProject open({.photos = 2, .points = 0, .imageWidth = 1000, .imageHeight = 500});
    Photograph& photo = open.Photo(0);
    EXPECT_EQ(photo.GetMarkCoverage(), 0);
    open.manager.AddMark(photo, {100.7, 50.2});
    open.manager.AddMark(photo, {349.9, 299.0});
    // Pixels 100 to 349 and 50 to 299, counted with both ends, make a box of 250 x 250. That is
    // 62,500 of 500,000 pixels, or 12.5 percent, given as 12.
    EXPECT_EQ(photo.GetMarkCoverage(), 12);
    open.manager.AddMark(photo, {679.0, 299.0});
    // The box now reaches pixel 679: 580 x 250 is 29 percent.
    EXPECT_EQ(photo.GetMarkCoverage(), 29);

    // The scene starts without points, so the marks added above have created points 1 to 3.
    // Restricting the coverage to the first two gives the earlier box again.
    const std::unordered_set<const ObjectPoint*> some{open.Point(1).get(), open.Point(2).get()};
    EXPECT_EQ(photo.GetMarkCoverage(&some), 12);
}

TEST(Photograph, DependentsOfAMoveOrOfAnUndoneFiducialMarkFindThePointUpToDate)
{
    OpenProject open({.photos = 2, .points = 1, .camera = {.fiducials = true}});
    Photograph& photo = open.Photo(0);
    const auto point = open.Point(1);
    std::optional<Point3DRandom> seen;
    // Reads the point at the moment of the notice. It would see the old position if dependents
    // were told before the point was recalculated.
    RegisteredObject window([&] { seen = point->GetApproximation(); });

    window.RegisterWith(*photo.GetMarkedPoints()[0]);
    const auto original = point->GetApproximation();
    photo.GetMarkedPoints()[0]->SetImagePosition(Point2DRandom(Point2DDouble(1500, 1000)));
    EXPECT_NE(seen, original);

    // Removing index 0 twice takes away the first two marks, as the rest move up.
    photo.RemoveFiducialMark(*photo.GetFiducialMarks()[0]);
    photo.RemoveFiducialMark(*photo.GetFiducialMarks()[0]);
    window.RegisterWith(photo.GetFiducialMarks());
    // One call takes back the move and both removals. The notice from the fiducial marks must come
    // after the point has its original approximation again, or the window would keep an outdated
    // one.
    open.agent.UndoChanges();
    EXPECT_LT(Distance(seen.value().values(), original->values()), 1e-9);
}

} // namespace
} // namespace quintor
