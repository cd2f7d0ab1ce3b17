#pragma once

#include "core/selectable_object.h"
#include "photo/overlay/overlay_state.h"

#include <QColor>
#include <QFont>
#include <QPointF>

#include <cstdint>
#include <functional>

namespace quintor {

/// Turns photo coordinates into window coordinates.
using PhotoToWindow = std::function<QPointF(QPointF)>;

/// What the overlays of one window have in common.
struct OverlayStyle {
    /// Takes the font from the settings "IdFont" and "IdFontSize".
    OverlayStyle();
    void ReadColours();

    OverlayOptions options;
    PhotoToWindow toWindow;
    QFont idFont;
    QColor normal;
    QColor selection;
    QColor reference;
    QColor scale;
};

/// The selection and highlight state of something drawn over a photograph.
class DisplayObject : public SelectableObject {
public:
    bool IsSelected() const override { return HasState(OverlayState::Selected); }
    bool HasState(OverlayState state) const { return states.testFlag(state); }
    /// Answers whether that changed anything.
    bool SetState(OverlayState state, bool on);
    void ToggleSelected() { SetState(OverlayState::Selected, !IsSelected()); }
    /// Of two selected objects, the one that was selected later has the larger number.
    std::uint64_t GetSelectionOrder() const { return selectionOrder; }

    /// The reference highlight goes before the scale highlight, and that before the selection.
    const QColor& GetColour(const OverlayStyle& style) const;

private:
    QFlags<OverlayState> states;
    std::uint64_t selectionOrder = 0;
};

} // namespace quintor
