#pragma once

#include "core/messages.h"
#include "core/scoped_value.h"

#include <QObject>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace quintor {

/// No exception may cross Qt's own stack frames. Every slot, event handler and paint runs its work through one of
/// these guards, which abandons the work and shows the standard message for whatever was thrown.

namespace detail {
void ReportCaught(ProjectRisk risk) noexcept;
void ReportCaughtAfterPaint() noexcept;
extern bool painting;

/// Takes exactly the arguments that the slot takes, so that Qt can drop a signal's surplus ones.
template <class Slot>
struct GuardedSlot;
} // namespace detail

/// Runs the work. False when an exception ended it.
template <std::invocable Work>
bool Guarded(Work&& work, ProjectRisk risk = ProjectRisk::None) noexcept
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        detail::ReportCaught(risk);
        return false;
    }
}

/// Calls an owner's callback, if it is set. The callback may replace itself meanwhile.
template <class... Params, class... Args>
void CallGuarded(const std::function<void(Params...)>& callback, Args... args)
{
    if (callback)
        Guarded([&] { std::function<void(Params...)>{callback}(args...); });
}

/// For `paintEvent`, where no box may open: the message follows from the event loop. A paint that keeps failing,
/// for instance because closing the box uncovers the window, is reported once.
template <std::invocable Work>
bool GuardedPaint(Work&& work) noexcept
{
    const ScopedValue inPaint(detail::painting, true);
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        detail::ReportCaughtAfterPaint();
        return false;
    }
}

/// Whether a guarded paint is under way. The progress monitor pumps no events meanwhile.
inline bool IsPainting()
{
    return detail::painting;
}

template <class Slot>
struct detail::GuardedSlot {
    mutable Slot slot;

    template <class... Args>
    requires std::invocable<Slot&, Args...>
    void operator()(Args&&... args) const
    {
        Guarded([&] { slot(std::forward<Args>(args)...); });
    }
};

/// `QObject::connect` with the slot guarded. The slot is a lambda or a member function of `context`.
template <class Sender, class Signal, class Context, class Slot>
QMetaObject::Connection Connect(const Sender* sender, Signal signal, Context* context, Slot slot,
                                Qt::ConnectionType type = Qt::AutoConnection)
{
    if constexpr (std::is_member_function_pointer_v<Slot>)
        return Connect(sender, signal, context, std::bind_front(slot, context), type);
    else
        return QObject::connect(sender, signal, context, detail::GuardedSlot<Slot>{std::move(slot)}, type);
}

/// Runs the work, guarded, once the event loop regains control, unless `context` is gone by then.
void Later(QObject* context, std::function<void()> work);

} // namespace quintor
