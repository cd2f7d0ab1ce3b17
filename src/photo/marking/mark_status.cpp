/*
 * Composes the status bar text for a marked point or a fiducial mark from the model's current
 * values. Both classes register an observer with their mark to hear of changes, and hold the mark
 * weakly, so that the status bar does not keep it alive.
 */
#include "photo/marking/mark_status.h"

#include "model/cameras/fiducial.h"
#include "model/photos/fiducial_point.h"
#include "model/photos/marked_point.h"
#include "model/points/object_point.h"
#include "uikit/qt_text.h"

#include <fmt/printf.h>

namespace quintor {

MarkedPointStatusBar::MarkedPointStatusBar(const std::shared_ptr<MarkedPoint>& mark)
    : markedPoint(mark), observer([this] { OnSubjectChanged(); })
{
    observer.RegisterWith(*mark);
}

void MarkedPointStatusBar::UpdateText()
{
    // Cleared before the mark is looked up, so that one that is gone leaves no stale text.
    ClearLines();
    const auto mark = markedPoint.lock();
    if (!mark)
        return;
    // Two decimals: 12.346 and 40 read "Point at: 12.35 40.00".
    const Point2DDouble position = mark->GetImagePosition().values();
    AddLine(firstColumn, ToQString(fmt::sprintf("Point at: %.2f %.2f", position.x(), position.y())));
    if (const auto point = mark->GetObjectPoint())
        AddLine(SecondColumn(),
                ToQString(fmt::sprintf("Point %ld: appears on %d photos", point->GetId(), point->CountPhotos())));
}

FiducialPointStatusBar::FiducialPointStatusBar(const std::shared_ptr<FiducialPoint>& mark)
    : fiducialPoint(mark), observer([this] { OnSubjectChanged(); })
{
    observer.RegisterWith(*mark);
}

void FiducialPointStatusBar::UpdateText()
{
    ClearLines();
    const auto mark = fiducialPoint.lock();
    if (!mark)
        return;
    // A mark outlives its fiducial when the camera is edited.
    const auto fiducial = mark->GetFiducial();
    const Point2DDouble position = mark->GetImagePosition().values();
    const std::string text =
        fmt::sprintf("%s Fiducial at: %.2f %.2f", fiducial ? fiducial->GetName() : "", position.x(), position.y());
    // Without a fiducial the name is empty and the text starts with the space after it, which
    // trimming removes.
    AddLine(firstColumn, ToQString(text).trimmed());
}

} // namespace quintor
