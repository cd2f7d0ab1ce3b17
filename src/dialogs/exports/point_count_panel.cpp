/*
 * Shows the two point counts as text labels, each with its whole-number share of their sum, which
 * is worked out afresh at each SetPointCounts.
 */
#include "dialogs/exports/point_count_panel.h"

#include "uikit/dialogs/tarn_dialog.h"

#include <QFormLayout>
#include <QLabel>

namespace quintor {

namespace {

QString CountAndShare(qint64 count, qint64 total)
{
    // A total of zero gives 0% instead of a division by zero. Truncated shares need not add up to
    // 100: counts of 1 and 2 give 33% and 66%.
    return QString("%1=%2%").arg(count).arg(total == 0 ? 0 : count * 100 / total);
}

} // namespace

PointCountPanel::PointCountPanel(const QString& title, const QString& processedLabel, const QString& approximatedLabel)
    : QGroupBox(title), processed(Named("processed", new QLabel)), approximated(Named("approximated", new QLabel))
{
    auto* form = new QFormLayout(this);
    form->addRow(processedLabel, processed);
    form->addRow(approximatedLabel, approximated);
}

void PointCountPanel::SetPointCounts(int processedCount, int approximatedCount)
{
    // Widened before adding, so two large int counts cannot overflow.
    const qint64 total = qint64{processedCount} + approximatedCount;
    processed->setText(CountAndShare(processedCount, total));
    approximated->setText(CountAndShare(approximatedCount, total));
}

} // namespace quintor
