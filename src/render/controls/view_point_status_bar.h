#pragma once

#include "core/notification.h"
#include "uikit/frame/status_contents.h"

namespace quintor {

class RenderViewPoint;

/// Follows the rotation and tilt of a view point, in whole degrees. Either may be destroyed first.
class ViewPointStatusBar : public StatusContents {
    Q_OBJECT

public:
    explicit ViewPointStatusBar(const RenderViewPoint& viewPoint);

protected:
    void UpdateText() override;

private:
    void TakeAngles(const RenderViewPoint& viewPoint);

    int rotation = 0;
    int tilt = 0;
    RegisteredObject observer;
};

} // namespace quintor
