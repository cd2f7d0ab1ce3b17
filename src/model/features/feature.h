#pragma once

#include "core/archive/archive.h"
#include "core/notification.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace quintor {

class ChangeAgent;
class ObjectPoint;
class Photograph;

/// A fixed number of object points in order: a Line or a SurfaceElement. It does not watch its points; its dependents
/// hear when one is replaced by another.
class Feature : public Archivable, public Observable {
public:
    using Points = std::vector<std::shared_ptr<ObjectPoint>>;

    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;

    const Points& GetElements() const { return elements; }
    int GetNumElements() const { return static_cast<int>(elements.size()); }
    /// Counted from 0; null past the end.
    std::shared_ptr<ObjectPoint> GetElement(int index) const;
    /// -1 when the point is no element.
    int IndexOf(const ObjectPoint& point) const;

    /// For building one: records nothing and does not notify.
    void AppendElement(std::shared_ptr<ObjectPoint> point);
    /// Undoable.
    void ReplaceElement(std::shared_ptr<ObjectPoint> point, int index);

    /// Whether there are as many of those points as elements, and each is an element.
    bool SamePoints(const Points& points) const;
    /// Order does not matter.
    bool equals(const Feature& other) const { return other.SamePoints(elements); }

    /// Whether all its points are.
    bool IsLocatable() const;
    /// Whether all its points are marked there.
    bool AppearsOnPhoto(const Photograph& photograph) const;

    /// A feature with an agent must be held by shared_ptr.
    void SetChangeAgent(ChangeAgent* agent) { changeAgent = agent; }

    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

protected:
    explicit Feature(int maxElements) : maxElements(maxElements) {}

    Points elements;

private:
    int maxElements;
    ChangeAgent* changeAgent = nullptr;
};

class Line : public Feature {
public:
    Line() : Feature(2) {}
    Line(std::shared_ptr<ObjectPoint> from, std::shared_ptr<ObjectPoint> to);

    std::string_view ClassName() const override { return "Line"; }
};

/// A triangle. Its front is the side from which the corners run counter-clockwise.
class SurfaceElement : public Feature {
public:
    SurfaceElement() : Feature(3) {}
    SurfaceElement(std::shared_ptr<ObjectPoint> a, std::shared_ptr<ObjectPoint> b, std::shared_ptr<ObjectPoint> c);
    /// Of exactly three points, turned to face the photograph.
    SurfaceElement(std::span<const std::shared_ptr<ObjectPoint>> corners, const Photograph& photograph);

    /// Whether the photograph shows the front; edge-on counts. Nothing when a corner is not marked there, or the first
    /// corner's mark lies on another's.
    std::optional<bool> IsFacingPhoto(const Photograph& photograph) const;

    // These record nothing and do not notify.
    /// Turns it over unless it is known to face the photograph.
    void OrientTowardsPhoto(const Photograph& photograph);
    void ReverseVertexOrder();

    std::string_view ClassName() const override { return "SurfaceElement"; }
};

} // namespace quintor
