#pragma once

#include "uikit/dialogs/tarn_dialog.h"

#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace quintor {

/// "Camera Defaults": the choice of one of the sample cameras.
class CameraTypeDlg : public TarnDialog {
    Q_OBJECT

public:
    /// The position of the chosen one among the sample `entries`; nothing when the user cancels or there are none.
    static std::optional<std::size_t> Run(const std::vector<std::string>& entries, QWidget* parent);

private:
    CameraTypeDlg(const std::vector<std::string>& entries, QWidget* parent);

    QListWidget* list;
};

} // namespace quintor
