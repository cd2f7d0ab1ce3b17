#include "photo/marking/marking_tools.h"

#include "core/messages.h"
#include "core/texts/photo_window_texts.h"
#include "model/features/feature.h"
#include "model/photos/photograph.h"
#include "photo/marking/mark_photo_view.h"
#include "photo/marking/photo_point_manager.h"
#include "photo/marking/select_tool.h"
#include "photo/overlay/display_list.h"

namespace quintor {

namespace {

/// The base of the tools that do all their work when the button goes down.
class ClickTool : public MouseTool {
public:
    explicit ClickTool(MarkPhotoView& view)
        : view(view), points(view.GetPointManager()), photograph(view.GetPhotograph())
    {}

protected:
    /// Null too when a fiducial mark is hit first.
    std::shared_ptr<MarkedPoint> HitMark(const Pointer& pointer) const
    {
        return std::dynamic_pointer_cast<MarkedPoint>(view.GetDisplayList().HitPoint(pointer.window));
    }

    std::shared_ptr<MarkedPoint> NewMark(const Pointer& pointer) const
    {
        return points.NewMark(*photograph, {pointer.photo.x(), pointer.photo.y()});
    }

    MarkPhotoView& view;
    PhotoPointManager& points;
    std::shared_ptr<Photograph> photograph;
};

/// Marks a point. A click on a mark only describes it.
class PointTool : public ClickTool {
public:
    using ClickTool::ClickTool;

    void Press(const Pointer& pointer) override
    {
        view.ClearSelectionUnlessShift(pointer);
        auto mark = HitMark(pointer);
        if (!mark) {
            points.ClearChanges();
            mark = NewMark(pointer);
        }
        view.ShowStatus(mark);
    }
};

/// Joins each click to the one before by a line. The whole chain is one undo action.
class LineTool : public ClickTool {
public:
    using ClickTool::ClickTool;

    void Press(const Pointer& pointer) override
    {
        view.ClearSelectionUnlessShift(pointer);
        if (!view.IsChainInProgress()) {
            points.ClearChanges();
            points.ClearLastMarkedPoint();
        }
        auto mark = HitMark(pointer);
        if (!mark)
            mark = NewMark(pointer);
        points.AddLineMark(*mark);
        view.StartRubberLine(mark);
        view.ShowStatus(mark);
    }
};

/// Says where the point on offer is: at a new mark, or at an existing one, whose object point is merged with it.
class ReferenceTool : public ClickTool {
public:
    using ClickTool::ClickTool;

    void Press(const Pointer& pointer) override
    {
        points.ClearChanges();
        view.ClearSelectionUnlessShift(pointer);
        auto mark = HitMark(pointer);
        if (mark)
            points.MarkOnReferencePoint(*mark);
        else
            mark = NewMark(pointer);
        view.ShowStatus(mark);
    }
};

/// Selects what is to be measured. Nothing can be moved.
class MeasureTool : public ClickTool {
public:
    using ClickTool::ClickTool;

    void Press(const Pointer& pointer) override
    {
        view.ClearSelectionUnlessShift(pointer);
        view.SelectAt(pointer);
    }
};

/// Adds to the selection until it holds three points, and makes a surface of them.
class SurfaceTool : public ClickTool {
public:
    using ClickTool::ClickTool;

    void Press(const Pointer& pointer) override
    {
        view.SelectAt(pointer);
        const auto corners = view.CollectSelectedPoints();
        if (corners.size() < 3)
            return;
        if (corners.size() == 3) {
            points.ClearChanges();
            points.AddFeature(std::make_shared<SurfaceElement>(corners, *photograph));
        } else {
            MessageBoxFromId(texts::surfaceNeedsThreePoints);
        }
        view.ClearSelectionUnlessShift(pointer);
    }
};

/// Marks the fiducial on offer. A click on a mark of any kind only describes it.
class FiducialTool : public ClickTool {
public:
    using ClickTool::ClickTool;

    void Press(const Pointer& pointer) override
    {
        view.ClearSelectionUnlessShift(pointer);
        auto mark = view.GetDisplayList().HitPoint(pointer.window);
        if (const auto fiducial = points.GetFiducialToMark(); fiducial && !mark) {
            points.ClearChanges();
            mark = photograph->AddFiducialMark({pointer.photo.x(), pointer.photo.y()}, fiducial);
        }
        view.ShowStatus(mark);
    }
};

} // namespace

std::unique_ptr<MouseTool> MakeMarkingTool(PhotoMode mode, MarkPhotoView& view)
{
    switch (mode) {
    case PhotoMode::Select: return std::make_unique<SelectTool>(view);
    case PhotoMode::PointMark: return std::make_unique<PointTool>(view);
    case PhotoMode::LineMark: return std::make_unique<LineTool>(view);
    case PhotoMode::PointReference:
    case PhotoMode::LineReference:
    case PhotoMode::ControlMark: return std::make_unique<ReferenceTool>(view);
    case PhotoMode::Measure: return std::make_unique<MeasureTool>(view);
    case PhotoMode::SurfaceSelect: return std::make_unique<SurfaceTool>(view);
    case PhotoMode::FiducialMark: return std::make_unique<FiducialTool>(view);
    default: return nullptr;
    }
}

} // namespace quintor
