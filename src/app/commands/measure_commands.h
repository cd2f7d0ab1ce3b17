#pragma once

#include "app/commands/command_group.h"

#include <memory>

namespace quintor {

class Measure;
class PhotoWindows;
class ScaleRotationDialogs;

/// Measure and Scale/Rotate. Their dialogs are made on first use and kept until the project closes.
class MeasureCommands : public CommandGroup {
public:
    explicit MeasureCommands(OndoView& view);
    ~MeasureCommands() override;

    void MeasureMode();
    void ScaleRotate();

    void OnProjectChanged(const std::shared_ptr<Project>& project) override;
    void OnProjectClosing() override;
    void OnLeavingMode(InteractionMode mode) override;
    void OnPhotoSelectionChanged() override;

private:
    PhotoWindows& photoWindows;
    std::unique_ptr<Measure> measureDialog;
    std::unique_ptr<ScaleRotationDialogs> scaleDialogs;
};

} // namespace quintor
