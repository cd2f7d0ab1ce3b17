/*
 * Lists a photograph's fiducials and offers one that is still unmarked to the point manager, so
 * that the user can mark it in the photo window. `SetPhotograph` observes the marks and the camera
 * and fills the list; later changes arrive in `ModelChanged`, which refills it or moves the
 * selection. What is offered reaches the manager through `Offer` alone. `currentFiducials` runs
 * parallel to the lines of the list, so both must be renewed together, as `FillList` does.
 */
#include "photo/marking/fiducial_marking_dlg.h"

#include "core/texts/photo_window_texts.h"
#include "model/cameras/camera.h"
#include "model/cameras/fiducial.h"
#include "model/photos/photograph.h"
#include "photo/marking/photo_point_manager.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>

namespace quintor {

namespace {

std::vector<std::shared_ptr<Fiducial>> FiducialsOf(const std::shared_ptr<Photograph>& photograph)
{
    if (!photograph || !photograph->UsesFiducials())
        return {};
    return photograph->GetCamera()->GetFiducials();
}

} // namespace

FiducialMarkingDlg::FiducialMarkingDlg(PhotoPointManager& manager, QWidget* parent)
    : TarnDialog("fiducialMarking", "Fiducial Marking", parent), pointManager(&manager),
      observer(std::bind_front(&FiducialMarkingDlg::ModelChanged, this)),
      prompt(Named("prompt", new QLabel("Mark this fiducial:"))), fiducialList(Named("fiducials", new QComboBox)),
      autoAdvance(Named("autoAdvance", new QCheckBox("Auto-advance")))
{
    // The user works in the photo window, whose keys must go on working.
    setAttribute(Qt::WA_ShowWithoutActivating);
    fiducialList->setMinimumContentsLength(24);
    fiducialList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    autoAdvance->setChecked(true);

    auto* controls = new QVBoxLayout;
    controls->addWidget(prompt);
    controls->addWidget(fiducialList);
    controls->addWidget(autoAdvance);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShadedPanel({}, controls));
    layout->addWidget(CloseHelpRow(texts::fiducialMarkingHelp));

    // `activated` reports only the user's own choices. Code that sets the index has to call
    // `OfferSelected` itself.
    Connect(fiducialList, &QComboBox::activated, this, &FiducialMarkingDlg::OfferSelected);
    manager.SetFiducialDialog(this);
}

FiducialMarkingDlg::~FiducialMarkingDlg()
{
    Detach();
}

bool FiducialMarkingDlg::OnCancel()
{
    // Closing ends the observation at once and does not wait for the destructor.
    Detach();
    return true;
}

void FiducialMarkingDlg::Detach()
{
    observer.UnregisterFromAll();
    // The pointer is cleared before the manager is told, so a second call, as from the destructor
    // after closing, does not reach the manager again.
    if (PhotoPointManager* const manager = std::exchange(pointManager, nullptr))
        manager->SetFiducialDialog(nullptr);
}

void FiducialMarkingDlg::SetPhotograph(const std::shared_ptr<Photograph>& newPhotograph)
{
    // The same photograph with the same fiducials keeps the line that the user is on. Null always
    // goes on, to empty the list.
    if (newPhotograph && newPhotograph == photograph.lock() && FiducialsOf(newPhotograph) == currentFiducials)
        return;
    photograph = newPhotograph;
    // Otherwise changes to the previous photograph or its camera would still move the selection.
    observer.UnregisterFromAll();
    if (newPhotograph) {
        observer.RegisterWith(newPhotograph->GetFiducialMarks());
        if (const auto camera = newPhotograph->GetCamera())
            observer.RegisterWith(*camera);
    }
    FillList();
}

void FiducialMarkingDlg::FillList()
{
    currentFiducials = FiducialsOf(photograph.lock());
    fiducialList->clear();
    for (const auto& fiducial : currentFiducials)
        fiducialList->addItem(ToQString(fmt::sprintf("%s %6.2lf %6.2lf", fiducial->GetName(),
                                                     fiducial->GetPosition().x(), fiducial->GetPosition().y())));
    fiducialList->setEnabled(!currentFiducials.empty());
    autoAdvance->setEnabled(!currentFiducials.empty());
    SelectFirstUnmarked(0);
}

void FiducialMarkingDlg::AdvanceFiducial()
{
    if (autoAdvance->isChecked() && !currentFiducials.empty())
        SelectFirstUnmarked((fiducialList->currentIndex() + 1) % fiducialList->count());
}

void FiducialMarkingDlg::ModelChanged(Observable& /*sender*/, const RegisteredChange* notice)
{
    // This is -1 once all are marked. A removal then starts the search at the last line, and
    // otherwise one line up, so that taking marks back from the end offers each fiducial again.
    const int line = fiducialList->currentIndex();
    // Any other notice, or none, gives null here and refills the list, since the fiducials
    // themselves may have changed.
    const auto* marks = dynamic_cast<const CollectionRegChng<FiducialPoint>*>(notice);
    if (!marks)
        FillList();
    else if (marks->kind == CollectionEdit::Removed)
        SelectFirstUnmarked(line > 0 ? line - 1 : fiducialList->count() - 1);
    else if (autoAdvance->isChecked())
        SelectFirstUnmarked(line);
    else
        Offer(nullptr);
}

// False for no line and for a photograph that is gone, so that nothing is offered in either case.
bool FiducialMarkingDlg::IsUnmarked(int line) const
{
    const auto shown = photograph.lock();
    return shown && line >= 0 && !shown->HasFiducialMark(*currentFiducials[line]);
}

void FiducialMarkingDlg::SelectFirstUnmarked(int firstLine)
{
    // With nothing selected the start is -1, which means the top. The search does not wrap round
    // at the end.
    int line = std::max(firstLine, 0);
    while (line < fiducialList->count() && !IsUnmarked(line))
        ++line;
    // Index -1 clears the selection when no unmarked line follows, and `OfferSelected` then
    // withdraws the offer.
    fiducialList->setCurrentIndex(line < fiducialList->count() ? line : -1);
    OfferSelected();
}

void FiducialMarkingDlg::OfferSelected()
{
    const int line = fiducialList->currentIndex();
    // The user can select a marked fiducial, but it is not offered for marking again.
    Offer(IsUnmarked(line) ? currentFiducials[line] : nullptr);
}

void FiducialMarkingDlg::Offer(const std::shared_ptr<Fiducial>& fiducial)
{
    // The greyed prompt shows that a click would mark no fiducial from this list.
    prompt->setEnabled(fiducial != nullptr);
    if (pointManager)
        pointManager->SetFiducialToMark(fiducial);
}

} // namespace quintor
