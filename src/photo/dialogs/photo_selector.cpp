/*
 * Keeps a strip of thumbnails in step with the photographs of a project, for dialogs that supply
 * RefreshCurrent and OpenSelected. A change in the collection, a photograph or its marks reaches
 * PhotoCollectionChanged, which schedules one Update for later. Update registers the observers
 * anew, rebuilds the strip if its entries differ and ends in RefreshCurrent. A hidden dialog
 * ignores changes and catches up in ShowDialog.
 */
#include "photo/dialogs/photo_selector.h"

#include "model/project/project.h"
#include "uikit/guard.h"

namespace quintor {

PhotoSelector::PhotoSelector(const QString& name, const QString& title, bool multiSelect, QWidget* parent)
    : TarnDialog(name, title, parent), collectionObserver([this] { PhotoCollectionChanged(); }),
      strip(Named("strip", new ThumbGroup({380, 220}, this)))
{
    strip->SetMultiSelect(multiSelect);
    Connect(strip, &ThumbGroup::thumbNailClicked, this, &PhotoSelector::ThumbnailChosen);
}

void PhotoSelector::SetProject(const std::shared_ptr<Project>& newProject)
{
    project = newProject;
    collectionObserver.UnregisterFromAll();
    if (isVisible())
        Update();
}

void PhotoSelector::ShowDialog()
{
    // A file that was missing may be back.
    shown.clear();
    Update();
    ShowModeless();
}

std::vector<std::shared_ptr<Photograph>> PhotoSelector::GetSelectedPhotographs() const
{
    std::vector<std::shared_ptr<Photograph>> photographs;
    if (const auto current = GetProject()) {
        for (const ImageButton* button : strip->GetSelected<ImageButton>()) {
            // A thumbnail whose photograph has left the project meanwhile is skipped, so the
            // result can be shorter than the selection.
            if (auto photograph = current->GetPhotoCollection().FindPhotographByPath(button->GetFileName()))
                photographs.push_back(std::move(photograph));
        }
    }
    return photographs;
}

void PhotoSelector::RegisterObservers(const Project& watched)
{
    // Starting afresh reaches photographs that were added since the last time, without registering
    // twice with the others.
    collectionObserver.UnregisterFromAll();
    collectionObserver.RegisterWith(watched.GetPhotoCollection());
    for (const auto& photograph : watched.GetPhotoCollection()) {
        collectionObserver.RegisterWith(*photograph);
        collectionObserver.RegisterWith(photograph->GetMarkedPoints());
    }
}

void PhotoSelector::PhotoCollectionChanged()
{
    // The exchange runs only while the dialog is visible. The first change of a burst sets the
    // flag, and the rest return here until the scheduled Update has begun.
    if (!isVisible() || std::exchange(updatePending, true))
        return;
    Later(this, [this] {
        // Cleared before Update, so a change that arrives during it can schedule another.
        updatePending = false;
        Update();
    });
}

void PhotoSelector::Update()
{
    std::vector<PhotoEntry> entries;
    if (const auto current = GetProject()) {
        RegisterObservers(*current);
        for (const auto& photograph : current->GetPhotoCollection()) {
            if (!assignedOnly || photograph->GetCameraStation())
                entries.push_back({photograph->GetFileName(), photograph->GetNumber()});
        }
    }
    // Equal entries leave the thumbnails alone, so a new mark does not reload the images. An empty
    // list always goes through: ShowDialog has emptied `shown`, and the two would compare equal
    // while old thumbnails were still in the strip.
    if (entries.empty() || entries != shown) {
        shown = entries;
        ShowThumbnails(*strip, std::move(entries));
    }
    RefreshCurrent();
}

void PhotoSelector::ThumbnailChosen(HighlightButton* button)
{
    RefreshCurrent();
    if (button->TakePendingClick())
        OpenSelected();
}

} // namespace quintor
