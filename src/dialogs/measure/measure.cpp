/*
 * Reads the points selected in the photo windows and shows their coordinates, distance or area in
 * a fixed grid of labels. A change of selection, project or shown point leads to
 * UpdateFromSelection, which queues one Update for the event loop. Update clears the grid,
 * refreshes the units and scale status, and lets ShowSelection fill the rows from MeasurePoints.
 * ShowSelection also moves shownPointsObserver to the points now on display, so that their later
 * changes come back the same way.
 */
#include "dialogs/measure/measure.h"

#include "core/messages.h"
#include "core/texts/measure_texts.h"
#include "dialogs/measure/measurement.h"
#include "dialogs/photo_windows.h"
#include "model/project/project.h"
#include "model/transforms/basic_affine.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace quintor {
namespace {

// Column 0 holds the label and columns 1 to 3 the values, so the flags line up here even in rows
// with a single value.
constexpr int flagColumn = 4;

QLabel* ValueBox(const QString& name)
{
    auto* box = Named(name, new QLabel);
    box->setFrameShape(QFrame::StyledPanel);
    box->setBackgroundRole(QPalette::Base);
    box->setAutoFillBackground(true);
    box->setMargin(2);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Keeps room for a long signed coordinate, so the columns do not change width as values come
    // and go.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance("-0000000.0000") + 16);
    return box;
}

} // namespace

Measure::Measure(QWidget* parent, PhotoWindows& photoWindows)
    : TarnDialog("measure", "Measure", parent), photoWindows(photoWindows),
      projectObserver([this] { UpdateFromSelection(); }), shownPointsObserver([this] { UpdateFromSelection(); }),
      unitName(Named("units", new QLabel)), scaleStatus(Named("scaleStatus", new QLabel))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShadedPanel("Select points, a line or a surface", LayoutReadings()));
    layout->addWidget(ShadedPanel({}, LayoutStatus()));
    layout->addWidget(CloseHelpRow(texts::measureHelp));
    // Needs the rows that LayoutReadings has just built, since it writes through their label
    // pointers.
    ClearDisplay();
}

void Measure::SetProject(const std::shared_ptr<Project>& newProject)
{
    // The member is a weak pointer, so the dialog does not keep the project alive. The argument
    // must not be null, because it is dereferenced below.
    project = newProject;
    shownPointsObserver.UnregisterFromAll();
    projectObserver.UnregisterFromAll();
    projectObserver.RegisterWith(*newProject);
    // Cleared directly because UpdateFromSelection does nothing while the dialog is hidden, and
    // readings of the previous project must not remain.
    ClearDisplay();
    UpdateFromSelection();
}

void Measure::ShowDialog()
{
    ClearDisplay();
    if (ShowProjectStatus())
        ShowModeless();
}

void Measure::UpdateFromSelection()
{
    // The visibility test comes first, so a hidden dialog never sets the flag. While the flag is
    // set, further calls add nothing: three notifications in a row bring one Update.
    if (isVisible() && !std::exchange(updateQueued, true))
        Later(this, [this] { Update(); });
}

Measure::Row Measure::AddRow(QGridLayout& grid, const QString& label, const QStringList& valueNames)
{
    // The headings occupy row 0, so the first call gets row 1 and each later call the row after
    // the last one in use.
    const int line = grid.rowCount();
    Row row{.label = new QLabel(label), .flag = Named(label + "Flag", new QLabel)};
    grid.addWidget(row.label, line, 0);
    for (const QString& name : valueNames) {
        row.values.push_back(ValueBox(name));
        // The box is already in the vector, so the size is its column: 1 for the first value, just
        // right of the label.
        grid.addWidget(row.values.back(), line, static_cast<int>(row.values.size()));
    }
    grid.addWidget(row.flag, line, flagColumn, Qt::AlignCenter);
    return row;
}

QLayout* Measure::LayoutReadings()
{
    auto* grid = new QGridLayout;
    int column = 0;
    for (const char* heading : {"Point", "X", "Y", "Z", "S"}) {
        grid->addWidget(new QLabel(heading), 0, column, column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
        ++column;
    }
    grid->setColumnMinimumWidth(flagColumn, fontMetrics().horizontalAdvance("WW"));

    pointRows = {AddRow(*grid, "1st", {"x1", "y1", "z1"}), AddRow(*grid, "2nd", {"x2", "y2", "z2"}),
                 AddRow(*grid, "3rd", {"x3", "y3", "z3"})};
    // This reserves an empty row as a gap, and the distance row then goes below it.
    grid->setRowMinimumHeight(grid->rowCount(), 4);
    distanceRow = AddRow(*grid, "Distance", {"distance"});
    areaRow = AddRow(*grid, "Area", {"area"});
    grid->addWidget(new QLabel("P=processed    A=approximated"), grid->rowCount(), 0, 1, flagColumn + 1,
                    Qt::AlignRight);
    return grid;
}

QLayout* Measure::LayoutStatus()
{
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Units"), 0, 0);
    grid->addWidget(unitName, 0, 1);
    grid->addWidget(new QLabel("Project Scale Status:"), 1, 0);
    grid->addWidget(scaleStatus, 1, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

bool Measure::ShowProjectStatus()
{
    // A project that no longer exists also gives false. Otherwise both texts are refreshed before
    // the transform is checked, so they are current even when the result is false.
    const std::shared_ptr<Project> open = project.lock();
    if (!open)
        return false;
    unitName->setText(ToQString(open->GetUnits().GetUnitNames().fullName));
    scaleStatus->setText(ToQString(ScaleStatus(*open)));
    const auto transform = open->GetActiveTransform();
    return !transform || transform->IsValid();
}

void Measure::ClearDisplay()
{
    for (const Row& row : pointRows)
        row.Clear();
    distanceRow.Clear();
    areaRow.Clear();
}

void Measure::Update()
{
    // Reset before anything else, so that a change arriving during this update can queue another.
    updateQueued = false;
    ClearDisplay();
    if (!ShowProjectStatus())
        hide();
    // The dialog may have been hidden just above or closed since the update was queued. The
    // temporary pointer from lock() keeps the project alive until ShowSelection returns.
    if (isVisible())
        ShowSelection(*project.lock());
}

void Measure::ShowSelection(const Project& open)
{
    const ObjectPoints points = photoWindows.GetPhotoSelection();
    // The old points are dropped before the size check, so a selection that is too large leaves no
    // point observed and the rows cleared.
    shownPointsObserver.UnregisterFromAll();
    if (points.size() > pointRows.size()) {
        MessageBoxFromId(texts::tooManyToMeasure);
        return;
    }

    for (const auto& point : points)
        shownPointsObserver.RegisterWith(*point);
    const Measurement measurement = MeasurePoints(open, points);
    const Units units = open.GetUnits();
    // The labels follow the number of selected points, not the result: with two points of which
    // one cannot be located, "Distance" is enabled but its value stays empty.
    distanceRow.label->setEnabled(points.size() == 2);
    areaRow.label->setEnabled(points.size() == 3);
    if (measurement.distance)
        distanceRow.Show({units.FormatCoordinate(measurement.distance->value)}, measurement.distance->processed);
    if (measurement.area)
        areaRow.Show({units.FormatArea(measurement.area->value)}, measurement.area->processed);

    for (std::size_t k = 0; k < points.size(); ++k) {
        pointRows[k].label->setEnabled(true);
        // MeasurePoints returns one entry per point in the same order, so k fits both lists. A
        // point without a position brings its own message, and the others are still shown.
        if (const auto& position = measurement.positions[k])
            pointRows[k].Show({units.FormatCoordinate(position->value.x()), units.FormatCoordinate(position->value.y()),
                               units.FormatCoordinate(position->value.z())},
                              position->processed);
        else
            MessageBoxFromId(texts::cannotMeasure);
    }
}

void Measure::Row::Clear() const
{
    label->setEnabled(false);
    for (QLabel* value : values)
        value->clear();
    flag->clear();
}

void Measure::Row::Show(const std::vector<std::string>& texts, bool processed) const
{
    // The caller must pass at least as many texts as the row has values: three for a point, one
    // for distance or area.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i]->setText(ToQString(texts[i]));
    flag->setText(processed ? "P" : "A");
}

} // namespace quintor
