/*
 * Shows the state of the selected photograph and enables the buttons that fit the selection. The
 * base class keeps the strip up to date and calls RefreshCurrent after an update or a click, and
 * OpenSelected when a clicked thumbnail calls for it. Opening and positioning only emit signals,
 * whereas Deassign changes the model itself. The handlers check the selection again and do not
 * rely on the state of their buttons.
 */
#include "photo/dialogs/photo_control.h"

#include "core/messages.h"
#include "core/preferences.h"
#include "core/scoped_value.h"
#include "core/texts/project_setup_texts.h"
#include "core/undo/change_agent.h"
#include "model/cameras/camera_station.h"
#include "model/project/project.h"
#include "uikit/qt_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace quintor {
namespace {

bool HasCamera(const std::shared_ptr<Photograph>& photograph)
{
    return photograph->GetCamera() != nullptr;
}

} // namespace

PhotoControl::PhotoControl(const std::shared_ptr<Project>& project, QWidget* parent)
    : PhotoSelector("photoControl", "Project Photographs", true, parent),
      pointsThreshold(gPreferences.ReadInt("PntsPerImageBadThr", 4, "Audit")),
      photoNumberText(Named("photoNumber", new QLabel)), markingsText(Named("markings", new QLabel)),
      stationText(Named("station", new QLabel)),
      openButton(Button("open", "Open Photo(s)", [this] { OpenSelected(); })),
      positionButton(Button("position", "Position...", [this] { Position(); })),
      deassignButton(Button("deassign", "Deassign...", [this] { Deassign(); }))
{
    auto* side = new QVBoxLayout;
    side->addWidget(ShadedPanel({}, BuildStatus()));
    side->addStretch();
    side->addWidget(openButton);
    side->addWidget(positionButton);
    side->addWidget(deassignButton);

    auto* row = new QHBoxLayout;
    row->addWidget(GetStrip(), 1);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(CloseHelpRow(texts::projectPhotographsHelp));

    SetAssignedOnly(false);
    // Comes last, when the labels and buttons that RefreshCurrent uses exist. The dialog is not
    // visible yet, so the strip is filled only by ShowDialog.
    SetProject(project);
}

QLayout* PhotoControl::BuildStatus()
{
    // The longest status has its room from the start, so that the strip does not jump.
    stationText->setMinimumWidth(fontMetrics().horizontalAdvance(ToQString(texts::statusNotDone) + " "));
    auto* form = new QFormLayout;
    form->addRow(photoNumberText);
    form->addRow("Markings:", markingsText);
    form->addRow("Station:", stationText);
    return form;
}

void PhotoControl::RefreshCurrent()
{
    const auto selected = GetSelectedPhotographs();
    const Photograph* single = selected.size() == 1 ? selected.front().get() : nullptr;
    // One photograph with a camera is enough to open a selection, since OpenSelected drops the
    // others. Where `single` is set, this speaks of that photograph alone.
    const bool canOpen = std::ranges::any_of(selected, HasCamera);
    openButton->setEnabled(canOpen);
    positionButton->setEnabled(single && canOpen);
    deassignButton->setEnabled(single && canOpen && single->GetCameraStation());
    ShowPhotoStatus(single);
}

void PhotoControl::ShowPhotoStatus(const Photograph* photograph)
{
    if (!photograph) {
        for (QLabel* label : {photoNumberText, markingsText, stationText})
            label->clear();
        return;
    }
    const int marks = photograph->GetMarkedPoints().Count();
    // With a threshold of 4, three marks are too few and four are okay. No marks at all are shown
    // as none, whatever the threshold.
    const Text markings = marks < pointsThreshold ? texts::statusTooFew : texts::statusOkay;
    photoNumberText->setText(ToQString(FormatText(texts::photoNumber, photograph->GetNumber())));
    markingsText->setText(ToQString(marks == 0 ? texts::statusNone : markings));
    stationText->setText(ToQString(photograph->GetCameraStation() ? texts::statusOkay : texts::statusNotDone));
}

void PhotoControl::OpenSelected()
{
    if (openBusy)
        return;
    // Turns away a second call that arrives while the slots of the signals are still running. The
    // flag is reset on every way out, also by an exception.
    const ScopedValue busy(openBusy, true);
    auto photographs = GetSelectedPhotographs();
    // Counted before those without a camera are dropped: two selected photographs of which one has
    // a camera still go out through the signal for several, as a list of one.
    const bool several = photographs.size() > 1;
    std::erase_if(photographs, std::not_fn(HasCamera));
    if (photographs.empty())
        return;
    if (several)
        emit openPhotosRequested(photographs);
    else
        emit openPhotoRequested(photographs.front());
}

void PhotoControl::Position()
{
    const auto selected = GetSelectedPhotographs();
    if (selected.size() != 1)
        return;
    const std::shared_ptr<Photograph>& photograph = selected.front();
    // A photograph that relies on fiducials needs its interior orientation first. The dialog stays
    // open after the message, because hiding comes later.
    if (photograph->UsesFiducials() && !photograph->HasInteriorOrientation()) {
        MessageBoxFromId(texts::tooFewFiducialsToOrient);
        return;
    }
    hide();
    emit positionRequested(photograph);
}

void PhotoControl::Deassign()
{
    const auto selected = GetSelectedPhotographs();
    // The empty selection is tested first, so the question is not asked when there is nothing to
    // deassign.
    if (selected.empty() || AskUser({texts::askDeassign.id, FormatText(texts::askDeassign)}) != Answer::Yes)
        return;
    if (ChangeAgent* agent = GetProject()->GetChangeAgent())
        agent->ClearChanges();
    for (const auto& photograph : selected) {
        // Photograph and station refer to each other, so both ends are cut; otherwise the station
        // would still name a photograph that no longer has it. Photographs without a station are
        // passed over.
        if (const auto station = photograph->GetCameraStation()) {
            station->SetPhotograph(nullptr);
            photograph->SetCameraStation(nullptr, true);
        }
    }
    // Updates the station text and disables the Deassign button at once, without waiting for an
    // update of the strip.
    RefreshCurrent();
}

} // namespace quintor
