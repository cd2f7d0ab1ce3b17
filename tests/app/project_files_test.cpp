/*
 * Drives the running application through saving, opening, moving and closing project files, with
 * scripted answers in place of the user's. The fixture saves a small project into a folder of its
 * own; the tests then rename, damage or remove files there and compare the bytes on disk, the
 * message ids and the modified mark. A dialog or message answer has to be queued before the
 * command that asks for it. TakeIds hands over the ids gathered since it was last called, so a
 * check for an empty list also proves that nothing unexpected was reported.
 */
#include "app/project/project_document.h"
#include "core/files.h"
#include "core/strings.h"
#include "model/cameras/camera.h"
#include "model/files/project_file.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "support/environment.h"
#include "support/scenes/synthetic_scene.h"
#include "support/widgets/application/running_application.h"

#include <cstring>
#include <map>
#include <set>

namespace quintor {
namespace {

namespace fs = std::filesystem;
using enum CommandId;
using Ids = std::vector<int>;

// The paths come in the order of the collection, which the fixture fills in the order of
// photoNames, so a test can compare them by index.
std::vector<fs::path> PhotoPaths(const Project& project)
{
    std::vector<fs::path> paths;
    for (const auto& photograph : project.GetPhotoCollection())
        paths.push_back(photograph->GetFileName());
    return paths;
}

// Flattens the marks photograph by photograph, so two equal lists mean that the positions and
// their order both survived.
std::vector<Point2DRandom> MarkPositions(const Project& project)
{
    std::vector<Point2DRandom> positions;
    for (const auto& photograph : project.GetPhotoCollection())
        for (const auto& mark : photograph->GetMarkedPoints())
            positions.push_back(mark->GetImagePosition());
    return positions;
}

/// A project with three photographs in "My Site", saved there.
class ProjectFiles : public ApplicationTest {
protected:
    ProjectFiles()
    {
        fs::create_directory(site);
        const auto project = MakeScene({.photos = 3, .points = 8, .noise = 0.5}).project;
        for (int index = 0; index < 3; ++index) {
            // The content need not be an image, since these tests depend on where the files are
            // and what they are called.
            WriteWholeFile(site / photoNames[index], "pixels");
            project->GetPhotoCollection()[index]->SetFileName(site / photoNames[index]);
        }
        Open(project);
        // The answer has no ending, and the save adds one: the file that appears is the one named
        // by the member file below.
        dialogs.ExpectFile(site / "Église nord");
        Trigger(Save);
    }

    // Changes something that is stored, so that the next save writes different bytes, and sets the
    // modified mark, so that closing has a reason to ask.
    void Edit(const std::string& description)
    {
        GetProject().SetDescription(description);
        view.GetChangeAgent().SetModified();
    }

    // Spaces and endings in mixed case are deliberate, because the search for moved photographs
    // has to cope with both.
    const std::vector<fs::path> photoNames{"North Wall.JPG", "porch.jpg", "IMG_0003.Jpg"};
    // Members are initialised in the order of declaration, so this must stay above file and
    // backup, which are built from it.
    const fs::path site = folder / "My Site";
    const fs::path file = site / "Église nord.qnp";
    const fs::path backup = site / "Église nord.bak";
};

TEST_F(ProjectFiles, AMovedProjectOpensByARelativeArgumentAndFindsItsPhotographs)
{
    // Copied before the project is closed, since the comparison below is with what is read back
    // from the moved file.
    const auto marks = MarkPositions(GetProject());
    ASSERT_TRUE(view.QueryCloseProject());
    const fs::path moved = folder / "Moved Site";
    fs::rename(site, moved);

    // Relative to the current directory, as a path typed on a command line would be.
    application.OpenArgument(fs::relative(moved / file.filename()));
    view.LocateMissingPhotos();
    EXPECT_EQ(MarkPositions(GetProject()), marks);
    // The saved paths pointed into the old folder, which no longer exists. No dialog is expected
    // here, so all three must be found beside the moved project file without asking.
    EXPECT_EQ(PhotoPaths(GetProject()),
              (std::vector{moved / photoNames[0], moved / photoNames[1], moved / photoNames[2]}));
    EXPECT_EQ(view.windowTitle().toStdString(), "Quintor Kavo: " + (moved / file.filename()).string());
    EXPECT_EQ(messages.TakeIds(), Ids{});
}

TEST_F(ProjectFiles, TwoPhotographsMovedToOneFolderTakeOneQuestion)
{
    const fs::path other = folder / "Elsewhere";
    fs::create_directory(other);
    fs::rename(site / photoNames[0], other / photoNames[0]);
    // This one also changes the case of its name, from IMG_0003.Jpg, and the new spelling must end
    // up in the project.
    fs::rename(site / photoNames[2], other / "img_0003.jpg");

    // One answer for two missing photographs: the folder given for the first has to serve for the
    // third as well.
    dialogs.ExpectFile(other);
    view.LocateMissingPhotos();
    EXPECT_EQ(PhotoPaths(GetProject()),
              (std::vector{other / photoNames[0], site / photoNames[1], other / "img_0003.jpg"}));
}

TEST_F(ProjectFiles, ALaterProjectDoesNotAdoptThePhotographsOfAnEarlierOne)
{
    ASSERT_TRUE(view.QueryCloseProject());
    OpenFile(file);
    ASSERT_TRUE(view.QueryCloseProject());
    const auto project = MakeScene({.photos = 2, .points = 6}).project;
    // The name is that of a photograph that still exists in site, where the earlier project lived.
    // Finding it there would be the wrong match.
    const fs::path lost = folder / "Gone" / photoNames[0];
    project->GetPhotoCollection()[0]->SetFileName(lost);
    Open(project);
    // Saved outside site, so that the folder of the new project holds no photograph of that name
    // either.
    dialogs.ExpectFile(folder / "later.qnp");
    Trigger(Save);

    dialogs.ExpectAndCancel().ExpectAndCancel();
    view.LocateMissingPhotos();
    EXPECT_EQ(PhotoPaths(*project)[0], lost);
}

TEST_F(ProjectFiles, EachSaveKeepsThePreviousOneAsTheBackup)
{
    EXPECT_FALSE(fs::exists(backup));
    // Two rounds show that the backup moves on: after the second it holds the "second" version, no
    // longer the file that the fixture saved.
    for (const char* description : {"second", "third"}) {
        const std::string previous = ReadWholeFile(file);
        Edit(description);
        Trigger(Save);
        EXPECT_EQ(ReadWholeFile(backup), previous);
        EXPECT_NE(ReadWholeFile(file), previous);
        EXPECT_FALSE(view.IsModified());
    }
}

TEST(BackupPath, NoTwoFilesOfAFolderShareABackupWhateverTheCase)
{
    // An ending of qnp in any case is replaced, and the case is carried over; every other name has
    // .backup appended. So "site.bak" gets "site.bak.backup" and stays clear of "site.bak", the
    // backup of "site.qnp". The name ".qnp" counts as a stem without an ending, hence
    // ".qnp.backup".
    const std::pair<const char*, const char*> projectsAndBackups[] = {
        {"site.qnp", "site.bak"},
        {"site.QNP", "site.BAK"},
        {"site.Qnp", "site.Bak"},
        {"site", "site.backup"},
        {"site.bak", "site.bak.backup"},
        {"site.bak.qnp", "site.bak.bak"},
        {"site.backup", "site.backup.backup"},
        {"site.qnp.qnp", "site.qnp.bak"},
        {"site.qnp.backup", "site.qnp.backup.backup"},
        {"Wall 2.5", "Wall 2.5.backup"},
        {"Wall 2.5.qnp", "Wall 2.5.bak"},
        {"Église nord.qnp", "Église nord.bak"},
        {".qnp", ".qnp.backup"},
    };
    const fs::path site = "/data/My Site";
    std::set<std::string> backups;
    // Where case is ignored, only names that are one file there share a backup.
    std::map<std::string, std::string> projectOfBackupInAnyCase;
    for (const auto& [project, backup] : projectsAndBackups) {
        EXPECT_EQ(BackupPath(site / project), site / backup) << project;
        EXPECT_TRUE(backups.insert(backup).second) << backup;
        // emplace leaves an existing entry alone and returns it. "site.QNP" therefore meets the
        // entry made by "site.qnp" under "site.bak", and passes because both projects are
        // "site.qnp" in lower case.
        const auto entry = projectOfBackupInAnyCase.emplace(ToLower(backup), ToLower(project)).first;
        EXPECT_EQ(entry->second, ToLower(project)) << backup;
    }
}

// Such files come from the Open dialog, where any name can be typed.
TEST_F(ProjectFiles, AProjectFileOfAnotherEndingKeepsABackupOfItsOwn)
{
    const fs::path other = site / "Église nord";
    fs::copy_file(file, other);
    // The second pass is what fills the backups with known text: it writes "Église nord.qnp 1" to
    // the file and pushes "Église nord.qnp 0" into the backup. A shared backup would hold the
    // description of the wrong project.
    for (int pass = 0; pass < 2; ++pass)
        for (const fs::path& project : {file, other}) {
            OpenFile(project);
            Edit(project.filename().string() + " " + std::to_string(pass));
            Trigger(Save);
        }
    EXPECT_EQ(ReadProjectDescription(backup), "Église nord.qnp 0");
    EXPECT_EQ(ReadProjectDescription(site / "Église nord.backup"), "Église nord 0");
    EXPECT_EQ(messages.TakeIds(), Ids{});
}

TEST_F(ProjectFiles, AFailedWriteLeavesBothFilesAndKeepsTheProjectOpen)
{
    // This save succeeds and creates the backup, so that there are two files for the failed one to
    // spoil.
    Edit("second");
    Trigger(Save);
    const std::string saved = ReadWholeFile(file);
    const std::string backedUp = ReadWholeFile(backup);
    Edit("third");
    {
        // The scope ends right after Exit, so only the save that Exit starts meets the full disk.
        const ScopedFullDisk disk(200);
        messages.answers = {Answer::Yes};
        Trigger(Exit);
    }
    EXPECT_EQ(messages.TakeIds(), (Ids{330, 405}));
    EXPECT_TRUE(view.isVisible() && view.IsModified());
    EXPECT_EQ(ReadWholeFile(file), saved);
    EXPECT_EQ(ReadWholeFile(backup), backedUp);
    // Three photographs, the project and its backup. A sixth entry would be a partly written file
    // left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(site), {}), 5);
}

TEST_F(ProjectFiles, AFailedBackupDoesNotStopTheSave)
{
    // A directory under the name of the backup keeps a file from being put there.
    fs::create_directory(backup);
    Edit("second");
    Trigger(Save);
    EXPECT_FALSE(view.IsModified());
    EXPECT_EQ(messages.TakeIds(), Ids{});
}

TEST_F(ProjectFiles, SaveSaysWhatBecameOfItsFile)
{
    // Each call makes a fresh change and returns the messages of that save alone, with whether the
    // project still counts as modified. The steps below build on each other's state on disk, so
    // their order matters.
    const auto save = [this] {
        Edit("changed");
        Trigger(Save);
        return std::pair(messages.TakeIds(), view.IsModified());
    };
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(save(), std::pair(Ids{403}, true));
    fs::remove(file);
    EXPECT_EQ(save(), std::pair(Ids{376}, false));
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_EQ(save(), std::pair(Ids{376, 529}, true));
    fs::remove_all(site);
    EXPECT_EQ(save(), std::pair(Ids{376, 619}, true));
}

TEST_F(ProjectFiles, SaveAsGivesEveryNameTheProjectExtensionSoThatItOpensAgain)
{
    // Each Save As suggests the name before, whose ending must not become the next one's.
    for (const std::string name : {"Wall 2.5", "site.v2", "north"}) {
        Edit(name);
        dialogs.ExpectFile(name);
        Trigger(SaveAs);
        // The ending is appended, not exchanged: replace_extension would turn "Wall 2.5" into
        // "Wall 2.qnp".
        const fs::path saved = site / (name + ".qnp");
        EXPECT_EQ(view.windowTitle().toStdString(), "Quintor Kavo: " + saved.string());
        ASSERT_TRUE(view.QueryCloseProject());
        application.OpenArgument(saved);
        EXPECT_EQ(GetProject().GetDescription(), name);
    }
    EXPECT_EQ(messages.TakeIds(), Ids{});
}

TEST_F(ProjectFiles, ClosingAsksAndCancellingKeepsEverything)
{
    Edit("unsaved");
    messages.answers = {Answer::Cancel};
    Trigger(NewProject);
    EXPECT_EQ(GetProject().GetDescription(), "unsaved");
    EXPECT_EQ(messages.texts, std::vector{"Save Changes to " + file.string() + "?"});

    // Yes saves before the same file is read again, so the description comes back from disk. With
    // No, further down, "dropped" is lost and the older text returns.
    messages.answers = {Answer::Yes};
    OpenFile(file);
    EXPECT_EQ(GetProject().GetDescription(), "unsaved");

    Edit("dropped");
    messages.answers = {Answer::No};
    OpenFile(file);
    EXPECT_EQ(GetProject().GetDescription(), "unsaved");
    EXPECT_FALSE(view.IsModified());
}

TEST_F(ProjectFiles, CancellingSaveAsForAnUntitledProjectCancelsTheExit)
{
    ASSERT_TRUE(view.QueryCloseProject());
    // A project without a file, so that answering Yes leads on to the Save As dialog, and
    // cancelling that must stop the exit too.
    Open(std::make_shared<Project>());
    Edit("unsaved");
    messages.answers = {Answer::Yes};
    dialogs.ExpectAndCancel();
    Trigger(Exit);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.windowTitle(), "Quintor Kavo: Untitled");
}

TEST_F(ProjectFiles, AFileThatCannotBeUsedGetsOneMessageAndOpensNothing)
{
    const std::string whole = ReadWholeFile(file);
    const std::string camera = StoreToBytes(*GetProject().GetDefaultCamera());
    GetProject().UseSingleCamera(std::make_shared<Camera>());
    const std::string foreignCamera = StoreToBytes(GetProject());
    std::string laterVersion = whole;
    const double version = 9.0;
    // The version is a double right behind the seven letters of the class name. memcpy is used
    // because that position need not be aligned for a double.
    std::memcpy(&laterVersion[whole.find("Project") + 7], &version, sizeof version);
    std::string dxfShape = whole;
    // Both names have seven characters, so everything behind them keeps its place and only the
    // ending of the shape differs.
    dxfShape.replace(whole.find("box.plg"), 7, "box.dxf");
    // The camera was exchanged only to produce bytes. Without the mark cleared, closing could ask
    // about saving.
    view.GetChangeAgent().ClearModified();
    ASSERT_TRUE(view.QueryCloseProject());

    const std::pair<std::string, int> cases[] = {{"", 404},
                                                 {whole.substr(0, whole.size() / 2), 404},
                                                 {camera, 404},
                                                 {laterVersion, 444},
                                                 {foreignCamera, 665},
                                                 {dxfShape, 661}};
    for (const auto& [bytes, textId] : cases) {
        WriteWholeFile(site / "bad.QNP", bytes);
        application.OpenArgument(site / "bad.QNP");
        EXPECT_EQ(messages.TakeIds(), Ids{textId});
        EXPECT_FALSE(view.GetProject());
        EXPECT_EQ(view.windowTitle(), "Quintor Kavo");
    }

    application.OpenArgument(site / "missing.qnp");
    EXPECT_EQ(messages.TakeIds(), Ids{404});
    EXPECT_FALSE(view.GetProject());
    // Arguments without the project ending are passed over in silence, whether the file exists or
    // not, while a missing .qnp is reported.
    application.OpenArgument(site / photoNames[0]);
    application.OpenArgument(site / "missing.txt");
    EXPECT_EQ(messages.TakeIds(), Ids{});
}

} // namespace
} // namespace quintor
