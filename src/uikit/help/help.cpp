/*
 * Brings up the manual for a window and shows a topic, the contents or the search in it. The three
 * requests go through `OpenViewer`, which reads the file anew, and they do nothing more when it
 * returns null.
 */
#include "uikit/help/help.h"

#include "core/check.h"
#include "core/messages.h"
#include "core/preferences.h"
#include "core/texts/window_texts.h"
#include "uikit/help/help_viewer.h"
#include "uikit/qt_text.h"

#include <QFile>

namespace quintor {

// If the setting holds an absolute path, the path operator drops the data directory and uses that
// path alone.
Help::Help(QWidget* window) : win(window), helpFile(DataDirectory() / gPreferences.ReadString("helpfile", "manual.md"))
{}

void Help::ShowKeyword(HelpKeyword keyword) const
{
    const QString heading = ToQString(keyword.text);
    if (heading.isEmpty())
        return;
    if (HelpViewer* viewer = OpenViewer())
        viewer->ShowTopic(heading);
}

void Help::ShowContents() const
{
    if (HelpViewer* viewer = OpenViewer())
        viewer->ShowContents();
}

void Help::Search() const
{
    if (HelpViewer* viewer = OpenViewer())
        viewer->StartSearch();
}

HelpViewer* Help::OpenViewer() const
{
    QUINTOR_CHECK(win);
    QFile file(PathToQString(helpFile));
    if (!file.open(QIODevice::ReadOnly)) {
        MessageBoxFromId(texts::helpFileMissing, helpFile.string());
        return nullptr;
    }

    // A modal dialog blocks every window but its own children, so each asking window has a viewer of its own.
    QWidget* owner = win->window();
    // Only direct children count, since a deeper search could find the viewer of a dialog that is
    // itself a child of this window.
    auto* viewer = owner->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!viewer)
        viewer = new HelpViewer(owner);
    viewer->SetManual(QString::fromUtf8(file.readAll()));
    viewer->ShowModeless();
    return viewer;
}

} // namespace quintor
