#pragma once

#include "app/commands/command_group.h"

#include <memory>

namespace quintor {

class ManualView;
class Photograph;

/// Opens the manual-orientation windows, one for each photograph at most.
class ManualOrientationCommands : public CommandGroup {
public:
    using CommandGroup::CommandGroup;

    /// Brings the photograph's window to the front, or opens one. A photograph without a station starts waiting for
    /// the click that places it.
    void OpenManualView(const std::shared_ptr<Photograph>& photograph);
    /// The open window of the photograph, or null.
    ManualView* FindManualView(const Photograph& photograph) const;
};

} // namespace quintor
