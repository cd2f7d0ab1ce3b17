#pragma once

#include "app/project/project_document.h"
#include "core/suspended_updates.h"
#include "uikit/frame/ondo_mdi_view.h"

#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <vector>

class QMdiArea;

namespace quintor {

class StatusBar;

/// The frame: the main window with its child windows' area and status bar, and the dialogue with the user around
/// opening, saving and closing the project. The files themselves are the ProjectDocument's business.
class ProjectView : public QMainWindow {
    Q_OBJECT

public:
    ProjectView();

    /// Null when none is open. Processing replaces the project, so do not keep the pointer.
    const std::shared_ptr<Project>& GetProject() const { return document.GetProject(); }
    const ProjectDocument& GetDocument() const { return document; }
    ChangeAgent& GetChangeAgent() { return document.GetChangeAgent(); }
    bool IsModified() const { return document.IsModified(); }
    /// Starts a new user action: Undo will reach back to here.
    void ClearChanges() { GetChangeAgent().ClearChanges(); }

    /// Makes the project the open one, in place of any other. Its file stays the same.
    virtual void SetProject(const std::shared_ptr<Project>& project) = 0;

    /// Closes the open project, asking first, and answers an empty one for the caller to fill in and hand to
    /// SetProject. Null when the user cancels.
    std::shared_ptr<Project> CreateNewProject();
    void OpenProject();
    /// No project may be open. Tells the user why a file cannot be read.
    void OpenProjectFile(const std::filesystem::path& path);
    /// Both answer whether the project is saved now; the user has been told why not, or has cancelled.
    bool SaveProject();
    bool SaveProjectAs();
    /// Offers to save a modified project and closes it. False when the project stays open.
    [[nodiscard]] bool QueryCloseProject();
    void Exit() { close(); }

    /// Looks for the image files that have moved, asking the user where need be.
    void LocateMissingPhotos();

    QMdiArea& GetMdiArea() const { return *mdiArea; }
    /// In the order of their creation.
    std::vector<OndoMdiView*> GetWindows() const;
    /// The window that commands apply to, which may be minimised; null when none is open.
    OndoMdiView* GetActiveWindow() const;

    /// The windows redraw once, when the result dies. Nests.
    [[nodiscard]] SuspendedUpdates SuspendUpdates();
    void SuspendChildUpdates();
    void ResumeChildUpdates();

    StatusBar& GetStatusBar() const { return *statusLine; }
    /// Covers the status bar's contents with a text; an empty one uncovers them.
    void ShowStatusText(const QString& text);
    /// The status callback of the child windows.
    void SetStatusContents(StatusContents* contents, bool show);

protected:
    /// Closes the open project without asking.
    virtual void CloseProject() = 0;

    /// Follows the open project and its file.
    void SetFrameTitle();

    void closeEvent(QCloseEvent* event) override;

    ProjectDocument document;

private:
    QMdiArea* mdiArea;
    StatusBar* statusLine;
    int suspensions = 0;
};

} // namespace quintor
