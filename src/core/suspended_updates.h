#pragma once

#include <functional>

namespace quintor {

/// Brackets a group of model changes, so that the windows redraw once at its end, however it ends.
/// Either function may be empty. A failure of `resume` is reported to the user, not thrown.
class SuspendedUpdates {
public:
    SuspendedUpdates(const std::function<void()>& suspend, std::function<void()> resume);
    ~SuspendedUpdates();
    SuspendedUpdates(const SuspendedUpdates&) = delete;
    SuspendedUpdates& operator=(const SuspendedUpdates&) = delete;

private:
    std::function<void()> resume;
};

} // namespace quintor
