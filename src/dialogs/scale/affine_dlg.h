#pragma once

#include "dialogs/scale/definition_dialog.h"
#include "model/transforms/affine.h"

#include <array>

class QGridLayout;
class QLabel;

namespace quintor {

/// Defines the scale by two points and their true distance and, for Scale & Rotate, an origin and two axes.
class Affinedlg : public DefinitionDialog {
    Q_OBJECT

public:
    Affinedlg(QWidget* parent, PhotoWindows& photoWindows);

    bool Handles(TransformType type) const override { return type != TransformType::ThreePoint; }
    /// Scale Only hides the axes and Scale & Rotate shows them; None leaves them as they are.
    void SetTransformType(TransformType type) override;

private:
    /// One defining point with its controls.
    struct PointRow {
        std::shared_ptr<ObjectPoint> point;
        QLabel* label = nullptr;
        QPushButton* define = nullptr;
        QCheckBox* show = nullptr;
    };

    QWidget* ScalePanel();
    QWidget* AxesPanel();
    void AddPointRow(QGridLayout& grid, PointRow& row, const QString& name, const QString& label, Text what);

    void LoadScaleRotation(const Project& open) override;
    bool StoreScaleRotation(Project& open) override;
    ObjectPoints ShownPoints() const override;

    void DefineScale();
    void DefinePoint(PointRow& row, Text what);
    void SetAxisPair(int pair);
    /// The points on the first and the second axis of the chosen pair.
    std::array<std::shared_ptr<ObjectPoint>, 2> PairPoints() const;
    bool IsInPair(int axis) const;

    bool CheckAxes() const;
    void DropDeletedPoints(const Project& open);
    void WarnOfUnreferencedPoints() const;

    std::array<std::shared_ptr<ObjectPoint>, 2> scalePoints;
    PointRow origin;
    Point3DDouble originTarget;
    std::array<PointRow, 3> axes;

    QCheckBox* showScale = nullptr;
    NumberField* distance = nullptr;
    QWidget* axesPanel = nullptr;
    QButtonGroup* pairs = nullptr;
};

} // namespace quintor
