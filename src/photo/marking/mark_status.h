#pragma once

#include "core/notification.h"
#include "uikit/frame/status_contents.h"

#include <memory>

namespace quintor {

class FiducialPoint;
class MarkedPoint;

/// Where a mark lies, which object point it shows and on how many photographs that appears.
class MarkedPointStatusBar : public StatusContents {
public:
    explicit MarkedPointStatusBar(const std::shared_ptr<MarkedPoint>& mark);

protected:
    void UpdateText() override;

private:
    std::weak_ptr<MarkedPoint> markedPoint;
    RegisteredObject observer;
};

/// Which fiducial a fiducial mark measures, and where it lies.
class FiducialPointStatusBar : public StatusContents {
public:
    explicit FiducialPointStatusBar(const std::shared_ptr<FiducialPoint>& mark);

protected:
    void UpdateText() override;

private:
    std::weak_ptr<FiducialPoint> fiducialPoint;
    RegisteredObject observer;
};

} // namespace quintor
