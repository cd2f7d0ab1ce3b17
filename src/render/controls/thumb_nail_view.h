#pragma once

#include "render/view_points/polar_view_point.h"
#include "uikit/controls/highlight_button.h"

#include <memory>
#include <string>

namespace quintor {

/// A selectable button that shows a sample shape. The constructors read the PLG file and fail as ReadPlgShape does;
/// an empty path gives a blank button.
class ThumbNailView : public HighlightButton {
    Q_OBJECT

public:
    /// The shape as it is, seen from above one corner.
    explicit ThumbNailView(const std::string& shapePath, QWidget* parent = nullptr);
    /// The shape turned by omega, phi and kappa in degrees, seen nearly from the front.
    ThumbNailView(const std::string& shapePath, const Point3DDouble& shapeAngles, QWidget* parent = nullptr);
    ~ThumbNailView() override;

    /// The path of the shape file.
    const std::string& GetTitle() const { return title; }
    const Point3DDouble& GetShapeAngles() const { return shapeAngles; }

    QSize sizeHint() const override { return {80, 80}; }

protected:
    void DrawFrame(QPainter& painter) override;

private:
    std::string title;
    Point3DDouble shapeAngles;
    std::unique_ptr<RenderStore> renderStore;
    PolarViewPoint viewPoint;
};

} // namespace quintor
