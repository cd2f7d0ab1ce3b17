/*
 * Supplies the look that overlays share and the state from which each picks its colour.
 */
#include "photo/overlay/display_object.h"

#include "core/preferences.h"
#include "uikit/colours.h"
#include "uikit/qt_text.h"

#include <algorithm>

namespace quintor {

OverlayStyle::OverlayStyle()
    : idFont(ToQString(gPreferences.ReadString("IdFont", "MS San Serif")),
             std::max(gPreferences.ReadInt("IdFontSize", 8), 1))
{
    idFont.setStyleHint(QFont::SansSerif);
}

void OverlayStyle::ReadColours()
{
    normal = NormalColour();
    selection = SelectionColour();
    reference = ReferenceColour();
    scale = ScaleColour();
}

bool DisplayObject::SetState(OverlayState state, bool on)
{
    // Selecting a selected object again keeps its place in the order.
    if (HasState(state) == on)
        return false;
    states.setFlag(state, on);
    // One counter serves the objects of all lists. Deselecting uses up a number too, which does no
    // harm as just the relative order counts.
    static std::uint64_t selections = 0;
    if (state == OverlayState::Selected)
        selectionOrder = ++selections;
    return true;
}

const QColor& DisplayObject::GetColour(const OverlayStyle& style) const
{
    if (HasState(OverlayState::Reference))
        return style.reference;
    if (HasState(OverlayState::Scale))
        return style.scale;
    return IsSelected() ? style.selection : style.normal;
}

} // namespace quintor
