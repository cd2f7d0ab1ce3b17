#pragma once

#include "core/archive/archive.h"
#include "core/notification.h"
#include "numerics/points.h"

#include <memory>

namespace quintor {

class ChangeAgent;
class Photograph;

/// The notice of a PhotoPoint that has moved.
struct MovementRegChng : RegisteredChange {};

/// A point measured on one photograph: pixels of the image file, x to the right and y downwards, each with a variance.
/// It must be held by shared_ptr.
class PhotoPoint : public Archivable, public Observable {
public:
    PhotoPoint() = default;
    explicit PhotoPoint(const Point2DRandom& imagePosition, ChangeAgent* changeAgent = nullptr);
    PhotoPoint(const PhotoPoint&) = delete;
    PhotoPoint& operator=(const PhotoPoint&) = delete;

    Point2DRandom GetImagePosition() const { return imagePosition; }
    /// Undoable; of several moves in one action, Undo takes back all. Dependents get a MovementRegChng.
    void SetImagePosition(const Point2DRandom& position);
    /// Takes the variances only. Records nothing, drops nothing and does not notify.
    void SetImageVariances(const Point2DRandom& variances);

    std::shared_ptr<Photograph> GetPhotograph() const { return photograph.lock(); }
    /// The point's half of adding it to a photograph or removing it.
    virtual void SetPhotograph(const std::shared_ptr<Photograph>& newPhotograph) { photograph = newPhotograph; }

    void SetChangeAgent(ChangeAgent* agent) { changeAgent = agent; }

    std::string_view ClassName() const override { return "PhotoPoint"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

protected:
    /// Drops what was derived from the old position, before the dependents hear of the new one.
    virtual void PositionChanged() {}

    void LoadImagePosition(ArchiveReader& archive);
    ChangeAgent* GetChangeAgent() const { return changeAgent; }

private:
    Point2DRandom imagePosition;
    std::weak_ptr<Photograph> photograph;
    ChangeAgent* changeAgent = nullptr;
};

} // namespace quintor
