#pragma once

#include <QBrush>
#include <QColor>

namespace quintor {

/// The numbered colours that settings, shapes and the renderer refer to.
enum class StandardColour {
    Black = 0,
    DarkRed = 1,
    DarkGreen = 2,
    Olive = 3,
    Navy = 4,
    Purple = 5,
    Teal = 6,
    DialogBackground = 7, ///< follows the application's palette
    Grey = 8,
    DarkGrey = 9,
    Blue = 10,
    Green = 11,
    Cyan = 12,
    Red = 13,
    Magenta = 14,
    Yellow = 15,
    White = 16,
};

QColor Colour(StandardColour colour);

/// The colour that a code of the settings file stands for; black for an unknown code.
QColor ColourFromCode(int code);

/// The overlay colours of section [Colors]. Each call reads the setting, so call them once for a paint, not once
/// for an item.
QColor NormalColour();
QColor SelectionColour();
QColor ReferenceColour();
QColor ScaleColour();

/// A grid of dots with nothing between them, for areas through which a photograph must stay visible.
/// Density 1 is solid; 2 sets every second pixel each way, 3 every fourth, and anything higher every eighth.
/// A negative density takes the setting "SelPatternOpacity".
QBrush DotDotBrush(const QColor& colour, int density = -1);

} // namespace quintor
