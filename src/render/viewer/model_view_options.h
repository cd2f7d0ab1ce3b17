/*
 * Declares a dialog that is filled from one set of viewer options and yields another, leaving the
 * caller's own untouched until it takes the result.
 */
#pragma once

#include "render/viewer/viewer_options.h"
#include "uikit/dialogs/tarn_dialog.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace quintor {

/// The "3D Viewer Options" dialog.
class ModelViewOptions : public TarnDialog {
    Q_OBJECT

public:
    ModelViewOptions(const ViewerOptions& options, QWidget* parent);

    /// What the controls show.
    ViewerOptions GetOptions() const;

private:
    QGroupBox* CreateShowPanel(const ViewerOptions& options);
    QGroupBox* CreateViewPanel();
    QGroupBox* CreateDirectionPanel(ViewDirection direction);
    void ShowProjection(bool isOrthographic);

    // The create functions set these pointers; ShowProjection and GetOptions use them without a
    // check, so the panels must be built first.
    QCheckBox* showPoints = nullptr;
    QCheckBox* showLines = nullptr;
    QCheckBox* showSurfaces = nullptr;
    QCheckBox* showScaleRotation = nullptr;
    QRadioButton* perspective = nullptr;
    QRadioButton* orthographic = nullptr;
    QGroupBox* directionPanel = nullptr;
    QButtonGroup* directions = nullptr;
};

} // namespace quintor
