/*
 * Runs the selectors for saving, opening and choosing a directory against real files in a
 * temporary folder. A call to Run returns only when its dialog has ended, so the script of what
 * the user does is queued beforehand and plays while the call waits. The tests then compare the
 * returned path, or std::nullopt after a cancel, and the ids of the messages raised on the way.
 */
#include "core/files.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"
#include "uikit/dialogs/file_selectors.h"
#include "uikit/qt_text.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <gmock/gmock.h>

namespace quintor {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class FileSelectors : public testing::Test {
protected:
    std::optional<fs::path> Save(const fs::path& suggestion = "*.TXT", const std::string& extension = "TXT")
    {
        return ExtFileSelector::Run(ExtFileSelector::Mode::Save, folder / suggestion, "Save", nullptr, extension);
    }

    static void Enter(QDialog& selector, const QString& name)
    {
        // Sets the text in one go, without key events, and leaves it to the caller to press
        // Return. The object name is the one that Qt's own file dialog gives to its name field.
        Find<QLineEdit>(selector, "fileNameEdit").setText(name);
    }

    // Declared first and so destroyed last, after the script and the messages that work on its
    // files.
    TemporaryFolder folder;
    ScriptedMessages messages;
    DialogScript script;
};

TEST_F(FileSelectors, SavingAppendsTheExtensionUnlessTheNameEndsInIt)
{
    const fs::path current = fs::current_path();
    // Suggested as the file saved before, whose ending is not that of the kind of file.
    const fs::path earlier = "site.v2";
    // Only the ending of the wanted kind counts as an extension: the .5 of Wall 2.5 and the .text
    // of name.text stay part of the name. A trailing dot is not doubled, and Lens.CAM is left
    // alone because the comparison ignores case.
    const std::pair<const char*, const char*> typedAndSaved[] = {
        {"Église nord, long name", "Église nord, long name.cam"},
        {"Wall 2.5", "Wall 2.5.cam"},
        {"site.v2", "site.v2.cam"},
        {"name.text", "name.text.cam"},
        {"north", "north.cam"},
        {"north.", "north.cam"},
        {"Lens.CAM", "Lens.CAM"},
    };
    for (const auto& [typed, saved] : typedAndSaved) {
        script.ExpectFile(typed);
        EXPECT_EQ(Save(earlier, "CAM"), folder / saved) << typed;
    }

    // Without a kind of file of its own, the caller's pattern is the kind; without a folder, home is the start.
    script.Expect("fileSelector", [this](QDialog& selector) {
        EXPECT_THAT(dynamic_cast<QFileDialog&>(selector).nameFilters(), ElementsAre("*.txt"));
        EXPECT_EQ(dynamic_cast<QFileDialog&>(selector).directory(), QDir::home());
        // The dialog starts in the home folder, so the full path is entered to keep the result in
        // the temporary folder.
        Enter(selector, PathToQString(folder / "stations"));
        PressKey(selector, Qt::Key_Return);
    });
    EXPECT_EQ(ExtFileSelector::Run(ExtFileSelector::Mode::Save, "*.TXT", "Save", nullptr), folder / "stations.txt");
    EXPECT_EQ(fs::current_path(), current);
    EXPECT_THAT(messages.ids, testing::IsEmpty());
}

TEST_F(FileSelectors, SavingAsksAboutTheCompletedName)
{
    WriteWholeFile(folder / "old.txt", "x");
    // The first Save uses up No and Yes and therefore shows its selector twice; the second one
    // gets Cancel and returns nothing. The name entered is old, but the question is about the
    // existing old.txt.
    messages.answers = {Answer::No, Answer::Yes, Answer::Cancel};
    // After No the selector comes back as the user left it, neither fitted to its contents again nor shrunk.
    std::vector<QSize> sizes;
    const auto enterOld = [&sizes](QDialog& selector) {
        sizes.push_back(selector.size());
        selector.resize(selector.size() + QSize(150, 120));
        Enter(selector, "old");
        PressKey(selector, Qt::Key_Return);
    };
    script.Expect("fileSelector", enterOld).Expect("fileSelector", enterOld).ExpectFile("old");
    EXPECT_EQ(Save(), folder / "old.txt");
    EXPECT_EQ(Save(), std::nullopt);
    EXPECT_THAT(messages.ids, ElementsAre(360, 360, 360));
    // Only the two dialogs of the first Save record their size. The second must open with the 150
    // by 120 that were added to the first.
    ASSERT_EQ(sizes.size(), 2U);
    EXPECT_EQ(sizes[1], sizes[0] + QSize(150, 120));
}

TEST_F(FileSelectors, SavingAsksAgainAfterAnUnusableTarget)
{
    WriteWholeFile(folder / "locked.txt", "x");
    fs::permissions(folder / "locked.txt", fs::perms::owner_read);
    fs::create_directory(folder / "folder.txt");
    messages.otherwise = Answer::Yes;
    // The locked file exists, so it is first asked about and then, in spite of the Yes, refused. A
    // name of 300 characters exceeds the 255 that common file systems allow, and folder.txt is a
    // directory. After each refusal the selector comes back, until the last entry cancels it.
    script.ExpectFile("locked").ExpectFile(std::string(300, 'n')).ExpectFile("folder").ExpectAndCancel();
    EXPECT_EQ(Save(), std::nullopt);
    EXPECT_THAT(messages.ids, ElementsAre(360, 403, 526, 526));
}

TEST_F(FileSelectors, TheDescriptionFollowsTheNameAndSurvivesADamagedFile)
{
    WriteWholeFile(folder / "Good.QNP", "North wall");
    WriteWholeFile(folder / "bad.qnp", "");
    WriteWholeFile(folder / "notes.txt", "not a project");
    const auto describe = [](const fs::path& file) {
        // Throws for the empty bad.qnp. The selector must turn that into an empty description and
        // go on without a message.
        RequireInFile(fs::file_size(file) > 0, "empty");
        return ReadWholeFile(file);
    };
    script.Expect("fileSelector", [](QDialog& selector) {
        for (const auto& [name, description] : {std::pair{"Good.QNP", "North wall"}, {"bad.qnp", ""}, {"Good", ""}}) {
            Enter(selector, name);
            EXPECT_EQ(TextOf(selector, "description"), description);
        }
        // Listed in either case, once the folder has been read.
        auto& list = Find<QListView>(selector, "listView");
        const QModelIndex root = list.rootIndex();
        // Qt's file system model reads a folder in the background, so the row count is polled
        // while events run. Two rows also mean that notes.txt is filtered out.
        QTRY_COMPARE(list.model()->rowCount(root), 2);
        std::vector<QString> listed;
        for (int row = 0; row < 2; ++row)
            listed.push_back(list.model()->index(row, 0, root).data().toString());
        EXPECT_THAT(listed, testing::UnorderedElementsAre("Good.QNP", "bad.qnp"));
        Enter(selector, "Good.QNP");
        SaveScreenshot(selector, "open_with_description");
        PressKey(selector, Qt::Key_Return);
    });
    EXPECT_EQ(FileSelectDesc::Run(describe, folder.Path(), "*.qnp|*.qnp", "Open", nullptr), folder / "Good.QNP");
    EXPECT_THAT(messages.ids, testing::IsEmpty());
}

TEST_F(FileSelectors, TheDirectoryChooserRefusesWhatIsNoDirectory)
{
    fs::create_directory(folder / "Photos");
    script.Expect("fileSelector", [](QDialog& selector) {
        // As roomy as the file selectors, so that its side bar and columns are not clipped.
        EXPECT_GE(selector.width(), 760);
        EXPECT_GE(selector.height(), 460);
        // The refused name leaves the dialog open for the next one. Photos/ is accepted, and the
        // path returned has lost its trailing slash; with it the comparison below would fail.
        for (const char* name : {"missing", "Photos/"}) {
            Enter(selector, name);
            PressKey(selector, Qt::Key_Return);
        }
    });
    EXPECT_EQ(DirSelector::Run(folder.Path(), "Where?", nullptr), folder / "Photos");
    EXPECT_THAT(messages.ids, ElementsAre(483));

    // An empty name stands for the folder in which the chooser started.
    script.ExpectFile("");
    EXPECT_EQ(DirSelector::Run(folder / "Photos", "Where?", nullptr), folder / "Photos");
}

} // namespace
} // namespace quintor
