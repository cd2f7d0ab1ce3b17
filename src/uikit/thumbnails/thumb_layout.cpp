/*
 * Works out the grid first as if there were no scroll bar, and only when the cells do not all fit,
 * again with the bar's width taken off.
 */
#include "uikit/thumbnails/thumb_layout.h"

#include <algorithm>

namespace quintor {
namespace {

constexpr int margin = 8;

int GapBetweenColumns(int width, int cellWidth, int columns)
{
    return (width - cellWidth * columns) / (columns + 1);
}

} // namespace

ThumbLayout::ThumbLayout(QSize area, QSize cell, int count)
    : cell(cell), columns(std::max((area.width() - margin) / cell.width(), 1)),
      rows(std::max((area.height() - margin) / cell.height(), 1)),
      hGap(GapBetweenColumns(area.width(), cell.width(), columns)), vGap((area.height() - cell.height() * rows) / rows)
{
    if (count <= columns * rows)
        return;
    const int width = area.width() - scrollBarWidth;
    if (GapBetweenColumns(width, cell.width(), columns) < 0 && columns > 1)
        --columns;
    hGap = GapBetweenColumns(width, cell.width(), columns);
    // Rounds up, so that a last row that is partly filled counts: 10 cells in 3 columns need 4
    // rows, and with 3 visible 1 is hidden.
    hiddenRows = (count + columns - 1) / columns - rows;
}

QPoint ThumbLayout::GetPosition(int index, int firstRow) const
{
    return {index % columns * (cell.width() + hGap) + hGap,
            (index / columns - firstRow) * (cell.height() + vGap) + vGap * 2 / 3};
}

} // namespace quintor
