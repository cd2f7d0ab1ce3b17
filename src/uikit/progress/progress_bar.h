#pragma once

#include "uikit/dialogs/tarn_dialog.h"
#include "uikit/progress/value_history.h"

class QLabel;

namespace quintor {

/// The bar graph of a value that a computation reports again and again, such as the adjustment's total error.
/// It cannot be closed while its series runs. Closing forgets the values.
class ProgressBar : public TarnDialog {
    Q_OBJECT

public:
    explicit ProgressBar(QWidget* owner);

    void SetGraphTitle(const std::string& valueName);
    /// Also shows the window.
    void PlotValue(double value);
    void SetFinished();
    /// A new series begins, after a separator bar if the window is still open.
    void Restart();

    const ValueHistory& GetHistory() const { return history; }

protected:
    bool OnCancel() override;

private:
    void Refresh();
    void PlaceInCorner();

    ValueHistory history;
    QWidget* graph;
    QLabel* maxLabel;
    QLabel* lastValue;
    QPushButton* closeButton;
    bool finished = false;
};

} // namespace quintor
