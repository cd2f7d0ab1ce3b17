#pragma once

#include "uikit/dialogs/tarn_dialog.h"

#include <optional>

class QButtonGroup;

namespace quintor {

/// The choice of the resolution at which a Photo CD file becomes a photograph.
class ChooseResolution : public TarnDialog {
    Q_OBJECT

public:
    /// The size in pixels; nothing when the user cancels.
    static std::optional<QSize> Run(QWidget* parent);

private:
    explicit ChooseResolution(QWidget* parent);

    QButtonGroup* group;
};

} // namespace quintor
