/*
 * Builds a dialog from the options it is given and reads them back from its controls; applying
 * them is left to the caller. The constructor makes three panels, then ShowProjection brings the
 * controls that depend on the projection in line. Later clicks on a projection button go through
 * the same function, so the two buttons stay opposite and the direction panel follows them.
 */
#include "render/viewer/model_view_options.h"

#include "core/texts/viewer_texts.h"
#include "uikit/guard.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

#include <array>

namespace quintor {

ModelViewOptions::ModelViewOptions(const ViewerOptions& options, QWidget* parent)
    : TarnDialog("modelViewOptions", "3D Viewer Options", parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(CreateShowPanel(options), 0, 0);
    layout->addWidget(CreateViewPanel(), 0, 1);
    layout->addWidget(CreateDirectionPanel(options.direction), 1, 0, 1, 2);
    layout->addWidget(OkCancelHelpRow(texts::viewerOptionsHelp), 2, 0, 1, 2);
    // Must come after the panels are built, as it uses the buttons of one and the whole of
    // another.
    ShowProjection(options.orthographic);
}

QGroupBox* ModelViewOptions::CreateShowPanel(const ViewerOptions& options)
{
    auto* column = new QVBoxLayout;
    const auto add = [column](const char* name, const char* label, bool checked) {
        auto* box = Named(name, new QCheckBox(label));
        box->setChecked(checked);
        column->addWidget(box);
        return box;
    };
    showPoints = add("points", "Points", options.showPoints);
    showLines = add("lines", "Lines", options.showLines);
    showSurfaces = add("surfaces", "Surfaces", options.showSurfaces);
    showScaleRotation = add("scaleRotation", "Result of Scale/Rotation", options.showScaleRotation);
    return ShadedPanel("Show:", column);
}

QGroupBox* ModelViewOptions::CreateViewPanel()
{
    auto* column = new QVBoxLayout;
    perspective = Named("perspective", new QRadioButton("Perspective"));
    orthographic = Named("orthographic", new QRadioButton("Orthographic"));
    for (QRadioButton* button : {perspective, orthographic}) {
        // A checked auto-exclusive button cannot be cleared by a click. With this off it can, and
        // ShowProjection keeps the pair opposite instead.
        button->setAutoExclusive(false);
        column->addWidget(button);
    }
    column->addStretch();
    // A click on the checked button clears it, which chooses the other projection.
    Connect(perspective, &QRadioButton::clicked, this, [this](bool checked) { ShowProjection(!checked); });
    // Setting a button from code does not emit clicked, so ShowProjection can set both without
    // being called again.
    Connect(orthographic, &QRadioButton::clicked, this, &ModelViewOptions::ShowProjection);
    return ShadedPanel("View:", column);
}

QGroupBox* ModelViewOptions::CreateDirectionPanel(ViewDirection direction)
{
    static constexpr std::array labels{"Top", "Bottom", "Front", "Back", "Left", "Right", "None"};
    auto* grid = new QGridLayout;
    directions = new QButtonGroup(this);
    // The index is both the button's id and the value of ViewDirection, so the labels must keep
    // that enumeration's order. It also fills the grid by columns: Back, index 3, goes to row 1,
    // column 1, below Front.
    for (int index = 0; index < std::ssize(labels); ++index) {
        auto* button = Named(QString(labels[index]).toLower(), new QRadioButton(labels[index]));
        button->setChecked(index == static_cast<int>(direction));
        directions->addButton(button, index);
        grid->addWidget(button, index % 2, index / 2);
    }
    directionPanel = ShadedPanel("Orthographic Direction", grid);
    return directionPanel;
}

void ModelViewOptions::ShowProjection(bool isOrthographic)
{
    perspective->setChecked(!isOrthographic);
    orthographic->setChecked(isOrthographic);
    directionPanel->setEnabled(isOrthographic);
}

ViewerOptions ModelViewOptions::GetOptions() const
{
    // A disabled direction panel keeps its choice, so a direction may be reported together with
    // perspective.
    return {.direction = static_cast<ViewDirection>(directions->checkedId()),
            .orthographic = orthographic->isChecked(),
            .showSurfaces = showSurfaces->isChecked(),
            .showLines = showLines->isChecked(),
            .showPoints = showPoints->isChecked(),
            .showScaleRotation = showScaleRotation->isChecked()};
}

} // namespace quintor
