#pragma once

#include <QPixmap>
#include <QWidget>

namespace quintor {

/// Shows a bitmap stretched over its whole area. Without one it paints nothing.
class BitMapView : public QWidget {
public:
    explicit BitMapView(QPixmap bitmap = {}, QWidget* parent = nullptr);

    void SetBitmap(QPixmap newBitmap);

    /// The bitmap's own size in logical pixels.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap bitmap;
};

} // namespace quintor
