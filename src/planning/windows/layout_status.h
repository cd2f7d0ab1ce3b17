#pragma once

// The status-bar contents that the planning and manual-orientation windows show for the station in their view finder,
// the selected restriction plane and the shape. Lengths are in the contents' unit, at its decimals.

#include "core/notification.h"
#include "numerics/units.h"
#include "uikit/frame/status_contents.h"

#include <memory>

namespace quintor {

class Camera;
class CameraStation;
class RestrictionPlane;
class WorldObject;

/// Contents that follow one model object and show its lengths in a unit. The object is held weakly: once it is gone,
/// the contents show nothing.
template <class Subject>
class SubjectStatusContents : public StatusContents {
public:
    SubjectStatusContents(const std::shared_ptr<Subject>& subject, const Units& units) : units(units)
    {
        Follow(subject);
    }

    /// Follows another object, or none, from now on.
    void SetSubject(const std::shared_ptr<Subject>& newSubject)
    {
        Follow(newSubject);
        OnSubjectChanged();
    }
    void SetUnits(const Units& newUnits)
    {
        units = newUnits;
        OnSubjectChanged();
    }

protected:
    std::shared_ptr<Subject> GetSubject() const { return subject.lock(); }
    const Units& GetUnits() const { return units; }

private:
    /// Defined beside the three kinds of contents below, where the subjects are complete types.
    void Follow(const std::shared_ptr<Subject>& newSubject);

    RegisteredObject observer{[this] { OnSubjectChanged(); }};
    Units units;
    std::weak_ptr<Subject> subject;
};

extern template class SubjectStatusContents<CameraStation>;
extern template class SubjectStatusContents<WorldObject>;
extern template class SubjectStatusContents<RestrictionPlane>;

/// How far the station shown in the view finder stands from its target, in the project's unit, and its camera's name.
/// It watches that camera too: Load Camera and its Undo rename the camera in place, which the station does not hear.
class CameraStnStatusBar : public SubjectStatusContents<CameraStation> {
public:
    using SubjectStatusContents::SubjectStatusContents;

protected:
    void UpdateText() override;

private:
    void FollowCamera(const std::shared_ptr<Camera>& camera);

    RegisteredObject cameraObserver{[this] { OnSubjectChanged(); }};
    std::weak_ptr<Camera> followedCamera;
};

/// The height, width and depth of the box of the layout's shape.
class WorldObjectStatusBar : public SubjectStatusContents<WorldObject> {
public:
    using SubjectStatusContents::SubjectStatusContents;

protected:
    void UpdateText() override;
};

/// Where a restriction plane stands along the axis that it faces.
class RestrictionStatusBar : public SubjectStatusContents<RestrictionPlane> {
public:
    using SubjectStatusContents::SubjectStatusContents;

    /// The coordinate of the plane's point along x when the normal's x is a whole number other than 0 when cut towards
    /// zero, else along y by the same rule, else along z.
    static double Depth(const RestrictionPlane& plane);

protected:
    void UpdateText() override;
};

} // namespace quintor
