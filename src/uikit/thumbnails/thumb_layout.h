#pragma once

#include <QPoint>
#include <QSize>

namespace quintor {

/// The grid of a thumbnail strip, in logical pixels.
struct ThumbLayout {
    static constexpr int scrollBarWidth = 16;

    /// For `count` cells of a size that is not empty. There is always at least one column and one row.
    ThumbLayout(QSize area, QSize cell, int count);

    /// The top left corner of a cell while `firstRow` is the first visible row.
    QPoint GetPosition(int index, int firstRow) const;

    QSize cell;
    int columns;
    int rows; ///< Those that are visible at once.
    int hGap;
    int vGap;
    int hiddenRows = 0; ///< Any at all need the scroll bar.
};

} // namespace quintor
