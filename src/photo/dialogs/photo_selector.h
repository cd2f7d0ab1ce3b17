#pragma once

#include "core/notification.h"
#include "photo/dialogs/photo_thumbnails.h"
#include "uikit/dialogs/tarn_dialog.h"

#include <memory>
#include <vector>

namespace quintor {

class Photograph;
class Project;

/// The base of modeless dialogs around a strip of the project's photographs. While it is shown the strip follows the
/// project, once for each burst of changes and from the event loop, so that no file is read in the middle of an edit.
/// Closing the dialog only hides it.
class PhotoSelector : public TarnDialog {
    Q_OBJECT

public:
    /// Thumbnails of the same files stay, with their selection. The dialog does not keep the project alive.
    void SetProject(const std::shared_ptr<Project>& newProject);
    /// Whether only photographs with a camera station get a thumbnail, as at first.
    void SetAssignedOnly(bool only) { assignedOnly = only; }
    /// Brings the dialog up to date, shows it and brings it to the front.
    void ShowDialog();

protected:
    /// The subclass places `GetStrip()` in its layout.
    PhotoSelector(const QString& name, const QString& title, bool multiSelect, QWidget* parent);

    ThumbGroup* GetStrip() const { return strip; }
    std::shared_ptr<Project> GetProject() const { return project.lock(); }
    std::vector<std::shared_ptr<Photograph>> GetSelectedPhotographs() const;

    /// A double click on a thumbnail.
    virtual void OpenSelected() = 0;
    /// The selection, or a photograph or its marks, may have changed.
    virtual void RefreshCurrent() = 0;

private:
    void RegisterObservers(const Project& watched);
    void PhotoCollectionChanged();
    void Update();
    void ThumbnailChosen(HighlightButton* button);

    std::weak_ptr<Project> project;
    bool assignedOnly = true;
    bool updatePending = false;
    /// What the strip was last asked to show.
    std::vector<PhotoEntry> shown;
    RegisteredObject collectionObserver;
    ThumbGroup* strip;
};

} // namespace quintor
