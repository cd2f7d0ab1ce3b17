/*
 * Edits three points and a target position for each, and hands them to the project as one
 * Affine3Point. Points and fields run in parallel by index, from loading through editing to
 * storing. OK goes through only with three different, undeleted points and three different
 * targets; otherwise the edits stay as they are.
 */
#include "dialogs/scale/three_point.h"

#include "core/messages.h"
#include "core/texts/measure_texts.h"
#include "model/project/project.h"
#include "render/controls/length_field.h"
#include "uikit/controls/number_field.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace quintor {
namespace {

// Serves both the points, which are compared as pointers, and the target positions, which are
// compared by value.
template <class Item>
bool AreDistinct(const std::array<Item, 3>& items)
{
    return items[0] != items[1] && items[1] != items[2] && items[2] != items[0];
}

} // namespace

ThreePoint::ThreePoint(QWidget* parent, PhotoWindows& photoWindows)
    : DefinitionDialog("threePointDialog", parent, photoWindows)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TypePanel());
    auto* panels = new QHBoxLayout;
    layout->addLayout(panels);
    for (int index = 0; index < 3; ++index)
        panels->addWidget(PointPanel(index));
    layout->addWidget(OkCancelHelpRow(texts::threePointHelp));
    // Possible only now that TypePanel() has created the buttons.
    DefinitionDialog::SetTransformType(TransformType::ThreePoint);
}

QWidget* ThreePoint::PointPanel(int index)
{
    // Indexes 0 to 2 appear to the user, and in the control names, as 1 to 3: the first panel has
    // define1, show1 and x1 to z1.
    const QString number = QString::number(index + 1);
    auto* controls = new QHBoxLayout;
    controls->addWidget(Button("define" + number, "Define", [this, index] { DefinePoint(index); }));
    controls->addWidget(showBoxes[index] = ShowBox("show" + number));

    auto* grid = new QGridLayout;
    grid->addLayout(controls, 0, 0, 1, 2);
    for (int axis = 0; axis < 3; ++axis) {
        // X, Y and Z have consecutive character codes, so axis 1 gives 'Y'. Row 0 holds the
        // buttons, hence axis + 1 for the rows.
        const QString letter(QChar('X' + axis));
        coordinates[index][axis] = Named(letter.toLower() + number, new NumberField);
        grid->addWidget(new QLabel(letter + ':'), axis + 1, 0);
        grid->addWidget(coordinates[index][axis], axis + 1, 1);
    }
    return ShadedPanel("Point " + number, grid);
}

void ThreePoint::LoadScaleRotation(const Project& open)
{
    const auto& stored = open.GetThreePointTransform();
    points = stored ? stored->GetPoints() : Affine3Point::Points();
    for (int index = 0; index < 3; ++index) {
        Offer(*showBoxes[index], points[index] != nullptr);
        for (int axis = 0; axis < 3; ++axis) {
            // A point that is set implies that stored is not null, because without it all points
            // start out null. element() counts its axes from 1.
            if (points[index])
                ShowLength(*coordinates[index][axis], stored->GetCoordinates()[index].element(axis + 1), open);
            else
                coordinates[index][axis]->ClearValue();
        }
    }
}

bool ThreePoint::StoreScaleRotation(Project& open)
{
    // The points are checked first, so a missing point is reported before any coordinate is read.
    if (!RequireThreePoints(open))
        return false;
    const std::optional<Affine3Point::Triangle> targets = ReadTargets(open);
    if (!targets)
        return false;
    if (!AreDistinct(*targets)) {
        MessageBoxFromId(texts::needThreeUniqueTargets);
        return false;
    }

    auto transform = std::make_shared<Affine3Point>();
    transform->SetPoints(points);
    transform->SetCoordinates(*targets);
    transform->SetType(GetTransformType());
    open.AdoptTransform(std::move(transform));
    return true;
}

ObjectPoints ThreePoint::ShownPoints() const
{
    ObjectPoints shown;
    for (int index = 0; index < 3; ++index)
        if (showBoxes[index]->isChecked())
            shown.push_back(points[index]);
    return shown;
}

void ThreePoint::DefinePoint(int index)
{
    if (const auto selection = RequireSelectedPoints(1, texts::definingControlPoint)) {
        // The same point can be given to two panels here; RequireThreePoints() refuses that at OK.
        points[index] = selection->front();
        Offer(*showBoxes[index], true);
        RefreshPointHighlights();
    }
}

bool ThreePoint::RequireThreePoints(const Project& open) const
{
    const auto isThere = [&](const auto& point) { return point && !IsDeleted(open, point); };
    // The order matters: AreDistinct() runs only once all three are known to be there, since two
    // nulls would count as equal. A deleted point blocks OK here and is not dropped from the
    // definition.
    const bool complete = std::ranges::all_of(points, isThere) && AreDistinct(points);
    if (!complete)
        MessageBoxFromId(texts::needThreeUniquePoints);
    return complete;
}

std::optional<Affine3Point::Triangle> ThreePoint::ReadTargets(const Project& open)
{
    Affine3Point::Triangle targets;
    for (int index = 0; index < 3; ++index) {
        for (int axis = 0; axis < 3; ++axis) {
            // The first field that gives no length ends the reading, so a result always has all
            // nine values.
            const std::optional<double> metres = ReadLength(*coordinates[index][axis], open.GetUnits());
            if (!metres)
                return std::nullopt;
            targets[index].element(axis + 1) = *metres;
        }
    }
    return targets;
}

} // namespace quintor
