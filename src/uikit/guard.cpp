/*
 * Reports the exception being handled, at once or, during a paint, later from the event loop, so
 * both report functions must be called from inside a catch block.
 */
#include "uikit/guard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <exception>

namespace quintor {

bool detail::painting = false;

void detail::ReportCaught(ProjectRisk risk) noexcept
{
    if (painting) {
        ReportCaughtAfterPaint();
        return;
    }
    try {
        ReportCurrentException(risk);
    } catch (...) {
        DebugTrace("A failure could not be reported.");
    }
}

void detail::ReportCaughtAfterPaint() noexcept
{
    // Failures that follow this closely on the box's closing come from the repaint that the closing caused.
    constexpr qint64 quietMilliseconds = 1000;
    static bool reportPending = false;
    static QElapsedTimer sinceReport;
    if (reportPending || (sinceReport.isValid() && !sinceReport.hasExpired(quietMilliseconds)))
        return;

    try {
        Later(QCoreApplication::instance(), [failure = std::current_exception()] {
            Guarded([&] { std::rethrow_exception(failure); });
            // Reached once the guarded report has returned, so the quiet time counts from its end
            // and not from the failure.
            sinceReport.start();
            reportPending = false;
        });
        // Set only after the work is queued. If queuing throws, the flag stays false and the next
        // failure can try again.
        reportPending = true;
    } catch (...) {
        DebugTrace("A failure could not be reported.");
    }
}

void Later(QObject* context, std::function<void()> work)
{
    QTimer::singleShot(0, context, [work = std::move(work)] { Guarded(work); });
}

} // namespace quintor
