/*
 * Shows the names of the sample entries in a list and returns the chosen row, which is also the
 * position in `entries`, because each entry gets one line, in order.
 */
#include "dialogs/camera/camera_type_dlg.h"

#include "core/texts/project_setup_texts.h"
#include "dialogs/camera/sample_cameras.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>

namespace quintor {

std::optional<std::size_t> CameraTypeDlg::Run(const std::vector<std::string>& entries, QWidget* parent)
{
    CameraTypeDlg dialog(entries, parent);
    // An empty list has the current row -1, so OK on it counts as no choice.
    if (dialog.exec() != Accepted || dialog.list->currentRow() < 0)
        return std::nullopt;
    return dialog.list->currentRow();
}

CameraTypeDlg::CameraTypeDlg(const std::vector<std::string>& entries, QWidget* parent)
    : TarnDialog("cameraTypeDlg", "Camera Defaults", parent), list(Named("cameras", new QListWidget))
{
    for (const std::string& entry : entries)
        list->addItem(ToQString(GetSampleCameraName(entry)));
    list->setCurrentRow(0);
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // A double click closes the dialog as accepted, so Run returns the row clicked.
    Connect(list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Choose a camera template"));
    layout->addWidget(list);
    layout->addWidget(OkCancelHelpRow(texts::sampleCamerasHelp));
}

} // namespace quintor
