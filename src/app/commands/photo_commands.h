#pragma once

#include "app/commands/command_group.h"
#include "photo/windows/photo_view_manager.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace quintor {

class FiducialMarkingDlg;
class MarkPhotoView;
struct WindowHooks;

/// Opens the photo windows, ties them to the main view, and runs the commands and modes that work in them.
class PhotoCommands : public CommandGroup {
public:
    explicit PhotoCommands(OndoView& view);
    ~PhotoCommands() override;

    void OpenAllPhotos();
    void ImageEnhance();
    void MarkFiducials();
    /// Makes the window in the ribbon's chooser the reference window. With none, the mode becomes Select.
    void ReferencePoints();
    void UnreferenceSelected();

    /// Opens the photograph's window at the next place of a cascade, or brings it forward. Nothing when its file is
    /// missing. This and the next tell the user of a failure.
    void OpenSelectedPhotoWindow(const std::shared_ptr<Photograph>& photograph, bool useChip);
    /// Opens them as tiles and minimises the windows of other kinds. See PhotoViewManager for the flags.
    void OpenPhotoWindows(const std::vector<std::shared_ptr<Photograph>>& photographs, bool useChip, bool retile);

    /// The selection of the photo windows and their highlights.
    PhotoViewManager& GetPhotoManager() { return photoManager; }

    void OnProjectChanged(const std::shared_ptr<Project>& project) override;
    void OnProjectClosing() override;
    void OnLeavingMode(InteractionMode mode) override;
    void OnModeEntered(InteractionMode mode) override;
    void OnDisplayOptionsChanged(const DisplayOptions& options) override;

private:
    void Open(const std::function<void()>& open);
    QRect NextCascadeFrame();
    void AttachPhotoWindow(MdiPhotoView* window);
    WindowHooks MakeHooks(MarkPhotoView& photoView);
    void GiveMarkStdDev(const MarkPhotoView& photoView) const;
    MarkPhotoView* GetActivePhotoView() const;
    void CloseFiducialDialog();

    PhotoViewManager photoManager;
    QPointer<FiducialMarkingDlg> fiducialDialog;
    int cascadeIndex = 0;
};

} // namespace quintor
