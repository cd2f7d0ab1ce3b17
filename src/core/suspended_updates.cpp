/*
 * Calls one function on construction and another on destruction, and keeps failures of the second
 * from leaving the destructor.
 */
#include "core/suspended_updates.h"

#include "core/messages.h"

namespace quintor {

SuspendedUpdates::SuspendedUpdates(const std::function<void()>& suspend, std::function<void()> resume)
    : resume(std::move(resume))
{
    // If this throws, the object was never constructed, so its destructor does not run and
    // `resume` is not called.
    if (suspend)
        suspend();
}

SuspendedUpdates::~SuspendedUpdates()
{
    if (!resume)
        return;
    // Destructors are noexcept by default, so an escaping exception would end the program; the
    // inner try guards the reporting for the same reason.
    try {
        resume();
    } catch (...) {
        try {
            ReportCurrentException();
        } catch (...) {
            DebugTrace("A failure could not be reported.");
        }
    }
}

} // namespace quintor
