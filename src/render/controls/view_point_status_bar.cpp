/*
 * Shows a view point's rotation and tilt as two status texts. The constructor reads the angles
 * once and then registers the observer, whose notices read them again. UpdateText works from the
 * stored numbers alone, so it needs no view point.
 */
#include "render/controls/view_point_status_bar.h"

#include "render/view_points/render_view_point.h"

namespace quintor {

ViewPointStatusBar::ViewPointStatusBar(const RenderViewPoint& viewPoint)
    : observer([this](Observable& sender, const RegisteredChange*) {
          // The cast holds because the observer is registered with a RenderViewPoint and nothing
          // else.
          TakeAngles(static_cast<const RenderViewPoint&>(sender));
          OnSubjectChanged();
      })
{
    TakeAngles(viewPoint);
    observer.RegisterWith(viewPoint);
}

void ViewPointStatusBar::TakeAngles(const RenderViewPoint& viewPoint)
{
    rotation = Truncated(viewPoint.GetRotation());
    tilt = Truncated(viewPoint.GetTilt());
}

void ViewPointStatusBar::UpdateText()
{
    ClearLines();
    AddLine(firstColumn, QString("Rotation: %1").arg(rotation));
    AddLine(SecondColumn(), QString("Tilt: %1").arg(tilt));
}

} // namespace quintor
