#pragma once

#include <QGroupBox>

class QLabel;

namespace quintor {

/// Tells the user, before an export, how much of the model has been processed and how much is only approximated.
class PointCountPanel : public QGroupBox {
public:
    PointCountPanel(const QString& title, const QString& processedLabel, const QString& approximatedLabel);

    /// Each as "5=25%": the count and its share of both, rounded down.
    void SetPointCounts(int processedCount, int approximatedCount);

private:
    QLabel* processed;
    QLabel* approximated;
};

} // namespace quintor
