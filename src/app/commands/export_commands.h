#pragma once

#include "app/commands/command_group.h"

#include <memory>

namespace quintor {

class Exportdxf;
class ExportVRML;

/// The exports of the File menu. The DXF options are kept while the program runs, the VRML options while the project
/// is open, so that each export starts with the choices of the last.
class ExportCommands : public CommandGroup {
public:
    explicit ExportCommands(OndoView& view);
    ~ExportCommands() override;

    void ExportDXF();
    void ExportVRML();
    void ExportCameraStations();

    void OnProjectClosing() override;

private:
    std::unique_ptr<Exportdxf> dxfOptionsDialog;
    std::unique_ptr<quintor::ExportVRML> vrmlOptionsDialog;
};

} // namespace quintor
