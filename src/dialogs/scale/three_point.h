#pragma once

#include "dialogs/scale/definition_dialog.h"
#include "model/transforms/affine_3_point.h"

#include <array>

namespace quintor {

/// Defines scale, rotation and position at once, by three points and the coordinates that they are to take.
class ThreePoint : public DefinitionDialog {
    Q_OBJECT

public:
    ThreePoint(QWidget* parent, PhotoWindows& photoWindows);

    bool Handles(TransformType type) const override
    {
        return type == TransformType::None || type == TransformType::ThreePoint;
    }

private:
    QWidget* PointPanel(int index);

    void LoadScaleRotation(const Project& open) override;
    bool StoreScaleRotation(Project& open) override;
    ObjectPoints ShownPoints() const override;

    void DefinePoint(int index);
    bool RequireThreePoints(const Project& open) const;
    std::optional<Affine3Point::Triangle> ReadTargets(const Project& open);

    Affine3Point::Points points;
    std::array<QCheckBox*, 3> showBoxes{};
    std::array<std::array<NumberField*, 3>, 3> coordinates{};
};

} // namespace quintor
