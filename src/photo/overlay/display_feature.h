#pragma once

#include "photo/overlay/display_object.h"

#include <QRect>

#include <array>
#include <memory>

namespace quintor {

class DisplayPoint;
class Feature;
class OverlayCanvas;

/// A line or a surface whose corners are all marked on a photograph, as a window shows it. It follows the overlay
/// points of its corners, which must outlive any use of its geometry.
class DisplayFeature : public DisplayObject {
public:
    explicit DisplayFeature(const std::shared_ptr<Feature>& feature) : feature(feature) {}

    std::shared_ptr<Feature> GetFeature() const { return feature.lock(); }

    virtual bool HitTest(QPointF pointer) const = 0;
    virtual QRect GetBounds() const = 0;
    bool IsInsideRegion(const QRect& region) const { return region.contains(GetBounds()); }
    /// Nothing while a corner is hidden.
    virtual void Draw(OverlayCanvas& canvas, const OverlayStyle& style) const = 0;

private:
    std::weak_ptr<Feature> feature;
};

/// A dotted line.
class DisplayLine final : public DisplayFeature {
public:
    using Corners = std::array<const DisplayPoint*, 2>;

    DisplayLine(const std::shared_ptr<Feature>& line, const Corners& ends) : DisplayFeature(line), ends(ends) {}

    bool HitTest(QPointF pointer) const override;
    QRect GetBounds() const override;
    void Draw(OverlayCanvas& canvas, const OverlayStyle& style) const override;

private:
    Corners ends;
};

/// A surface element: a stippled triangle.
class DisplaySEL final : public DisplayFeature {
public:
    using Corners = std::array<const DisplayPoint*, 3>;

    DisplaySEL(const std::shared_ptr<Feature>& surface, const Corners& corners)
        : DisplayFeature(surface), corners(corners)
    {}

    bool HitTest(QPointF pointer) const override;
    QRect GetBounds() const override;
    void Draw(OverlayCanvas& canvas, const OverlayStyle& style) const override;

private:
    std::array<QPointF, 3> BuildPolygon() const;

    Corners corners;
};

} // namespace quintor
