/*
 * Keeps a 3D view in step with a project that it does not own. An observer on the project, its
 * points and features and their collections turns notices into changes, which go to the store at
 * once or, while updates are deferred, into a short queue. A full rebuild takes the place of the
 * queue when that overflows. RebuildKeepingView leaves the camera alone if it still suits the
 * model, and otherwise aims and fits it again.
 */
#include "render/viewer/project_viewer.h"

#include "model/features/feature.h"
#include "model/points/object_point.h"
#include "model/project/project.h"
#include "model/transforms/basic_affine.h"
#include "render/scene/project_render_store.h"
#include "render/viewer/model_view_options.h"
#include "uikit/guard.h"
#include "uikit/scoped.h"

#include <algorithm>
#include <array>

namespace quintor {
namespace {

constexpr std::size_t longestQueue = 11;

std::unique_ptr<RenderStore> BuildStore(const std::shared_ptr<Project>& project)
{
    const WaitCursor wait;
    return std::make_unique<ProjectRenderStore>(project);
}

// Null stands alike for no project, no active transform and an invalid one.
std::shared_ptr<const BasicAffine> ValidTransformOf(const Project* project)
{
    std::shared_ptr<const BasicAffine> transform = project ? project->GetActiveTransform() : nullptr;
    return transform && transform->IsValid() ? transform : nullptr;
}

} // namespace

// The cast holds because BuildStore makes a ProjectRenderStore. The standard distance is noted
// before AimAtModel first changes the distance; read later, it would include the stretch for
// outlying points, and each aim would add to it.
ProjectViewer::ProjectViewer(const std::shared_ptr<Project>& project, QWidget* parent)
    : ModelViewer(BuildStore(project), 400000.0, true, parent),
      store(static_cast<ProjectRenderStore&>(GetRenderStore())), project(project),
      standardDistance(GetViewPoint().GetDistance()),
      observer([this](Observable& sender, const RegisteredChange* notice) {
          // A failure to draw an edit must not break off the edit.
          Guarded([&] { OnModelChange(sender, notice); });
      })
{
    AimAtModel();
    RegisterWithProject();
}

void ProjectViewer::SetProject(const std::shared_ptr<Project>& newProject)
{
    // Set first, as RegisterWithProject and Rebuild read the project from here. With null the
    // observer ends up registered nowhere.
    project = newProject;
    RegisterWithProject();
    store.SetProject(newProject);
    RebuildKeepingView();
}

void ProjectViewer::RegisterWithProject()
{
    observer.UnregisterFromAll();
    const auto model = project.lock();
    if (!model)
        return;
    // A collection tells of additions and removals, an element of its own edits, so both are
    // watched. Elements that come later are registered in OnElementChange.
    const auto watch = [this](const auto& collection) {
        observer.RegisterWith(collection);
        for (const auto& element : collection)
            observer.RegisterWith(*element);
    };
    observer.RegisterWith(*model);
    watch(model->GetObjectPointCollection());
    watch(model->GetFeatureCollection());
}

void ProjectViewer::OnModelChange(Observable& sender, const RegisteredChange* notice)
{
    if (dynamic_cast<Project*>(&sender)) {
        OnProjectChange();
    } else {
        // Each call handles its own element type, as the sender or in a collection's notice, and
        // does nothing for the other.
        OnElementChange<ObjectPoint>(sender, notice);
        OnElementChange<Feature>(sender, notice);
    }
}

template <class Element>
void ProjectViewer::OnElementChange(Observable& sender, const RegisteredChange* notice)
{
    if (auto* element = dynamic_cast<Element*>(&sender)) {
        Note({Change::Kind::Edited, SharedFrom(*element)});
    } else if (const auto* edit = dynamic_cast<const CollectionRegChng<Element>*>(notice)) {
        const bool added = edit->kind == CollectionEdit::Added;
        if (added)
            observer.RegisterWith(*edit->element);
        else
            observer.UnregisterFrom(*edit->element);
        Note({added ? Change::Kind::Added : Change::Kind::Removed, edit->element});
    }
}

void ProjectViewer::OnProjectChange()
{
    if (deferUpdates) {
        // Whatever the project changed, the full rebuild at the end of the deferral covers it.
        queueOverflow = true;
    } else if (options.showScaleRotation) {
        Rebuild();
        AimAtModel();
    }
}

void ProjectViewer::Note(const Change& change)
{
    if (!deferUpdates) {
        Apply(change);
        return;
    }
    // One queued edit is enough, since the element is read only when the queue is applied.
    // Additions and removals are not merged, as their order matters.
    const bool known = change.kind == Change::Kind::Edited && std::ranges::count(changeQueue, change) > 0;
    if (queueOverflow || known)
        return;
    // Eleven changes are kept. The twelfth sets the overflow, after which nothing more is noted,
    // as the rebuild will cover it.
    if (changeQueue.size() < longestQueue)
        changeQueue.push_back(change);
    else
        queueOverflow = true;
}

void ProjectViewer::SetDeferUpdates(bool defer)
{
    deferUpdates = defer;
    if (defer)
        return;
    // This empties the queue too, so the loop below then has nothing to do.
    if (queueOverflow)
        RebuildKeepingView();
    // The queue is taken out first, as applying a change may rebuild, which clears it in the
    // middle of the loop.
    for (const Change& change : std::exchange(changeQueue, {}))
        Apply(change);
}

void ProjectViewer::Apply(const Change& change)
{
    bool changed = false;
    if (const auto* feature = std::get_if<std::shared_ptr<Feature>>(&change.element))
        changed = change.kind == Change::Kind::Removed ? store.RemoveFeature(**feature) : store.UpdateFeature(*feature);
    else
        changed = ApplyToPoint(change.kind, std::get<std::shared_ptr<ObjectPoint>>(change.element));
    if (!changed)
        return;
    // A store built from an empty model has no size to aim or scale by. The first change that
    // gives the model a box therefore needs a full rebuild.
    if (!HasSize(store.GetExtents()) && store.HasModelBoxChanged())
        RebuildKeepingView();
    viewport()->update();
}

bool ProjectViewer::ApplyToPoint(Change::Kind kind, const std::shared_ptr<ObjectPoint>& point)
{
    if (kind == Change::Kind::Removed)
        return store.RemovePoint(*point);
    // A point that defines the scale or the rotation moves everything.
    if (options.showScaleRotation) {
        const auto model = project.lock();
        if (const auto transform = model ? model->GetActiveTransform() : nullptr;
            transform && transform->UsesPoint(*point))
            RebuildKeepingView();
    }
    return kind == Change::Kind::Added ? store.AddPoint(point) : store.UpdatePoint(point);
}

void ProjectViewer::Rebuild()
{
    // The rebuild takes in the model as it stands, so changes still queued need no replay.
    changeQueue.clear();
    queueOverflow = false;
    store.SetTransform(options.showScaleRotation ? ValidTransformOf(project.lock().get()) : nullptr);
    const WaitCursor wait;
    // Once before, for a build that the user stops, and once after, as a long one lets the window paint.
    viewport()->update();
    store.Rebuild();
    viewport()->update();
}

void ProjectViewer::RebuildKeepingView()
{
    const bool hadSize = HasSize(store.GetExtents());
    Rebuild();
    const Extents& box = store.GetExtents();
    // The view is kept while its target lies within one diagonal of the new centre. For a box of
    // 30 by 40 by 0 the diagonal is 50: a target 40 away stays, one 60 away is aimed and fitted
    // again.
    if (!hadSize || Distance(GetViewPoint().GetTarget(), box.GetCentre()) > box.GetDiagonal()) {
        AimAtModel();
        ModelViewer::FitView();
    }
}

void ProjectViewer::AimAtModel()
{
    // Weak points may lie far outside the model's box, and the eye must stay clear of them too.
    const double boxSide = std::ranges::max(store.GetExtents().GetSize()) * store.GetRenderList().GetScale();
    // With a longest side of 20 at scale 100, the box side is 2000 renderer units; a scene radius
    // of 5000 gives a spread of 2.5 and so 2.5 times the standard distance. A radius of 1200 gives
    // 0.6, which is raised to 1. A box without size would divide by zero.
    const double spread = HasSize(store.GetExtents()) ? store.GetSceneRadius() / boxSide : 1.0;
    GetViewPoint().SetDistance(standardDistance * std::max(spread, 1.0));
    GetViewPoint().SetTarget(store.GetExtents().GetCentre());
}

void ProjectViewer::FitView()
{
    // Comes before aiming, as target and distance are taken from the extents and scale that a
    // rebuild renews.
    if (store.HasModelBoxChanged())
        Rebuild();
    AimAtModel();
    ModelViewer::FitView();
}

void ProjectViewer::ShowOptions()
{
    ModelViewOptions dialog(options, this);
    if (dialog.exec() == QDialog::Accepted)
        SetOptions(dialog.GetOptions());
}

void ProjectViewer::SetOptions(const ViewerOptions& newOptions)
{
    // The zoom's value reads differently in the other projection, and a new direction or transform
    // changes what the picture spans, so each of these calls for a fit.
    const bool refit = newOptions.orthographic != options.orthographic || newOptions.direction != ViewDirection::None ||
                       newOptions.showScaleRotation != options.showScaleRotation;
    options = newOptions;
    // A direction is a single turn, not a lasting state. Stored as None, it leaves later rotations
    // alone, and the dialog next opens with None chosen.
    options.direction = ViewDirection::None;
    store.SetShowPoints(options.showPoints);
    store.SetShowLines(options.showLines);
    store.SetShowSurfaces(options.showSurfaces);
    GetViewPoint().SetOrthographic(options.orthographic);
    if (options.orthographic)
        LookFrom(newOptions.direction);
    RebuildKeepingView();
    if (refit)
        FitView();
}

void ProjectViewer::LookFrom(ViewDirection direction)
{
    struct Angles {
        double tilt;
        double rotation;
    };
    // In the order of ViewDirection, from Top to Right. A tilt of 90 looks straight down; a
    // rotation of 90 turns the view from +y to +x, which shows the left side. None has no entry
    // and must return before the lookup.
    static constexpr std::array<Angles, 6> sides{{{90, 0}, {-90, 180}, {0, 0}, {0, 180}, {0, 90}, {0, -90}}};
    if (direction == ViewDirection::None)
        return;
    const Angles angles = sides.at(static_cast<std::size_t>(direction));
    GetViewPoint().SetTilt(angles.tilt);
    GetViewPoint().SetRotation(angles.rotation);
}

} // namespace quintor
