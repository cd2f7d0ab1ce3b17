#pragma once

#include <Qt>

#include <optional>

namespace quintor {

/// Shows one cursor over all windows for as long as it lives. Nests.
class OverrideCursor {
public:
    explicit OverrideCursor(Qt::CursorShape shape);
    ~OverrideCursor();
    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;
};

/// Message boxes and file selectors that open meanwhile show the ordinary arrow.
class WaitCursor : public OverrideCursor {
public:
    WaitCursor() : OverrideCursor(Qt::WaitCursor) {}
};

/// Puts the arrow over a wait cursor while the user is being asked something.
class OrdinaryCursor {
public:
    OrdinaryCursor();

private:
    std::optional<OverrideCursor> arrow;
};

} // namespace quintor
