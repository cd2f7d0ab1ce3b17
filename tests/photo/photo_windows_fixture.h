/*
 * Gives each test a bare 1000 x 700 MDI area with its own image cache, window manager and change
 * agent. A test hands a project to Use, opens a window with Open and drives the returned view with
 * simulated input. Use has to come first, because Open, Marks and FeatureCount dereference the
 * project pointer, which starts out null.
 */
#pragma once

#include "imaging/image_cache.h"
#include "model/features/feature.h"
#include "model/points/object_point.h"
#include "photo/overlay/display_list.h"
#include "photo/view/image_view.h"
#include "photo/windows/mdi_photo_view.h"
#include "photo/windows/photo_view_manager.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"
#include "support/widgets/blank_photographs.h"
#include "support/widgets/input.h"

#include <QMdiArea>

#include <gmock/gmock.h>

namespace quintor {

/// Photo windows in an area of their own, without the application around them.
class PhotoWindowsTest : public testing::Test {
protected:
    PhotoWindowsTest()
    {
        area.resize(1000, 700);
        Show(area);
    }
    // Runs while the members are still alive, so the recorded changes go before the project is
    // released.
    ~PhotoWindowsTest() override { changeAgent.ClearChanges(); }

    void Use(std::shared_ptr<Project> newProject)
    {
        changeAgent.ClearChanges();
        // The old project is kept alive until the end of the function, so it is still there while
        // the manager changes over to the new one.
        const auto previous = std::exchange(project, std::move(newProject));
        project->SetChangeAgent(&changeAgent);
        manager.SetProject(project);
    }

    /// The default frame shows 400 x 300 pixels at 1:1, so that window and photo coordinates are the same.
    MarkPhotoView& Open(int index = 0, QRect frame = {0, 0, 480, 400}, bool useChip = false)
    {
        MarkPhotoView& view =
            manager.OpenPhotoWindow(project->GetPhotoCollection()[index], frame, useChip)->GetPhotoView();
        Settle();
        return view;
    }

    const ChangableCollection<MarkedPoint>& Marks(int index = 0) const
    {
        return project->GetPhotoCollection()[index]->GetMarkedPoints();
    }

    int FeatureCount() const { return project->GetFeatureCollection().Count(); }

    static QPointF PositionOf(const PhotoPoint& mark)
    {
        const Point2DDouble position = mark.GetImagePosition().values();
        return {position.x(), position.y()};
    }

    static void ClickAll(MarkPhotoView& view, PhotoMode mode, std::initializer_list<QPointF> points)
    {
        view.SetMode(mode);
        for (const QPointF point : points)
            Click(view, point);
    }

    // The grab is in device pixels: at a screen scale of 150 % a widget 400 wide gives an image
    // 600 wide.
    static QImage PictureOf(const PhotoView& view) { return view.GetImageView()->grab().toImage(); }

    TemporaryFolder folder;
    ScriptedMessages messages;
    ChangeAgent changeAgent;
    std::shared_ptr<Project> project;
    ImageCache cache;
    QMdiArea area;
    // Declared last and so destroyed first, while the area and the cache it was given still exist.
    PhotoViewManager manager{area, cache};
};

} // namespace quintor
