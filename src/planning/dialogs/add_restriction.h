#pragma once

#include "uikit/dialogs/tarn_dialog.h"

#include <array>
#include <optional>

class QButtonGroup;

namespace quintor {

/// The number of kinds of restriction plane: one for each normal along a positive or negative axis.
inline constexpr int restrictionKindCount = 6;

/// The choice of a plane that bounds where camera stations may stand. Kind k is the plane with the k-th normal of
/// (0, 0, 1), (0, 0, -1), (0, 1, 0), (0, -1, 0), (1, 0, 0), (-1, 0, 0); it lies on the side of the shape's box
/// opposite its normal.
class AddRestriction : public TarnDialog {
    Q_OBJECT

public:
    /// The chosen kind, 0 to 5; nothing when the user chose none, cancelled or closed the dialog. Only the kinds that
    /// `offered` marks can be chosen.
    static std::optional<int> Run(const std::array<bool, restrictionKindCount>& offered, QWidget* parent);

private:
    AddRestriction(const std::array<bool, restrictionKindCount>& offered, QWidget* parent);

    QButtonGroup* kinds;
    std::optional<int> chosen;
};

} // namespace quintor
