#pragma once

#include "core/check.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <span>

namespace quintor {

// Qt keeps the pixels of a picture as bytes. The colours of a `Format_RGB32` picture move between those bytes and
// `QRgb` values by copying, which is sound whatever the bytes hold, and compiles to the same loads and stores as a
// cast would.

inline QRgb LoadColour(const QImage& picture, int x, int y)
{
    QRgb colour;
    std::memcpy(&colour, picture.constScanLine(y) + sizeof colour * static_cast<std::size_t>(x), sizeof colour);
    return colour;
}

/// `colours` holds one value for each column.
inline void LoadColours(const QImage& picture, int y, std::span<QRgb> colours)
{
    QUINTOR_CHECK(picture.format() == QImage::Format_RGB32 && std::ssize(colours) == picture.width());
    std::memcpy(colours.data(), picture.constScanLine(y), colours.size_bytes());
}

/// `colours` holds one value for each column.
inline void StoreColours(QImage& picture, int y, std::span<const QRgb> colours)
{
    QUINTOR_CHECK(picture.format() == QImage::Format_RGB32 && std::ssize(colours) == picture.width());
    std::memcpy(picture.scanLine(y), colours.data(), colours.size_bytes());
}

/// Whether every colour is a grey, so that a picture drawn from the palette can be kept as grey.
inline bool IsGreyPalette(std::span<const QRgb> palette)
{
    return std::ranges::all_of(palette, qIsGray);
}

} // namespace quintor
