/*
 * Turns numbered colours and the codes of the settings file into Qt colours, and builds a dotted
 * brush from one. A setting passes from its code through ColourFromCode to a StandardColour, which
 * indexes the table.
 */
#include "uikit/colours.h"

#include "core/preferences.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>

#include <algorithm>
#include <array>

namespace quintor {
namespace {

// Indexed by StandardColour, so the order must follow that enumeration. The entry for
// DialogBackground serves only while there is no application object.
constexpr std::array<QRgb, 17> standardColours{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                               0x008080, 0xC0C0C0, 0xA0A0A0, 0x606060, 0x1050F0, 0x00D020,
                                               0x00C8E0, 0xFF2020, 0xF020F0, 0xFFE000, 0xFFFFFF};

QColor ColourSetting(const char* key, int defaultCode)
{
    return ColourFromCode(gPreferences.ReadInt(key, defaultCode, "Colors"));
}

} // namespace

QColor Colour(StandardColour colour)
{
    if (colour == StandardColour::DialogBackground && qGuiApp)
        return QGuiApplication::palette().color(QPalette::Window);
    return standardColours.at(static_cast<std::size_t>(colour));
}

QColor ColourFromCode(int code)
{
    if (code == 1)
        return Colour(StandardColour::Yellow);
    // Codes 2 to 8 are the run from Grey to Magenta: 7 + 6 = 13 is Red.
    if (code >= 2 && code <= 8)
        return Colour(static_cast<StandardColour>(code + 6));
    return Colour(code == 15 ? StandardColour::White : StandardColour::Black);
}

QColor NormalColour()
{
    return ColourSetting("NormalColor", 15);
}

QColor SelectionColour()
{
    return ColourSetting("SelectionColor", 7);
}

QColor ReferenceColour()
{
    return ColourSetting("ReferenceColor", 1);
}

QColor ScaleColour()
{
    return ColourSetting("ScaleColor", 5);
}

QBrush DotDotBrush(const QColor& colour, int density)
{
    constexpr int side = 8;
    if (density < 0)
        density = gPreferences.ReadInt("SelPatternOpacity", 2);
    // Densities 1, 2, 3 and 4 give steps of 1, 2, 4 and 8. Each divides the side of 8, so the dots
    // stay evenly spaced where tiles meet.
    const int step = 1 << (std::clamp(density, 1, 4) - 1);

    QImage pattern(side, side, QImage::Format_ARGB32_Premultiplied);
    pattern.fill(Qt::transparent);
    for (int y = 0; y < side; y += step)
        for (int x = 0; x < side; x += step)
            pattern.setPixelColor(x, y, colour);

    QBrush brush(pattern);
    brush.setColor(colour);
    return brush;
}

} // namespace quintor
