/*
 * Runs the main window and asks the user what opening, saving and closing a project require, while
 * the document does the reading and writing. Whatever would replace or drop the open project first
 * passes the closing query, which may save and can be refused. Redrawing of the child windows is
 * held back by a counter, so that nested operations release them together at the end.
 */
#include "app/frame/project_view.h"

#include "app/project/photo_relocation.h"
#include "core/check.h"
#include "core/messages.h"
#include "core/texts/frame_texts.h"
#include "model/files/project_file.h"
#include "uikit/dialogs/file_selectors.h"
#include "uikit/frame/status_bar.h"
#include "uikit/guard.h"
#include "uikit/icons.h"
#include "uikit/qt_text.h"
#include "uikit/scoped.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QScreen>

namespace quintor {

namespace {

// A file that cannot be read yields an empty description, so browsing in the file dialog can go
// on.
std::string PreviewProjectDescription(const std::filesystem::path& path)
{
    std::string description;
    Guarded([&] { description = ReadProjectDescription(path); });
    return description;
}

} // namespace

ProjectView::ProjectView() : mdiArea(new QMdiArea), statusLine(new StatusBar)
{
    setObjectName("mainWindow");
    setWindowIcon(LoadIcon("quintor"));
    SetFrameTitle();
    // The main window takes ownership of both widgets here, which is why plain pointers suffice as
    // members.
    setCentralWidget(mdiArea);
    setStatusBar(statusLine);
    resize(screen()->availableSize() * 0.8);
}

std::shared_ptr<Project> ProjectView::CreateNewProject()
{
    return QueryCloseProject() ? document.MakeEmptyProject() : nullptr;
}

void ProjectView::OpenProject()
{
    const auto path = FileSelectDesc::Run(&PreviewProjectDescription, document.GetFolder(),
                                          FormatText(texts::projectFilter), FormatText(texts::openProjectTitle), this);
    // The file is chosen before the open project is touched, so cancelling the selection leaves it
    // open.
    if (path && QueryCloseProject())
        OpenProjectFile(*path);
}

void ProjectView::OpenProjectFile(const std::filesystem::path& path)
{
    const WaitCursor waiting;
    if (const std::shared_ptr<Project> project = document.Read(path))
        SetProject(project);
}

bool ProjectView::SaveProject()
{
    // Having nothing to save counts as success.
    if (!GetProject())
        return true;
    if (document.GetPath().empty())
        return SaveProjectAs();
    const WaitCursor waiting;
    return document.Save();
}

bool ProjectView::SaveProjectAs()
{
    QUINTOR_CHECK(GetProject());
    const std::filesystem::path suggestion =
        document.GetPath().empty() ? document.GetFolder() / FormatText(texts::projectPattern) : document.GetPath();
    const auto path =
        ExtFileSelector::Run(ExtFileSelector::Mode::Save, suggestion, FormatText(texts::saveProjectAsTitle), this,
                             FormatText(texts::projectExtension));
    if (!path)
        return false;
    // Set only after the selector has closed, so the wait cursor does not cover the user's choice
    // of a file.
    const WaitCursor waiting;
    const bool saved = document.SaveAs(*path);
    SetFrameTitle();
    return saved;
}

bool ProjectView::QueryCloseProject()
{
    if (!GetProject())
        return true;
    if (IsModified()) {
        const Answer answer = AskUser({.textId = texts::saveChangesQuestion.id,
                                       .text = FormatText(texts::saveChangesQuestion, document.GetName()),
                                       .canCancel = true});
        // Yes closes the project only if saving succeeds; cancelling the file selector in
        // SaveProjectAs therefore keeps it open too. No goes on to close without saving.
        if (answer == Answer::Cancel || (answer == Answer::Yes && !SaveProject()))
            return false;
    }
    CloseProject();
    return true;
}

void ProjectView::LocateMissingPhotos()
{
    QUINTOR_CHECK(GetProject());
    // A project without a file has no folder from which the search could start.
    if (document.GetPath().empty())
        return;
    const auto askUser = [this](const std::filesystem::path& photo, const std::filesystem::path& start) {
        return DirSelector::Run(start, FormatText(texts::whereIsPhotograph, photo.string()), this);
    };
    quintor::LocateMissingPhotos(*GetProject(), document.GetPath().parent_path(), askUser);
}

std::vector<OndoMdiView*> ProjectView::GetWindows() const
{
    return OpenViews(*mdiArea);
}

OndoMdiView* ProjectView::GetActiveWindow() const
{
    return CurrentView(*mdiArea);
}

// Both callbacks refer to this frame, so the result must not outlive it.
SuspendedUpdates ProjectView::SuspendUpdates()
{
    return {[this] { SuspendChildUpdates(); }, [this] { ResumeChildUpdates(); }};
}

void ProjectView::SuspendChildUpdates()
{
    if (++suspensions == 1)
        for (OndoMdiView* window : GetWindows())
            window->SetDeferUpdates(true);
}

void ProjectView::ResumeChildUpdates()
{
    // Only the outermost resume wakes the windows: after two suspensions the first call lowers the
    // count from 2 to 1 and returns, and the second reaches 0. A call without a matching
    // suspension does nothing, which keeps the count from going negative.
    if (suspensions == 0 || --suspensions > 0)
        return;
    // One window's failure to catch up must not leave the others frozen.
    for (OndoMdiView* window : GetWindows())
        Guarded([window] { window->SetDeferUpdates(false); });
}

void ProjectView::ShowStatusText(const QString& text)
{
    statusLine->showMessage(text);
}

// Hiding works only for the contents now shown. If A is shown, then B, a late request to hide A
// leaves B in place. Null clears whatever is there.
void ProjectView::SetStatusContents(StatusContents* contents, bool show)
{
    if (show)
        statusLine->SetContents(contents);
    else if (!contents || statusLine->GetContents() == contents)
        statusLine->SetContents(nullptr);
}

void ProjectView::SetFrameTitle()
{
    const std::string title = FormatText(texts::applicationTitle);
    setWindowTitle(ToQString(GetProject() ? title + ": " + document.GetName() : title));
}

void ProjectView::closeEvent(QCloseEvent* event)
{
    // Refused in advance, so the window stays open if the query fails before it has an answer.
    event->ignore();
    Guarded([&] { event->setAccepted(QueryCloseProject()); }, ProjectRisk::MayBeCorrupted);
}

} // namespace quintor
