#pragma once

#include "photo/overlay/display_object.h"

#include <QRect>
#include <QString>

#include <memory>
#include <optional>

namespace quintor {

class MarkedPoint;
class ObjectPoint;
class OverlayCanvas;
class PhotoPoint;

/// One mark of a photograph as a window shows it. Positions and rectangles are in window coordinates.
class DisplayPoint : public DisplayObject {
public:
    explicit DisplayPoint(const std::shared_ptr<PhotoPoint>& modelObject) : modelObject(modelObject) {}

    std::shared_ptr<PhotoPoint> GetModelObject() const { return modelObject.lock(); }
    /// Null for a fiducial mark.
    virtual std::shared_ptr<ObjectPoint> GetObjectPoint() const { return nullptr; }

    QPointF GetPosition() const { return position; }
    /// For when the mark or the view has moved.
    void UpdatePosition(const OverlayStyle& style);

    /// A hidden point is not drawn, nor are its lines and surfaces, but it is still hit.
    bool IsVisible() const { return visible; }
    void SetVisible(bool isVisible) { visible = isVisible; }

    virtual bool HitTest(QPointF pointer, const OverlayStyle& style) const;
    bool IsInRegion(const QRect& region) const;
    virtual QRect GetBounds(const OverlayStyle& style) const = 0;
    virtual void Draw(OverlayCanvas& canvas, const OverlayStyle& style) const = 0;

private:
    std::weak_ptr<PhotoPoint> modelObject;
    QPointF position;
    bool visible = true;
};

/// A bow-tie, or a triangle for a control point, with its label and its residual.
class DisplayMarkedPoint : public DisplayPoint {
public:
    explicit DisplayMarkedPoint(const std::shared_ptr<MarkedPoint>& mark);

    std::shared_ptr<ObjectPoint> GetObjectPoint() const override;
    /// The label counts as part of the point.
    bool HitTest(QPointF pointer, const OverlayStyle& style) const override;
    QRect GetBounds(const OverlayStyle& style) const override;
    void Draw(OverlayCanvas& canvas, const OverlayStyle& style) const override;

    /// Empty when none is shown.
    QString FormatLabel(DisplayFlags flags) const;
    /// The far end of the residual vector; nothing when none is shown or it is shorter than 2 pixels.
    std::optional<QPointF> GetResidualEnd(const OverlayStyle& style) const;

private:
    bool IsControlPoint() const;
    QPoint GetLabelAnchor() const;
    QRect GetLabelRect(const OverlayStyle& style) const;
};

/// A cross.
class DisplayFiducial : public DisplayPoint {
public:
    using DisplayPoint::DisplayPoint;

    QRect GetBounds(const OverlayStyle& style) const override;
    void Draw(OverlayCanvas& canvas, const OverlayStyle& style) const override;
};

} // namespace quintor
