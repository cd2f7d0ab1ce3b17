#pragma once

#include <QAbstractButton>

class QPainter;

namespace quintor {

/// The base of thumbnails: a button that shows a frame in the selection colour while it is selected.
/// Its owner connects to `clicked` and decides what a click selects.
class HighlightButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int frameWidth = 2;

    explicit HighlightButton(QWidget* parent = nullptr);

    virtual void Select();
    virtual void Deselect();
    virtual bool IsSelected() const;
    void ToggleSelected();

    /// For the `clicked` handler: true, once, when this click completes a double click made without Shift.
    bool TakePendingClick();

protected:
    /// Paints the face over the cleared background; runs guarded. A subclass draws its picture, then calls this.
    virtual void DrawFrame(QPainter& painter);
    void DrawOutline(QPainter& painter, const QColor& colour) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool pendingClick = false;
    bool selected = false;
};

} // namespace quintor
