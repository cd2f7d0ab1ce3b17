#pragma once

#include <QRect>

namespace quintor {

/// Equal windows that fill an area row by row.
struct TileLayout {
    QSize tileSize;
    int columns = 1;

    QRect GetTile(int index) const
    {
        return {QPoint(index % columns * tileSize.width(), index / columns * tileSize.height()), tileSize};
    }
};

TileLayout ComputeTileLayout(int count, QSize area);

} // namespace quintor
