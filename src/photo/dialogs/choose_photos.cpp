/*
 * Fills two strips of thumbnails, one with the image files of a directory and one with the
 * project's photographs, and lets the arrow buttons carry the selected ones across. A move changes
 * the strips, through Move, and also projectList, which is what OK hands to CommitPhotographs.
 * Until then the project is only read, so a lookup in it still finds a photograph whose thumbnail
 * has been moved out. ListDirectory leaves out the files that projectList holds, so that list has
 * to be filled before the first listing.
 */
#include "photo/dialogs/choose_photos.h"

#include "core/messages.h"
#include "core/texts/project_setup_texts.h"
#include "imaging/image_file.h"
#include "model/project/project.h"
#include "photo/dialogs/choose_resolution.h"
#include "photo/dialogs/photo_thumbnails.h"
#include "uikit/dialogs/file_selectors.h"
#include "uikit/guard.h"
#include "uikit/short_path_string.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace quintor {
namespace {

constexpr QSize stripSize(380, 360);
constexpr int pathLength = 30;

/// As the directory lists its files.
bool ListedBefore(const ImageButton& first, const ImageButton& second)
{
    return ImageFile::ListsBefore(first.GetFileName(), second.GetFileName());
}

/// The project's photographs by number, then the new ones in the order in which they came, which is the order in which
/// OK numbers them.
bool NumberedBefore(const ImageButton& first, const ImageButton& second)
{
    // A button without a number ranks last, as the largest int. Two such buttons rank equal, so
    // neither comes before the other and Move puts a newcomer behind those already there.
    const auto rank = [](const ImageButton& button) {
        return button.GetNumber() > 0 ? button.GetNumber() : std::numeric_limits<int>::max();
    };
    return rank(first) < rank(second);
}

} // namespace

// In the body, `directory` is the parameter, which hides the member of that name. The member stays
// empty until ListDirectory has succeeded once.
ChoosePhotos::ChoosePhotos(std::shared_ptr<Project> project, const std::filesystem::path& directory, QWidget* parent)
    : TarnDialog("choosePhotos", "Photo Import", parent), project(std::move(project)),
      directorySide(MakeSide("directory", Button("add", ">>", [this] { MoveIntoProject(); }), &ListedBefore)),
      projectSide(MakeSide("project", Button("remove", "<<", [this] { MoveOutOfProject(); }), &NumberedBefore))
{
    BuildLayout();
    BuildStrips(directory);
}

ChoosePhotos::Side ChoosePhotos::MakeSide(const QString& name, QPushButton* arrow, Order order)
{
    const Side side{Named(name + "Strip", new ThumbGroup(stripSize, this)), Named(name + "Path", new QLabel(this)),
                    arrow, order};
    side.strip->SetMultiSelect(true);
    side.path->setTextFormat(Qt::PlainText);
    // The lambda copies `side`, which holds nothing but pointers, so it does not depend on this
    // local variable after the return.
    Connect(side.strip, &ThumbGroup::thumbNailClicked, this, [side] { ShowSelection(side); });
    ShowSelection(side);
    return side;
}

void ChoosePhotos::BuildLayout()
{
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(directorySide.arrow);
    arrows->addWidget(projectSide.arrow);
    arrows->addStretch();

    QDialogButtonBox* buttons = OkCancelHelpRow(texts::photoImportHelp);
    buttons->addButton(Button("changeDirectory", "Change directory...", [this] { ChangeDirectory(); }),
                       QDialogButtonBox::ResetRole);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Photos in directory"), 0, 0);
    grid->addWidget(directorySide.strip, 1, 0);
    grid->addWidget(directorySide.path, 2, 0);
    grid->addLayout(arrows, 1, 1);
    grid->addWidget(new QLabel("Photos in project"), 0, 2);
    grid->addWidget(projectSide.strip, 1, 2);
    grid->addWidget(projectSide.path, 2, 2);
    grid->addWidget(buttons, 3, 0, 1, 3);
}

void ChoosePhotos::BuildStrips(const std::filesystem::path& firstDirectory)
{
    std::vector<PhotoEntry> entries;
    for (const auto& photograph : project->GetPhotoCollection()) {
        projectList.push_back({photograph->GetFileName()});
        entries.push_back({photograph->GetFileName(), photograph->GetNumber()});
    }
    ShowThumbnails(*projectSide.strip, std::move(entries));
    ListDirectory(firstDirectory);
}

void ChoosePhotos::ListDirectory(const std::filesystem::path& newDirectory)
{
    std::vector<PhotoEntry> entries;
    try {
        // Paths compare by their spelling: without the normalising, "/p/./a.jpg" would not equal
        // an entry "/p/a.jpg" in projectList and would be offered a second time.
        for (std::filesystem::path& file : ImageFile::ListDirectory(newDirectory.lexically_normal())) {
            if (std::ranges::count(projectList, file, &ChosenPhoto::fileName) == 0)
                entries.push_back({std::move(file)});
        }
    } catch (const FileException&) {
        MessageBoxFromId(texts::cannotReadDirectory, newDirectory.string());
        return;
    }
    // Reached only after a successful read, so a failed one leaves the previous directory and its
    // thumbnails in place.
    directory = newDirectory;
    ShowThumbnails(*directorySide.strip, std::move(entries));
    ShowSelection(directorySide);
}

void ChoosePhotos::ChangeDirectory()
{
    if (const auto chosen = DirSelector::Run(directory, FormatText(texts::choosePhotoDirectory), this))
        ListDirectory(*chosen);
}

void ChoosePhotos::MoveIntoProject()
{
    for (ImageButton* button : directorySide.strip->GetSelected<ImageButton>()) {
        try {
            const std::optional<QSize> size = FindSize(button->GetFileName());
            // Cancel ends the whole round: files handled before it stay in the project strip, and
            // the rest stay where they are.
            if (!size)
                return;
            // Has to follow FindSize: a file that cannot be read throws there, before the list or
            // the strips have changed, and the loop goes on with the next one.
            projectList.push_back({button->GetFileName(), *size});
            Move(*button, directorySide, projectSide);
        } catch (const FileException&) {
            ReportUnreadableImage(button->GetFileName());
        }
    }
}

void ChoosePhotos::MoveOutOfProject()
{
    for (ImageButton* button : projectSide.strip->GetSelected<ImageButton>()) {
        std::erase_if(projectList, [&](const ChosenPhoto& chosen) { return chosen.fileName == button->GetFileName(); });
        Move(*button, projectSide, directorySide);
    }
}

// An empty optional means cancelled. The default QSize for a photograph that the project has
// already is still a value, so the move goes ahead.
std::optional<QSize> ChoosePhotos::FindSize(const std::filesystem::path& fileName)
{
    // One that is only being put back keeps the size that its marks were made at.
    if (project->GetPhotoCollection().FindPhotographByPath(fileName))
        return QSize();
    const ImageFile file(fileName);
    return file.IsPhotoCD() ? ChooseResolution::Run(this) : file.GetSize();
}

void ChoosePhotos::Move(ImageButton& button, const Side& from, const Side& to)
{
    const std::vector<ImageButton*> others = to.strip->GetThumbNails<ImageButton>();
    // The first button that the moved one precedes marks its place. With numbers 1, 2 and 5 in the
    // strip, number 4 gets index 2, before the 5. When there is no such button, the index equals
    // the count and the moved one goes to the end.
    const auto place = std::ranges::find_if(others, [&](const ImageButton* other) { return to.order(button, *other); });
    to.strip->InsertThumbNail(static_cast<int>(place - others.begin()), from.strip->RemoveThumbNail(button));
    ShowSelection(from);
    to.strip->SelectAlone(button);
}

void ChoosePhotos::ShowSelection(const Side& side)
{
    const std::vector<ImageButton*> selected = side.strip->GetSelected<ImageButton>();
    side.arrow->setEnabled(!selected.empty());
    side.path->setText(selected.size() == 1 ? ShortPathString(selected.front()->GetFileName()).GetShortened(pathLength)
                                            : QString());
}

bool ChoosePhotos::OnOk()
{
    // A cancelled question leaves projectList unchanged, so another call asks again about marked
    // photographs that are still in the project but not in the list.
    return CommitPhotographs(project, projectList);
}

} // namespace quintor
