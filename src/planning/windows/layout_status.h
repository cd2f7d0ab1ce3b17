#pragma once

// The status-bar contents that the planning and manual-orientation windows show for the station in their view finder,
// the selected restriction plane and the shape. Lengths are in the contents' unit, at its decimals.

#include "core/notification.h"
#include "numerics/units.h"
#include "uikit/frame/status_contents.h"

#include <memory>

namespace quintor {

class CameraStation;
class RestrictionPlane;
class WorldObject;

/// How far the station shown in the view finder stands from its target, in the project's unit, and its camera's name.
class CameraStnStatusBar : public StatusContents {
public:
    CameraStnStatusBar(const std::shared_ptr<CameraStation>& station, const Units& units);

    void SetStation(const std::shared_ptr<CameraStation>& station);
    void SetUnits(const Units& newUnits);

protected:
    void UpdateText() override;

private:
    RegisteredObject observer;
    Units units;
    std::weak_ptr<CameraStation> cameraStation;
};

/// The height, width and depth of the box of the layout's shape.
class WorldObjectStatusBar : public StatusContents {
public:
    WorldObjectStatusBar(const std::shared_ptr<WorldObject>& object, const Units& units);

    void SetUnits(const Units& newUnits);

protected:
    void UpdateText() override;

private:
    Units units;
    std::weak_ptr<WorldObject> worldObject;
    RegisteredObject observer;
};

/// Where a restriction plane stands along the axis that it faces.
class RestrictionStatusBar : public StatusContents {
public:
    RestrictionStatusBar(const std::shared_ptr<RestrictionPlane>& plane, const Units& units);

    void SetRestriction(const std::shared_ptr<RestrictionPlane>& plane);
    void SetUnits(const Units& newUnits);

    /// The coordinate of the plane's point along x when the normal's x is a whole number other than 0 when cut towards
    /// zero, else along y by the same rule, else along z.
    static double Depth(const RestrictionPlane& plane);

protected:
    void UpdateText() override;

private:
    Units units;
    std::weak_ptr<RestrictionPlane> restriction;
    RegisteredObject observer;
};

} // namespace quintor
