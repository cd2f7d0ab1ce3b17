/*
 * Draws the bitmap smoothly scaled to the widget's rectangle, without keeping its proportions.
 */
#include "uikit/controls/bitmap_view.h"

#include <QPainter>

namespace quintor {

BitMapView::BitMapView(QPixmap bitmap, QWidget* parent) : QWidget(parent), bitmap(std::move(bitmap)) {}

void BitMapView::SetBitmap(QPixmap newBitmap)
{
    bitmap = std::move(newBitmap);
    // The size hint comes from the bitmap, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize BitMapView::sizeHint() const
{
    return bitmap.deviceIndependentSize().toSize();
}

void BitMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), bitmap);
}

} // namespace quintor
