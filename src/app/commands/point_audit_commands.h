#pragma once

#include "app/commands/command_group.h"
#include "core/text.h"
#include "dialogs/photo_windows.h"

#include <memory>

namespace quintor {

class PointAudit;

/// The two point audits. While one is open the main view is restricted to looking.
class PointAuditCommands : public CommandGroup {
public:
    explicit PointAuditCommands(OndoView& view);
    ~PointAuditCommands() override;

    void PointAuditAll();
    void PointAuditSelected();

    void OnProjectChanged(const std::shared_ptr<Project>& project) override;
    void OnProjectClosing() override;

private:
    void Audit(ObjectPoints points, Text title);
    void CloseAudit();
    void PointAuditClosed();

    PhotoWindows& photoWindows;
    std::unique_ptr<PointAudit> pointAuditDialog;
};

} // namespace quintor
