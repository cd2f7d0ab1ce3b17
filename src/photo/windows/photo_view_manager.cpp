/*
 * Keeps a list of the open photo windows and applies to each of them what concerns them all.
 * OpenPhotoWindow builds a window, loads its picture, and then enters it in the list and in the
 * point manager; the window's Closed signal takes it out of both. A change of project and the
 * removal of a photograph close windows through that same signal, so the list shrinks during the
 * call to close, and a loop that closes windows must not iterate over it directly. `options` holds
 * the overlay settings with which a later window starts.
 */
#include "photo/windows/photo_view_manager.h"

#include "core/progress.h"
#include "core/texts/photo_window_texts.h"
#include "model/photos/photograph.h"
#include "model/points/object_point.h"
#include "model/project/project.h"
#include "photo/geometry/tile_layout.h"
#include "photo/overlay/display_list.h"
#include "photo/view/image_view.h"
#include "photo/windows/mdi_photo_view.h"
#include "uikit/guard.h"

#include <QLayout>
#include <QMdiArea>

#include <algorithm>
#include <unordered_set>

namespace quintor {

namespace {

// Null if the project has no such photograph. The counterpart is another object, so addresses are
// of no use here: both equals and the number have to agree.
std::shared_ptr<Photograph> FindCounterpart(const Project& project, const Photograph& photograph)
{
    const auto& photographs = project.GetPhotoCollection().Elements();
    // Two photographs may come from one file.
    const auto found = std::ranges::find_if(photographs, [&](const auto& other) {
        return other->equals(photograph) && other->GetNumber() == photograph.GetNumber();
    });
    return found == photographs.end() ? nullptr : *found;
}

// Edits a copy of the window's own options and sets it as a whole, so that settings the edit does
// not touch keep the values they have in this window.
void EditOptions(MdiPhotoView& window, const auto& edit)
{
    DisplayList& displayList = window.GetPhotoView().GetDisplayList();
    OverlayOptions options = displayList.GetOptions();
    edit(options);
    displayList.SetOptions(options);
}

} // namespace

PhotoViewManager::PhotoViewManager(QMdiArea& area, ImageCache& imageCache)
    : area(area), imageCache(imageCache),
      collectionObserver(std::bind_front(&PhotoViewManager::PhotoCollectionChanged, this))
{}

PhotoViewManager::~PhotoViewManager()
{
    // The windows have to close here, while the list and the point manager that WindowClosed uses
    // still exist. The guard keeps an exception from leaving the destructor, which would end the
    // program.
    Guarded([this] { SetProject(nullptr); });
}

void PhotoViewManager::SetProject(const std::shared_ptr<Project>& project)
{
    // The old collection is let go first, also when there is no new project, so that notices from
    // it no longer reach this manager.
    collectionObserver.UnregisterFromAll();
    if (project)
        collectionObserver.RegisterWith(project->GetPhotoCollection());
    pointManager.SetProject(project);

    // Iterates over a copy, because close() leads to WindowClosed, which erases from `windows` and
    // would invalidate the iterators.
    for (MdiPhotoView* window : std::vector(windows)) {
        MarkPhotoView& view = window->GetPhotoView();
        const auto shown = view.GetPhotograph();
        const auto successor = project && shown ? FindCounterpart(*project, *shown) : nullptr;
        // A window closes if it shows no photograph, if there is no counterpart, or if attaching
        // to the counterpart fails. Without a project there is no successor, so each window is
        // told to close. One failure does not stop the others from moving.
        if (!successor || !Guarded([&] { view.AttachPhotograph(successor); }))
            window->close();
    }
    pointManager.UpdateActiveView();
}

void PhotoViewManager::PhotoCollectionChanged(Observable& /*sender*/, const RegisteredChange* notice)
{
    // The cast gives null for a null notice and for one of another type; both are ignored, as are
    // edits other than a removal.
    const auto* change = dynamic_cast<const CollectionRegChng<Photograph>*>(notice);
    if (!change || change->kind != CollectionEdit::Removed)
        return;
    // Searches the list afresh after each close. The loop ends because closing takes the window
    // out of the list before close() returns.
    while (MdiPhotoView* window = FindWindow(*change->element))
        window->close();
}

MdiPhotoView* PhotoViewManager::FindWindow(const Photograph& photograph) const
{
    // Compares addresses, so an equal photograph of another project is not found. A view without a
    // photograph yields null and matches nothing.
    const auto found = std::ranges::find(
        windows, &photograph, [](MdiPhotoView* window) { return window->GetPhotoView().GetPhotograph().get(); });
    return found == windows.end() ? nullptr : *found;
}

MdiPhotoView* PhotoViewManager::OpenPhotoWindow(const std::shared_ptr<Photograph>& photograph,
                                                const std::optional<QRect>& placement, bool useChip)
{
    if (MdiPhotoView* open = FindWindow(*photograph)) {
        ShowInFront(*open);
        open->GetPhotoView().ReloadFullImage();
        return nullptr;
    }

    // The unique pointer owns the window until the picture is loaded. If LoadImage throws, it
    // deletes the window, which also takes it out of the area, and neither the list nor the point
    // manager has seen it.
    auto opening = std::make_unique<MdiPhotoView>(new MarkPhotoView(photograph, pointManager, imageCache));
    area.addSubWindow(opening.get());
    // The progress display runs the event loop, which would show a window that is not hidden on purpose.
    opening->hide();
    if (placement)
        opening->setGeometry(*placement);
    else
        opening->resize(opening->sizeHint());
    // The view needs its size, to read no more pixels than it can show.
    opening->ensurePolished();
    // Qt puts off the layout of a hidden window until it is shown; this gives the view its size
    // now, before LoadImage needs it.
    opening->layout()->activate();
    MarkPhotoView& view = opening->GetPhotoView();
    view.LoadImage(useChip);
    view.GetDisplayList().SetOptions(options);

    // From here on the area owns the window, and the list only refers to it.
    MdiPhotoView* const window = windows.emplace_back(opening.release());
    pointManager.AddView(view);
    Connect(window, &MdiPhotoView::Closed, this, [this, window] { WindowClosed(window); });
    emit WindowOpened(window);
    ShowInFront(*window);
    return window;
}

void PhotoViewManager::OpenPhotoWindows(const std::vector<std::shared_ptr<Photograph>>& photographs, bool useChip,
                                        bool retile)
{
    const int count = static_cast<int>(photographs.size());
    if (count == 0)
        return;
    Progress progress(texts::openPhotos, 1, count);
    // The tiles are worked out once for the whole count, and photograph i belongs to tile i
    // whether or not its window is open already. With three photographs, the second open and
    // `retile` off, the new windows take tiles 0 and 2, and tile 1 is left free.
    const TileLayout tiles = ComputeTileLayout(count, ArrangeIcons(area));
    for (int i = 0; i < count; ++i) {
        if (MdiPhotoView* open = FindWindow(*photographs[i])) {
            ShowInFront(*open);
            if (retile)
                open->setGeometry(tiles.GetTile(i));
        } else {
            OpenPhotoWindow(photographs[i], tiles.GetTile(i), useChip);
        }
        progress.Step(i + 1);
    }
}

void PhotoViewManager::WindowClosed(MdiPhotoView* window)
{
    // Runs while the window is closing, so its view still exists and can be handed to the point
    // manager, though it has already let go of the model.
    std::erase(windows, window);
    pointManager.ViewClosed(window->GetPhotoView());
}

std::vector<std::shared_ptr<ObjectPoint>> PhotoViewManager::GetAllSelected() const
{
    std::vector<std::shared_ptr<ObjectPoint>> selected;
    // Points are told apart by address, and the first window that has a point decides its place in
    // the result. If windows A and B both have P selected, the insertion for B reports false and P
    // is not added again.
    std::unordered_set<const ObjectPoint*> seen;
    for (const MdiPhotoView* window : windows)
        for (auto& point : window->GetPhotoView().CollectSelectedPoints())
            if (seen.insert(point.get()).second)
                selected.push_back(std::move(point));
    return selected;
}

void PhotoViewManager::SetObjectHighlight(const ObjectPoint& point, OverlayState state, bool on)
{
    for (MdiPhotoView* window : windows)
        window->GetPhotoView().SetObjectState(point, state, on);
}

void PhotoViewManager::CenterOnState(OverlayState state)
{
    for (MdiPhotoView* window : windows)
        window->GetPhotoView().CenterOnState(state);
}

void PhotoViewManager::RedrawPoint(const ObjectPoint& point)
{
    // Only windows whose photograph carries a mark of the point are redrawn. The test of `shown`
    // comes first, because the photograph is dereferenced right after it.
    for (MdiPhotoView* window : windows)
        if (const auto shown = window->GetPhotoView().GetPhotograph(); shown && point.GetMarkedPointOnPhoto(*shown))
            window->GetPhotoView().GetImageView()->Invalidate();
}

void PhotoViewManager::SetDisplayFlag(DisplayFlag flag, bool on)
{
    if (options.flags.testFlag(flag) == on)
        return;
    options.flags.setFlag(flag, on);
    for (MdiPhotoView* window : windows)
        EditOptions(*window, [&](OverlayOptions& own) { own.flags.setFlag(flag, on); });
}

void PhotoViewManager::ShowResiduals(int magnification, bool on)
{
    options.residualMagnification = magnification;
    for (MdiPhotoView* window : windows)
        EditOptions(*window, [&](OverlayOptions& own) {
            own.flags.setFlag(DisplayFlag::Residuals, on);
            own.residualMagnification = magnification;
        });
}

void PhotoViewManager::SetHoldPlacement(bool hold)
{
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, hold);
}

} // namespace quintor
