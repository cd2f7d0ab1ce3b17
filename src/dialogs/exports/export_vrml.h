#pragma once

#include "exports/vrml/vrml_options.h"
#include "uikit/dialogs/tarn_dialog.h"

#include <vector>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLineEdit;

namespace quintor {

class PointCountPanel;

/// The "VRML Export Options" dialog. Its owner keeps it while the project is open, so that the next export starts with
/// the choices of the last.
class ExportVRML : public TarnDialog {
public:
    /// The numbers of the project's photographs are the first extraction order.
    ExportVRML(QWidget* parent, const std::vector<int>& photographNumbers);

    void SetPointCounts(int processed, int approximated);
    /// After OK the quality is within its limits and the order begins with a number.
    VrmlOptions GetOptions() const;

private:
    QWidget* BuildKindsPanel(const VrmlOptions& initial);
    QWidget* BuildFacePanel(const VrmlOptions& initial);
    QButtonGroup* AddModeColumn(QGridLayout& grid, const QString& name, const QString& heading, FaceMode initial);
    QWidget* BuildTexturePanel(const VrmlOptions& initial);
    QWidget* BuildQualityShortcuts();

    void ShowTexturePanel(bool expanded);
    void UpdateEnabledControls();
    bool OnOk() override;

    QCheckBox* points = nullptr;
    QCheckBox* lines = nullptr;
    QCheckBox* faces = nullptr;
    QWidget* facePanel = nullptr;
    QButtonGroup* modeSelected = nullptr;
    QButtonGroup* modeOthers = nullptr;
    QPushButton* expand = nullptr;
    QWidget* texturePanel = nullptr;
    QLineEdit* quality = nullptr;
    QWidget* qualityShortcuts = nullptr;
    QLineEdit* extractionOrder = nullptr;
    PointCountPanel* pointCounts;
};

} // namespace quintor
