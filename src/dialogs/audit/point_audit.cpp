/*
 * Steps through the marked points of a project, showing the figures of each and highlighting it in
 * the photo windows. ShowDialog sorts the points and opens on the first; after that the buttons
 * all move through GoTo, which keeps the index in range and has ShowAuditPoint fill the labels.
 * `source` keeps the points as given, while `sorted` and `sortedBy` belong together and change
 * only in ShowDialog and Start. A newly chosen order takes effect only with Start.
 */
#include "dialogs/audit/point_audit.h"

#include "core/messages.h"
#include "core/texts/audit_dialog_texts.h"
#include "model/points/object_point.h"
#include "model/project/project.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace quintor {
namespace {

// Setting and clearing must name the same kind of highlight, or the last point would stay marked
// after closing.
constexpr auto highlight = PhotoWindows::Highlight::PointAudit;

// Negative values, such as the -1 that ShowAuditPoint uses for a point without enough rays, are
// shown as not available.
QString Figure(double value, int decimals)
{
    return value < 0.0 ? ToQString(texts::notAvailable) : QString::number(value, 'f', decimals);
}

} // namespace

PointAudit::PointAudit(QWidget* parent, PhotoWindows& photoWindows, ObjectPoints points,
                       const std::shared_ptr<Project>& project, Text title)
    : TarnDialog("pointAudit", ToQString(title), parent), photoWindows(photoWindows), project(project),
      source(std::move(points)), id(Named("id", new QLabel)), photoCount(Named("photoCount", new QLabel)),
      photoNumbers(Named("photoNumbers", new QLabel)), tightness(Named("tightness", new QLabel)),
      angle(Named("angle", new QLabel)), position(Named("position", new QLabel))
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ShadedPanel("The highlighted point", LayoutPoint()));
    layout->addLayout(LayoutButtons());
    layout->addWidget(sortPanel = SortPanel());
    sortPanel->hide();

    // The order matters: unoriented photographs are set to unused last, since ResetUnusedToGood
    // would otherwise make them good again. `project` is the parameter here; the member is only a
    // weak pointer, so the dialog does not keep the project alive.
    project->ResetWeakToGood();
    project->ResetUnusedToGood();
    project->MarkUnorientedPhotosUnused();
}

bool PointAudit::ShowDialog()
{
    sorted = SortAuditPoints(source, sortedBy);
    if (sorted.empty())
        return false;
    // Fills the labels and sets the highlight before the dialog appears.
    GoTo(0);
    ShowModeless();
    return true;
}

bool PointAudit::OnCancel()
{
    photoWindows.HighlightPoints(highlight, {});
    return true;
}

QLayout* PointAudit::LayoutPoint()
{
    photoNumbers->setWordWrap(true);
    photoNumbers->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The fixed width lets ShowAuditPoint work out how many lines a list of numbers takes.
    photoNumbers->setFixedWidth(40 * fontMetrics().averageCharWidth());
    photoNumbers->setMinimumHeight(2 * fontMetrics().lineSpacing());

    auto* grid = new QGridLayout;
    // The two texts and the value between them read as one phrase, such as "appears on 4
    // photographs numbered:", with the numbers in the row below.
    const auto addRow = [grid](const char* before, QLabel* value, const char* after) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(before), row, 0);
        grid->addWidget(value, row, 1, Qt::AlignRight);
        grid->addWidget(new QLabel(after), row, 2);
    };
    addRow("ID:", id, "");
    addRow("appears on ", photoCount, "photographs numbered:");
    grid->addWidget(photoNumbers, grid->rowCount(), 0, 1, 3);
    addRow("Angle Average:", angle, "degrees");
    addRow("Point Tightness:", tightness, "%");
    // An empty row takes up the spare height, which keeps the position line at the bottom.
    grid->setRowStretch(grid->rowCount(), 1);
    grid->addWidget(position, grid->rowCount(), 0, 1, 3);
    // Keeps the columns from shifting as the figures change from point to point.
    grid->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance("00000.0"));
    return grid;
}

QLayout* PointAudit::LayoutButtons()
{
    QPushButton* start = Button("start", "Start", [this] { Start(); });
    start->setDefault(true);
    // Stepping past either end does no harm, because GoTo clamps the index.
    next = Button("next", "Next", [this] { GoTo(current + 1); });
    previous = Button("previous", "Prev.", [this] { GoTo(current - 1); });
    sortToggle = Button("sort", "Sort>>", [this] { ToggleSortPanel(); });

    auto* column = new QVBoxLayout;
    for (QPushButton* button : {start, next, previous, sortToggle})
        column->addWidget(button);
    column->addStretch();
    // Ends in the `rejected` signal, on which the owner drops the dialog.
    column->addWidget(Button("close", "Close", [this] { reject(); }));
    column->addWidget(HelpButton(texts::pointAuditHelp));
    return column;
}

QWidget* PointAudit::SortPanel()
{
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins({});
    // The labels must stand in the order of the PointOrder::Key enumerators, because ChosenOrder
    // casts the index of the checked one. For the directions below, index 1 must be "largest
    // first".
    keys = AddChoices(*column, "Sort By", {"point ID", "# of photographs", "tightness", "angle average"});
    directions = AddChoices(*column, "Sort Direction", {"smallest first", "largest first"});
    return panel;
}

QButtonGroup* PointAudit::AddChoices(QLayout& panel, const QString& title, const QStringList& labels)
{
    auto* group = new QButtonGroup(this);
    auto* column = new QVBoxLayout;
    for (int index = 0; index < labels.size(); ++index) {
        auto* choice = Named("by " + labels[index], new QRadioButton(labels[index]));
        // The first label of each group starts out checked, so the panel begins with "point ID"
        // and "smallest first".
        choice->setChecked(index == 0);
        group->addButton(choice, index);
        column->addWidget(choice);
    }
    panel.addWidget(ShadedPanel(title, column));
    // idClicked comes from the user's clicks only, so setChecked above does not set it off.
    Connect(group, &QButtonGroup::idClicked, this, &PointAudit::OnOrderChosen);
    return group;
}

void PointAudit::ToggleSortPanel()
{
    // isHidden tells whether the panel itself was hidden; isVisible would also be false while the
    // dialog is not on screen.
    const bool expand = sortPanel->isHidden();
    sortPanel->setVisible(expand);
    sortToggle->setText(expand ? "Sort<<" : "Sort>>");
}

PointOrder PointAudit::ChosenOrder() const
{
    return {static_cast<PointOrder::Key>(keys->checkedId()), directions->checkedId() == 1};
}

// Next and Prev. would still walk through the old order, so they are off while the choice differs
// from it. Going back to the current order turns both on, wherever the index stands.
void PointAudit::OnOrderChosen()
{
    next->setEnabled(ChosenOrder() == sortedBy);
    previous->setEnabled(ChosenOrder() == sortedBy);
}

void PointAudit::Start()
{
    // Sorting can be costly, so an unchanged order just returns to the first point. `sortedBy` is
    // set after the sort: if that throws, it still describes the old list.
    if (const PointOrder order = ChosenOrder(); order != sortedBy) {
        sorted = SortAuditPoints(source, order);
        sortedBy = order;
    }
    GoTo(0);
}

// Sets the current point and turns off the button that would lead past an end. With three points,
// index 3 becomes 2 and Next is disabled.
void PointAudit::GoTo(std::ptrdiff_t index)
{
    // For an empty list `last` would be -1, below the lower bound, which std::clamp does not
    // allow.
    if (sorted.empty())
        return;
    const std::ptrdiff_t last = std::ssize(sorted) - 1;
    current = std::clamp<std::ptrdiff_t>(index, 0, last);
    next->setEnabled(current < last);
    previous->setEnabled(current > 0);
    ShowAuditPoint();
}

void PointAudit::ShowAuditPoint()
{
    // Holds the project for the whole call, including the time a message box is open.
    const std::shared_ptr<Project> open = project.lock();
    if (!open)
        return;
    const std::shared_ptr<ObjectPoint> point = sorted[current];
    const auto photos = point->GetPhotos();
    const std::string numbers = ObjectPoint::FormatPhotoList(photos);
    id->setText(QString::number(point->GetId()));
    photoCount->setText(QString::number(photos.size()));
    // The zero-width spaces let a long list wrap.
    photoNumbers->setText(ToQString(numbers).replace(',', ",\u200B"));
    // The list of a point seen on many photographs takes more lines, and the dialog grows with them.
    photoNumbers->setMinimumHeight(
        std::max(2 * fontMetrics().lineSpacing(), photoNumbers->heightForWidth(photoNumbers->width())));
    position->setText(QString("Point %1 of %2 points").arg(current + 1).arg(sorted.size()));

    // The highlight comes first, because ScrollTo is told only its kind and not the point.
    photoWindows.HighlightPoints(highlight, {point});
    photoWindows.ScrollTo(highlight);

    // Rays need two photographs with a station to meet. A point marked on five photographs of
    // which one has a station lists all five, but shows no angle or tightness.
    const bool hasRays = point->CountPhotos(PhotoKind::WithStation) > 1;
    const int degrees = hasRays ? Project::GetPointAngle(*point) : -1;
    const double percent = hasRays ? open->GetPointTightness(*point) : -1.0;
    angle->setText(Figure(degrees, 0));
    tightness->setText(Figure(percent, 1));
    // Reports only figures that should have been there, not those missing for lack of rays. It
    // comes last, so the labels already show the point that the message is about.
    if (hasRays && (degrees < 0 || percent < 0.0))
        MessageBoxFromId(texts::pointNotComputed, numbers);
}

} // namespace quintor
