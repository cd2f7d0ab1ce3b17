#pragma once

#include "core/undo/change_agent.h"
#include "imaging/image_cache.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/layout/layout_fixtures.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "photo/view/image_view.h"
#include "photo/wireframe/wire_photo_view.h"
#include "planning/manual/manual_view.h"
#include "planning/views/layout_edit_view.h"
#include "render/view_points/render_view_point.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"
#include "support/widgets/blank_photographs.h"
#include "support/widgets/input.h"

#include <QMdiArea>
#include <gmock/gmock.h>

namespace quintor {

/// Photographs of 6000 x 4000 pixels, taken with a 50 mm lens on 36 x 24 mm, around a box of 2 x 3 x 1 m centred on
/// the origin, with four points marked on each. Manual-orientation windows open in an area of their own, without the
/// application around them.
class ManualViewTest : public testing::Test {
protected:
    explicit ManualViewTest(int photos = 3, QSize imageSize = {6000, 4000})
    {
        auto scene = MakeScene({.photos = photos,
                                .points = 4,
                                .camera = {.focalLength = 50.0, .principalPoint = {18, 12}, .formatSize = {36, 24}},
                                .imageWidth = imageSize.width(),
                                .imageHeight = imageSize.height(),
                                .imageFolder = folder.Path()});
        project = std::move(scene.project);
        WriteBlankPictures(*project);
        project->GetCameraLayout()->SetWorldObject(MakeBox({2, 3, 1}));
        project->SetChangeAgent(&changeAgent);
        area.resize(1400, 900);
        Show(area);
    }
    ~ManualViewTest() override
    {
        for (QMdiSubWindow* window : area.subWindowList())
            window->close();
        Settle();
        changeAgent.ClearChanges();
    }

    std::shared_ptr<Photograph> PhotoAt(int index) const { return project->GetPhotoCollection()[index]; }

    /// Takes the photograph's station out of the project.
    void Unplace(int index)
    {
        const auto station = PhotoAt(index)->GetCameraStation();
        PhotoAt(index)->SetCameraStation(nullptr);
        station->SetPhotograph(nullptr);
        project->GetCameraLayout()->RemoveStation(*station);
        changeAgent.ClearChanges();
    }

    ManualView& Open(int index, QSize size = {1300, 850})
    {
        auto* window = new ManualView(project, PhotoAt(index), cache);
        area.addSubWindow(window);
        window->resize(size);
        window->show();
        Settle();
        return *window;
    }

    static CameraLayoutEditView& ViewOf(const ManualView& window, int index) { return *window.GetEditViews()[index]; }

    /// Where a model point is drawn in a layout view.
    static QPointF WindowPointOf(const CameraLayoutEditView& view, const Point3DDouble& point)
    {
        const Point2DDouble at = view.GetViewPoint()->ProjectToWindow(point, true);
        return {at.x() + view.width() / 2, at.y() + view.height() / 2};
    }

    static double DistanceOf(const CameraStation& station)
    {
        return (station.GetPosition().values() - station.GetTarget()).length();
    }

    TemporaryFolder folder;
    ScriptedMessages messages;
    ChangeAgent changeAgent;
    std::shared_ptr<Project> project;
    ImageCache cache;
    QMdiArea area;
};

} // namespace quintor
