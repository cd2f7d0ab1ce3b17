/*
 * Opens manual-orientation windows and ties them to the main view. OpenManualView looks for a
 * window that already shows the photograph; failing that, it builds one, takes the hooks shared
 * with the planning window, adds its own translation of the mode and hands everything to the view.
 * A failed construction is reported in MakeWindow and comes back as null, which ends the opening.
 */
#include "app/commands/manual_commands.h"

#include "app/commands/planning_commands.h"
#include "app/ondo_view.h"
#include "core/messages.h"
#include "core/texts/manual_orientation_texts.h"
#include "model/photos/photograph.h"
#include "photo/wireframe/wire_photo_view.h"
#include "planning/manual/manual_view.h"

namespace quintor {
namespace {

/// Zoom To Area and Pan work in the photograph; what the window cannot do leaves its mouse without effect.
ManualViewMode ManualViewModeOf(InteractionMode mode)
{
    switch (mode) {
    case InteractionMode::Select: return ManualViewMode::Select;
    case InteractionMode::ZoomIn: return ManualViewMode::ZoomIn;
    case InteractionMode::ZoomOut: return ManualViewMode::ZoomOut;
    case InteractionMode::ZoomArea: return ManualViewMode::ZoomArea;
    case InteractionMode::Pan: return ManualViewMode::Pan;
    default: return ManualViewMode::None;
    }
}

ManualView* MakeWindow(OndoView& view, const std::shared_ptr<Photograph>& photograph)
{
    // The general handler must stay last: the first match wins, and it would also take bad_alloc,
    // which is a std::exception, and give it the general message.
    try {
        return new ManualView(view.GetProject(), photograph, view.GetImageCache());
    } catch (const std::bad_alloc&) {
        ReportCurrentException();
    } catch (const MathException&) {
        ReportCurrentException();
    } catch (const MessageException&) {
        ReportCurrentException();
    } catch (const std::exception&) {
        MessageBoxFromId(texts::cannotCreateManualOrientation);
    }
    return nullptr;
}

} // namespace

void ManualOrientationCommands::OpenManualView(const std::shared_ptr<Photograph>& photograph)
{
    if (!photograph || !view.GetProject())
        return;
    if (ManualView* existing = FindManualView(*photograph)) {
        view.BringToFront(existing);
        return;
    }
    ManualView* window = MakeWindow(view, photograph);
    if (!window)
        return;
    window->SetClientCallback([this](bool) { view.Commands<PlanningCommands>().PlanningSelectionChanged(); });

    // HooksFor sets no applyMode for this kind of window, so it is added before the hooks are
    // moved into the view.
    WindowHooks hooks = PlanningCommands::HooksFor(window, WindowKind::ManualOrientation);
    hooks.applyMode = [window](InteractionMode mode) { window->SetMode(ManualViewModeOf(mode)); };
    const QSize area = view.GetMdiArea().viewport()->size();
    // Placed at the top left with nine tenths of the viewport's size: 1000 by 700 gives 900 by
    // 630.
    view.AddWindow(window, std::move(hooks), QRect(QPoint(0, 0), area * 0.9));
    if (!photograph->GetCameraStation())
        window->StartRelocation();
}

ManualView* ManualOrientationCommands::FindManualView(const Photograph& photograph) const
{
    // Photographs are compared by address, so an equal copy would count as a different one.
    for (OndoMdiView* window : view.GetWindows())
        if (auto* manual = qobject_cast<ManualView*>(window); manual && manual->GetPhotograph().get() == &photograph)
            return manual;
    return nullptr;
}

} // namespace quintor
