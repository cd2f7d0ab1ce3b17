#pragma once

#include <QWidget>

#include <functional>

namespace quintor {

class PositionalButton;
class RepeatingButton;
class ResourceButton;

/// The panel in the lower right corner of a 3D window: four arrows that step the view and repeat while held, around a
/// drag pad. It knows nothing of view points; its owner sets the handlers, which run guarded.
///
/// The buttons' object names are "view_up", "view_right", "view_down", "view_left", "view_drag" and "view_options".
class ViewPointControl : public QWidget {
    Q_OBJECT

public:
    using Handler = std::function<void()>;

    /// 50 pixels square. It stays in its parent's corner by itself.
    explicit ViewPointControl(QWidget* parent) : ViewPointControl(parent, 16) {}

    /// The arrows move the model, not the eye: the down arrow tilts up, and the up arrow down.
    void SetTiltUpHandler(const Handler& handler);
    void SetTiltDownHandler(const Handler& handler);
    /// The right and the left arrow.
    void SetRotatePlusHandler(const Handler& handler);
    void SetRotateMinusHandler(const Handler& handler);
    /// Given the pointer's movement since the last call, right and down positive.
    void SetDragHandler(std::function<void(int dx, int dy)> handler);

protected:
    ViewPointControl(QWidget* parent, int buttonSize);

    /// Into a cell of the panel's 3 x 3 grid.
    void PlaceButton(ResourceButton* button, int column, int row, const QString& toolTip);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveToCorner();

    int buttonSize;
    RepeatingButton* upButton;
    RepeatingButton* rightButton;
    RepeatingButton* downButton;
    RepeatingButton* leftButton;
    PositionalButton* dragPad;
};

/// The model viewers' panel: 56 pixels square, and on request with a button for the options.
class ExpandedViewPointControl : public ViewPointControl {
    Q_OBJECT

public:
    ExpandedViewPointControl(QWidget* parent, bool withOptions);

    void SetOptionsHandler(Handler handler);

private:
    ResourceButton* optionsButton = nullptr;
};

} // namespace quintor
