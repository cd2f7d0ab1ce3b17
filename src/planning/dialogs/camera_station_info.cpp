#include "planning/dialogs/camera_station_info.h"

#include "core/angles.h"
#include "core/check.h"
#include "core/strings.h"
#include "core/texts/layout_dialog_texts.h"
#include "model/cameras/camera_station.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "render/controls/length_field.h"
#include "uikit/controls/number_field.h"
#include "uikit/qt_text.h"
#include "uikit/short_path_string.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace quintor {
namespace {

/// The image path's longest shown form, in characters.
constexpr int shownPathLength = 30;

/// A ten-thousandth of a degree is about a third of a second of arc.
constexpr int angleDecimals = 4;

/// The positions are the station's own, in the frame of the adjustment. Once Scale/Rotate has been defined, what
/// Measure and the exports show is another frame, and the unit says which one this is.
std::string UnitNote(const Project& project)
{
    const std::string_view unit = project.GetUnits().GetUnitNames().abbreviation;
    return project.GetActiveTransform() ? fmt::sprintf("(%s, before scale and rotation)", unit)
                                        : fmt::sprintf("(%s)", unit);
}

bool AnyEdited(const std::array<NumberField*, 3>& fields)
{
    return std::ranges::any_of(fields, &NumberField::IsEdited);
}

/// A panel of three labelled fields, and a note beside the first.
QLayout* FieldGrid(const std::array<NumberField*, 3>& fields, const std::array<const char*, 3>& labels,
                   QLabel* note = nullptr)
{
    auto* grid = new QGridLayout;
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(labels[row]), row, 0);
        grid->addWidget(fields[row], row, 1);
    }
    if (note)
        grid->addWidget(note, 0, 2);
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

CameraStationInfo::Outcome CameraStationInfo::Run(const std::shared_ptr<CameraStation>& station, const Project& project,
                                                  QWidget* parent)
{
    CameraStationInfo dialog(station, project, parent);
    if (dialog.exec() != Accepted)
        return {};
    return dialog.outcome;
}

CameraStationInfo::CameraStationInfo(const std::shared_ptr<CameraStation>& station, const Project& project,
                                     QWidget* parent)
    : TarnDialog("cameraStationInfo", "Camera Station #", parent), station(station), project(project),
      description(Named("description", new QLineEdit))
{
    QUINTOR_CHECK(station);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        position[axis] = Named(QString("xyz"[axis]), new NumberField);
        angles[axis] = Named(std::array{"omega", "phi", "kappa"}[axis], new NumberField);
    }
    unitLabel = Named("unit", new QLabel);
    image = Named("image", new QLabel);

    auto* descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(new QLabel("Description:"));
    descriptionRow->addWidget(description, 1);

    auto* panels = new QHBoxLayout;
    panels->addWidget(ShadedPanel("Position", FieldGrid(position, {"X:", "Y:", "Z:"}, unitLabel)));
    panels->addWidget(ShadedPanel("Angles", FieldGrid(angles, {"O:", "P:", "K:"}, new QLabel("(degrees)"))));

    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(new QLabel("Image:"));
    imageRow->addWidget(image, 1);

    auto* contents = new QVBoxLayout;
    contents->addLayout(descriptionRow);
    contents->addLayout(panels);
    contents->addLayout(imageRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShadedPanel({}, contents));
    layout->addWidget(OkCancelHelpRow(texts::stationInfoHelp));
    Fill();
}

void CameraStationInfo::Fill()
{
    if (const std::shared_ptr<Photograph> photograph = station->GetPhotograph()) {
        setWindowTitle(windowTitle() + QString::number(photograph->GetNumber()));
        image->setText(ShortPathString(photograph->GetFileName()).GetShortened(shownPathLength + 1));
        image->setToolTip(PathToQString(photograph->GetFileName()));
    }
    description->setText(ToQString(station->GetName()));

    const Units units = project.GetUnits();
    const Point3DRandom place = station->GetPosition();
    const Point3DRandom turn = station->GetAngles();
    for (int axis = 0; axis < 3; ++axis) {
        const double metres = place.element(axis + 1).GetValue();
        position[axis]->SetValue(metres, ToQString(units.FormatCoordinate(units.FromMetres(metres))));
        const double degrees = turn.element(axis + 1).GetValue() / DegToRad;
        angles[axis]->SetValue(degrees, ToQString(FormatFixed(degrees, angleDecimals)));
    }
    unitLabel->setText(ToQString(UnitNote(project)));
}

bool CameraStationInfo::OnOk()
{
    // Everything is read before anything is written, so that a refused field leaves the station as it was.
    const Units units = project.GetUnits();
    Point3DRandom place = station->GetPosition();
    Point3DRandom turn = station->GetAngles();
    for (int axis = 0; axis < 3; ++axis) {
        if (!position[axis]->IsEdited())
            continue;
        const std::optional<double> metres = ReadLength(*position[axis], units);
        if (!metres)
            return false;
        place.element(axis + 1).Value() = *metres;
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (!angles[axis]->IsEdited())
            continue;
        const std::optional<double> degrees = ReadNumber(*angles[axis]);
        if (!degrees)
            return false;
        turn.element(axis + 1).Value() = *degrees * DegToRad;
    }

    if (description->isModified())
        station->SetName(ToStdString(description->text()));
    const bool moved = AnyEdited(position);
    const bool turned = AnyEdited(angles);
    // The station keeps its orientation when it moves, and its target moves with it. The angles are written last, so
    // that they keep exactly the values shown or typed.
    if (moved) {
        const Point3DDouble shift = place.values() - station->GetPosition().values();
        station->SetPositionAndTarget(place, station->GetTarget() + shift);
    }
    if (moved || turned)
        station->SetAngles(turn);
    outcome.poseChanged = moved || turned;
    return true;
}

} // namespace quintor
