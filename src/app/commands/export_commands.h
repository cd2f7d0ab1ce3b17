#pragma once

#include "app/commands/command_group.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace quintor {

class Exportdxf;
class ExportVRML;
struct Text;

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
    /// Runs the writer under the wait cursor and tells the user what went wrong, if anything: `refusal` when the
    /// writer answers false. A failure or a stop leaves whatever the file was before.
    static void Write(const std::filesystem::path& path, Text refusal, const std::function<bool()>& writer);

    std::unique_ptr<Exportdxf> dxfOptionsDialog;
    std::unique_ptr<quintor::ExportVRML> vrmlOptionsDialog;
};

} // namespace quintor
