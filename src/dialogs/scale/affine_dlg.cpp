/*
 * Lets the user define a scale, by two points and their distance, and a rotation, by an origin and
 * two of three axes, and hands both to the project as one Affine. Loading copies the project's
 * definition into members and controls, the Define buttons and the pair choice edit those copies,
 * and storing checks them, drops deleted points and builds a new Affine. The checked pair button
 * is the only record of the axis pair, so code that depends on the pair asks the button group.
 */
#include "dialogs/scale/affine_dlg.h"

#include "core/messages.h"
#include "core/texts/measure_texts.h"
#include "model/points/object_point.h"
#include "model/project/project.h"
#include "render/controls/length_field.h"
#include "uikit/controls/number_field.h"
#include "uikit/guard.h"
#include "uikit/help/help.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace quintor {

Affinedlg::Affinedlg(QWidget* parent, PhotoWindows& photoWindows)
    : DefinitionDialog("scaleRotate", parent, photoWindows)
{
    QDialogButtonBox* buttons = OkCancelRow();
    QPushButton* help = Button("help", "Help", [this] {
        // Decided at each click, because the type can change while the dialog is open. None gets
        // the scale help too.
        const bool rotating = GetTransformType() == TransformType::ScaleAndRotate;
        Help(this).ShowKeyword(rotating ? HelpKeyword(texts::scaleRotateHelp) : HelpKeyword(texts::scaleHelp));
    });
    help->setShortcut(Qt::Key_F1);
    buttons->addButton(help, QDialogButtonBox::HelpRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TypePanel());
    layout->addWidget(ScalePanel());
    layout->addWidget(axesPanel = AxesPanel());
    layout->addWidget(buttons);
    // Must come after TypePanel(), which creates the button to check, and after axesPanel is set,
    // which this call hides. The qualified name shows that no further override can run from a
    // constructor.
    Affinedlg::SetTransformType(TransformType::ScaleOnly);
}

void Affinedlg::SetTransformType(TransformType type)
{
    DefinitionDialog::SetTransformType(type);
    // ThreePoint can arrive here as well, when SetProject() loads a project of that type, and
    // leaves the panel alone just as None does.
    if (type == TransformType::ScaleOnly || type == TransformType::ScaleAndRotate)
        axesPanel->setVisible(type == TransformType::ScaleAndRotate);
}

QWidget* Affinedlg::ScalePanel()
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Distance:"));
    row->addWidget(distance = Named("distance", new NumberField), 1);
    row->addWidget(Button("defineScale", "Define", [this] { DefineScale(); }));
    row->addWidget(showScale = ShowBox("showScale"));
    return ShadedPanel("Scale - Two points", row);
}

QWidget* Affinedlg::AxesPanel()
{
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    AddPointRow(*grid, origin, "Origin", "Origin:", texts::definingOrigin);
    AddPointRow(*grid, axes[0], "X", "X Axis:", texts::definingAxisPoint);
    AddPointRow(*grid, axes[1], "Y", "Y Axis:", texts::definingAxisPoint);
    AddPointRow(*grid, axes[2], "Z", "Z Axis:", texts::definingAxisPoint);

    pairs = new QButtonGroup(this);
    auto* choices = new QVBoxLayout;
    for (const QString label : {"X&&Y", "Y&&Z", "Z&&X"}) {
        auto* choice = Named("pair" + QString(label).remove('&'), new QRadioButton(label));
        // The id is the count before the widget is added: X&Y is 0, Y&Z is 1, Z&X is 2.
        // PairPoints() and IsInPair() calculate with these ids, and they are cast to and from
        // AxisPair, so the order of the labels matters.
        pairs->addButton(choice, choices->count());
        choices->addWidget(choice);
    }
    grid->addWidget(ShadedPanel("Pairs", choices), 1, 0, 4, 1);
    // idClicked follows clicks by the user only, so the setChecked() in SetAxisPair() does not
    // lead back here. The highlights are refreshed here and not in SetAxisPair(), which also runs
    // while a project is being loaded.
    Connect(pairs, &QButtonGroup::idClicked, this, [this](int pair) {
        SetAxisPair(pair);
        RefreshPointHighlights();
    });
    return ShadedPanel("Axes", grid);
}

void Affinedlg::AddPointRow(QGridLayout& grid, PointRow& row, const QString& name, const QString& label, Text what)
{
    row.label = new QLabel(label);
    // The row is captured by reference, so it has to be a member that lives as long as the button.
    row.define = Button("define" + name, "Define", [this, &row, what] { DefinePoint(row, what); });
    row.show = ShowBox("show" + name);

    const int line = grid.rowCount();
    grid.addWidget(row.label, line, 1, Qt::AlignRight);
    grid.addWidget(row.define, line, 2);
    grid.addWidget(row.show, line, 3);
}

void Affinedlg::LoadScaleRotation(const Project& open)
{
    const auto& stored = open.GetAxesTransform();
    const Affine transform = stored ? *stored : Affine();

    const Affine::ScaleDefinition scale = transform.GetScaleDefinition();
    scalePoints = {scale.scalePoint1, scale.scalePoint2};
    ShowLength(*distance, scale.distance, open);
    Offer(*showScale, scale.scalePoint1 && scale.scalePoint2);

    origin.point = transform.GetOriginDefinition().originPoint;
    // No control shows the target. It is only carried from here to StoreScaleRotation(), so that
    // OK does not lose it.
    originTarget = transform.GetOriginDefinition().target;
    Offer(*origin.show, origin.point != nullptr);

    const Affine::RotationDefinition rotation = transform.GetRotationDefinition();
    axes[0].point = rotation.xAxisPoint;
    axes[1].point = rotation.yAxisPoint;
    axes[2].point = rotation.zAxisPoint;
    // Comes last because it sets the Show boxes of the axes from the points assigned just above.
    SetAxisPair(static_cast<int>(rotation.axisPair));
}

bool Affinedlg::StoreScaleRotation(Project& open)
{
    const std::optional<double> metres = ReadLength(*distance, open.GetUnits());
    if (!metres)
        return false;
    if (*metres <= 0.0) {
        distance->SelectForCorrection();
        return false;
    }
    if (!CheckAxes())
        return false;

    // From here on nothing refuses the definition: what follows only removes points or warns.
    DropDeletedPoints(open);
    if (open.GetProcessed())
        WarnOfUnreferencedPoints();

    auto transform = std::make_shared<Affine>();
    transform->SetScaleDefinition({*metres, scalePoints[0], scalePoints[1]});
    transform->SetOriginDefinition({originTarget, origin.point});
    transform->SetRotationDefinition(
        {static_cast<AxisPair>(pairs->checkedId()), axes[0].point, axes[1].point, axes[2].point});
    transform->SetType(GetTransformType());
    open.AdoptTransform(std::move(transform));
    return true;
}

ObjectPoints Affinedlg::ShownPoints() const
{
    ObjectPoints points;
    if (showScale->isChecked())
        points.assign(scalePoints.begin(), scalePoints.end());
    for (const PointRow* row : {&origin, &axes[0], &axes[1], &axes[2]})
        if (row->show->isChecked())
            points.push_back(row->point);
    return points;
}

void Affinedlg::DefineScale()
{
    if (const auto selection = RequireSelectedPoints(2, texts::definingScale)) {
        scalePoints = {selection->front(), selection->back()};
        Offer(*showScale, true);
        RefreshPointHighlights();
    }
}

void Affinedlg::DefinePoint(PointRow& row, Text what)
{
    if (const auto selection = RequireSelectedPoints(1, what)) {
        row.point = selection->front();
        Offer(*row.show, true);
        RefreshPointHighlights();
    }
}

void Affinedlg::SetAxisPair(int pair)
{
    // The button comes first, since IsInPair() below reads the checked id.
    pairs->button(pair)->setChecked(true);
    for (int axis = 0; axis < 3; ++axis) {
        const PointRow& row = axes[axis];
        row.label->setEnabled(IsInPair(axis));
        row.define->setEnabled(IsInPair(axis));
        Offer(*row.show, IsInPair(axis) && row.point);
    }
}

std::array<std::shared_ptr<ObjectPoint>, 2> Affinedlg::PairPoints() const
{
    // Pair p joins axis p and the next one, wrapping round: for Z&X, p is 2 and the axes are 2 (Z)
    // and (2 + 1) % 3 = 0 (X).
    return {axes[pairs->checkedId()].point, axes[(pairs->checkedId() + 1) % 3].point};
}

bool Affinedlg::IsInPair(int axis) const
{
    // The axis left out is the one before the pair's first: for X&Y (0) it is 2 (Z), for Y&Z (1)
    // it is 3 % 3 = 0 (X).
    return axis != (pairs->checkedId() + 2) % 3;
}

/// An incomplete rotation only earns a warning: it is left out, and the rest of the definition still applies.
bool Affinedlg::CheckAxes() const
{
    const auto [first, second] = PairPoints();
    if (!first && !second)
        return true;
    // Both warnings can appear in turn, as when one axis point is set and the origin is not.
    if (!origin.point)
        MessageBoxFromId(texts::axesWithoutOrigin);
    if (!first || !second)
        MessageBoxFromId(texts::onlyOneAxis);
    if (!origin.point || !first || !second)
        return true;

    // Compares the identity of the points, not their positions.
    const bool distinct = first != second && first != origin.point && second != origin.point;
    if (!distinct)
        MessageBoxFromId(texts::rotationPointsCoincide);
    return distinct;
}

void Affinedlg::DropDeletedPoints(const Project& open)
{
    if (IsDeleted(open, scalePoints[0]) || IsDeleted(open, scalePoints[1])) {
        // One scale point alone defines nothing, so both go, with a single message.
        scalePoints = {};
        MessageBoxFromId(texts::definingPointDeleted);
    }
    if (IsDeleted(open, origin.point)) {
        origin.point = nullptr;
        MessageBoxFromId(texts::definingPointDeleted);
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (!IsDeleted(open, axes[axis].point))
            continue;
        axes[axis].point = nullptr;
        // A point on the axis outside the pair is cleared silently, as it has no part in the
        // rotation.
        if (IsInPair(axis))
            MessageBoxFromId(texts::definingPointDeleted);
    }
}

void Affinedlg::WarnOfUnreferencedPoints() const
{
    ObjectPoints used(scalePoints.begin(), scalePoints.end());
    // The origin counts only when the pair has a point. Nulls may get into the list, and the test
    // below passes over them.
    if (const auto [first, second] = PairPoints(); first || second)
        used.insert(used.end(), {first, second, origin.point});

    const auto isUnreferenced = [](const auto& point) {
        return point && point->CountPhotos(PhotoKind::WithStation) < 2;
    };
    if (std::ranges::any_of(used, isUnreferenced))
        MessageBoxFromId(texts::definingPointUnreferenced);
}

} // namespace quintor
