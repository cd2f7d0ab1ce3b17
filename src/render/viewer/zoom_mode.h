#pragma once

#include "uikit/icons.h"

namespace quintor {

/// What a click does in a 3D window.
enum class ZoomMode {
    Select = 0,
    ZoomIn = 1,
    ZoomOut = 2,
    /// The main view's mode does not apply to this window.
    None = 3,
    /// These two belong to the planning views.
    PlaceStation = 4,
    Relocate = 5,
};

constexpr Cursor CursorOf(ZoomMode mode)
{
    switch (mode) {
    case ZoomMode::ZoomIn: return Cursor::Plus;
    case ZoomMode::ZoomOut: return Cursor::Minus;
    case ZoomMode::None: return Cursor::None;
    case ZoomMode::PlaceStation: return Cursor::CStn;
    default: return Cursor::Arrow;
    }
}

/// What a left click does in a 3D window's zoom modes. False in the other modes, which leave the click to the window.
template <class View>
bool ZoomOnClick(View& view, ZoomMode mode)
{
    if (mode == ZoomMode::ZoomIn)
        view.ZoomIn();
    else if (mode == ZoomMode::ZoomOut)
        view.ZoomOut();
    else
        return false;
    return true;
}

} // namespace quintor
