#include "planning/manual/manual_view_fixture.h"

#include "core/angles.h"
#include "core/undo/change_agent.h"
#include "planning/store/layout_render_store.h"
#include "support/environment.h"
#include "uikit/controls/thumb_wheel.h"

#include <QCheckBox>
#include <QPushButton>

namespace quintor {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

class ManualViewWindowTest : public ManualViewTest {
protected:
    /// Places photograph 0's station at (4, -6, 2), aimed at the origin.
    std::shared_ptr<CameraStation> PlaceFirstStation(double tilt = 0.0)
    {
        const auto station = PhotoAt(0)->GetCameraStation();
        station->SetPositionAndTarget(Point3DRandom(Point3DDouble(4, -6, 2)), Point3DDouble(0, 0, 0));
        station->SetTwist(tilt);
        changeAgent.ClearChanges();
        return station;
    }

    static std::string ButtonText(const ManualView& window)
    {
        return Find<QPushButton>(window, "relocate").text().toStdString();
    }

    int StationCount() const { return project->GetCameraLayout()->GetStations().Count(); }
};

/// Whether the photo pane shows the wireframe within `tolerance` window pixels of a pixel of the photograph, where the
/// picture is plain grey.
bool DrawsOver(const WirePhotoView& pane, QPointF imagePixel, int tolerance)
{
    const ImageView& view = *pane.GetImageView();
    const QImage picture = const_cast<ImageView&>(view).grab().toImage();
    const QPointF at = view.GetViewport().ImagePointToWindow(imagePixel) * picture.devicePixelRatio();
    const QColor grey = picture.pixelColor(QPoint(0, 0));
    for (int dy = -tolerance; dy <= tolerance; ++dy)
        for (int dx = -tolerance; dx <= tolerance; ++dx) {
            const QPoint probe(qRound(at.x()) + dx, qRound(at.y()) + dy);
            if (picture.rect().contains(probe) && picture.pixelColor(probe) != grey)
                return true;
        }
    return false;
}

TEST_F(ManualViewWindowTest, DrawsTheShapeWhereTheStationSeesIt)
{
    const auto station = PlaceFirstStation();
    const Point3DRandom angles = station->GetAngles();
    EXPECT_THAT((std::array{angles.x().Value(), angles.y().Value(), angles.z().Value()}),
                ElementsAre(DoubleNear(71.57 * DegToRad, 0.0001), DoubleNear(32.31 * DegToRad, 0.0001),
                            DoubleNear(10.10 * DegToRad, 0.0001)));

    ManualView& window = Open(0);
    WirePhotoView& pane = window.GetPhotoView();
    const struct {
        double tilt;
        QPointF corner;
    } cases[] = {{0.0, {1004.3, 2800.0}}, {10.0, {895.7, 2441.3}}};
    for (const auto& c : cases) {
        station->SetTwist(c.tilt);
        Settle();
        for (const double magnification : {1.0, 4.0}) {
            pane.FitWindowToImage();
            const auto zoom = [&] { return pane.GetImageView()->GetViewport().GetZoom().GetMagnification(); };
            for (int step = 0; step < 20 && zoom() < magnification; ++step)
                pane.ZoomIn(c.corner.toPoint());
            Settle();
            ASSERT_EQ(zoom(), magnification);
            EXPECT_TRUE(DrawsOver(pane, c.corner, 2)) << c.tilt << " at " << magnification;
            EXPECT_FALSE(DrawsOver(pane, c.corner + QPointF(-12, 12) / magnification, 2))
                << c.tilt << " at " << magnification;
        }
    }
}

} // namespace
} // namespace quintor
