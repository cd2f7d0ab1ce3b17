#pragma once

#include "exports/dxf/dxf_options.h"
#include "uikit/dialogs/tarn_dialog.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace quintor {

class PointCountPanel;

/// The "DXF Export Options" dialog. Its owner keeps it, so that the next export starts with the choices of the last.
class Exportdxf : public TarnDialog {
public:
    explicit Exportdxf(QWidget* parent);

    void SetPointCounts(int processed, int approximated);
    /// After OK the layer names are legal.
    DxfOptions GetOptions() const;

private:
    struct KindRow {
        QCheckBox* exported = nullptr;
        QLineEdit* layer = nullptr;

        DxfOptions::Kind Read() const;
    };

    static KindRow AddKindRow(QGridLayout& grid, const QString& name, const QString& label,
                              const DxfOptions::Kind& initial);
    QWidget* BuildKindsPanel(const DxfOptions& initial);
    QWidget* BuildFacePanel(const DxfOptions& initial);
    QLayout* BuildDecimalPlacesRow(const DxfOptions& initial);

    bool OnOk() override;

    int ReadDecimalPlaces() const;

    KindRow points;
    KindRow pointIds;
    KindRow lines;
    KindRow faces;
    QLineEdit* decimalPlaces = nullptr;
    QCheckBox* meshFaces = nullptr;
    QCheckBox* edgesVisible = nullptr;
    QRadioButton* antiClockwise = nullptr;
    PointCountPanel* pointCounts;
};

} // namespace quintor
