/*
 * Offers the choices of a VRML export and turns them into VrmlOptions. The face modes are two
 * columns of radio buttons, one for the selected faces and one for the others, whose button ids
 * are the FaceMode values themselves. A click on the faces box or on a mode runs
 * UpdateEnabledControls, which adapts the other controls to the choice. The texture options sit in
 * a panel that folds away, and OnOk unfolds it before it reports refused values.
 */
#include "dialogs/exports/export_vrml.h"

#include "core/messages.h"
#include "core/strings.h"
#include "core/texts/export_texts.h"
#include "dialogs/exports/point_count_panel.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <fmt/ranges.h>

#include <array>

namespace quintor {

namespace {

struct ModeRow {
    FaceMode mode;
    const char* name;
    const char* label;
};

// The labels and both button columns run through this table, so its order is that of the lines in
// the grid and keeps them level.
constexpr std::array modeRows{ModeRow{FaceMode::DoNotExport, "DoNotExport", "Do not Export:"},
                              ModeRow{FaceMode::AutoColour, "AutoColour", "Auto-color:"},
                              ModeRow{FaceMode::PhotoMap, "PhotoMap", "Photo Map:"}};

FaceMode CheckedMode(const QButtonGroup& column)
{
    return static_cast<FaceMode>(column.checkedId());
}

/// A piece that does not begin with a number counts as 0, which no photograph has.
std::vector<int> ParseExtractionOrder(const std::string& text)
{
    std::vector<int> numbers;
    for (std::string_view piece : Split(text, ','))
        numbers.push_back(ScanInt(piece).value_or(0));
    return numbers;
}

} // namespace

ExportVRML::ExportVRML(QWidget* parent, const std::vector<int>& photographNumbers)
    : TarnDialog("exportVrml", "VRML Export Options", parent),
      pointCounts(new PointCountPanel("Model Coordinates", "Processed:", "Approximated:"))
{
    const VrmlOptions initial{.extractorOrder = photographNumbers};
    auto* choices = new QVBoxLayout;
    choices->addWidget(BuildKindsPanel(initial));
    choices->addWidget(BuildFacePanel(initial));
    choices->addWidget(pointCounts);
    // The caption comes from ShowTexturePanel. The test is isHidden because it tells whether the
    // panel itself was folded, whereas isVisible is also false while the dialog is not on the
    // screen.
    expand = Button("options", {}, [this] { ShowTexturePanel(texturePanel->isHidden()); });
    choices->addWidget(expand, 0, Qt::AlignRight);

    auto* columns = new QHBoxLayout;
    columns->addLayout(choices);
    columns->addWidget(BuildTexturePanel(initial));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(OkCancelHelpRow(texts::vrmlOptionsHelp));

    Connect(faces, &QCheckBox::clicked, this, &ExportVRML::UpdateEnabledControls);
    // These signals come from clicks and not from setChecked, so the constructor has to call
    // UpdateEnabledControls once itself.
    for (QButtonGroup* column : {modeSelected, modeOthers})
        Connect(column, &QButtonGroup::idClicked, this, &ExportVRML::UpdateEnabledControls);
    ShowTexturePanel(false);
    UpdateEnabledControls();
}

QWidget* ExportVRML::BuildKindsPanel(const VrmlOptions& initial)
{
    auto* row = new QHBoxLayout;
    const auto addKind = [&](const QString& name, const QString& label, bool checked) {
        auto* box = Named(name, new QCheckBox(label));
        box->setChecked(checked);
        row->addWidget(box);
        return box;
    };
    points = addKind("points", "3D Points", initial.exportPoints);
    lines = addKind("lines", "3D Lines", initial.exportLines);
    faces = addKind("faces", "3D Faces", initial.exportFaces);
    return ShadedPanel("Export", row);
}

QWidget* ExportVRML::BuildFacePanel(const VrmlOptions& initial)
{
    auto* grid = new QGridLayout;
    int row = 0;
    // Row 0 is left for the headings. The labels must be in place before the columns are added, as
    // AddModeColumn takes the next free column: 1, then 2.
    for (const ModeRow& modeRow : modeRows)
        grid->addWidget(new QLabel(modeRow.label), ++row, 0);
    modeSelected = AddModeColumn(*grid, "selected", "Selected", initial.faceModeSelected);
    modeOthers = AddModeColumn(*grid, "others", "Others", initial.faceModeOthers);
    facePanel = ShadedPanel("Face Export", grid);
    return facePanel;
}

QButtonGroup* ExportVRML::AddModeColumn(QGridLayout& grid, const QString& name, const QString& heading,
                                        FaceMode initial)
{
    // The group makes its own three buttons exclusive. Without it all six would exclude one
    // another as children of one panel, and a choice in one column would clear the other. It is no
    // widget that a layout could adopt, so the dialog owns it.
    auto* group = new QButtonGroup(this);
    const int column = grid.columnCount();
    int row = 0;
    grid.addWidget(new QLabel(heading), row, column, Qt::AlignHCenter);
    for (const ModeRow& modeRow : modeRows) {
        auto* button = Named(name + modeRow.name, new QRadioButton);
        // The button shows no text, so it gets a name for screen readers from its line and column,
        // such as "Photo Map: Selected".
        button->setAccessibleName(modeRow.label + (' ' + heading));
        button->setChecked(modeRow.mode == initial);
        group->addButton(button, static_cast<int>(modeRow.mode));
        grid.addWidget(button, ++row, column, Qt::AlignHCenter);
    }
    return group;
}

QWidget* ExportVRML::BuildTexturePanel(const VrmlOptions& initial)
{
    // This box has to exist before BuildQualityShortcuts runs, which reads its text.
    quality = Named("quality", new QLineEdit(QString::number(initial.textureQuality)));
    auto* qualityRow = new QFormLayout;
    qualityRow->addRow("Quality Factor (0.1-5.0):", quality);
    extractionOrder = Named("order", new QLineEdit(ToQString(fmt::to_string(fmt::join(initial.extractorOrder, ",")))));

    auto* column = new QVBoxLayout;
    column->addLayout(qualityRow);
    column->addWidget(BuildQualityShortcuts());
    column->addSpacing(fontMetrics().height());
    column->addWidget(new QLabel("Photograph Extraction Order:"));
    column->addWidget(extractionOrder);
    column->addWidget(new QLabel("Enter in comma separated list\nof photograph numbers"));
    column->addStretch();
    texturePanel = ShadedPanel("Photo Texture Map Options", column);
    return texturePanel;
}

QWidget* ExportVRML::BuildQualityShortcuts()
{
    using Shortcut = std::pair<QString, QString>;
    auto* row = new QHBoxLayout;
    for (const auto& [label, factor] : {Shortcut("High", "1.0"), Shortcut("Medium", "0.5"), Shortcut("Low", "0.2")}) {
        auto* button = Named(label.toLower(), new QRadioButton(label));
        button->setChecked(factor == quality->text());
        // The factor is copied into the lambda, since the list of shortcuts is gone by the time of
        // a click.
        Connect(button, &QRadioButton::clicked, this, [this, text = factor] { quality->setText(text); });
        row->addWidget(button);
    }
    qualityShortcuts = ShadedPanel("Quality Shortcut", row);
    return qualityShortcuts;
}

void ExportVRML::SetPointCounts(int processed, int approximated)
{
    pointCounts->SetPointCounts(processed, approximated);
}

VrmlOptions ExportVRML::GetOptions() const
{
    // The string is kept in a variable because the view `rest` points into it.
    const std::string qualityText = ToStdString(quality->text());
    std::string_view rest = qualityText;
    // Disabled controls are read like the others, so the face modes are filled in even when faces
    // are not exported.
    return {.exportPoints = points->isChecked(),
            .exportLines = lines->isChecked(),
            .exportFaces = faces->isChecked(),
            .faceModeSelected = CheckedMode(*modeSelected),
            .faceModeOthers = CheckedMode(*modeOthers),
            .textureQuality = ScanDouble(rest).value_or(0.0),
            .extractorOrder = ParseExtractionOrder(ToStdString(extractionOrder->text()))};
}

void ExportVRML::ShowTexturePanel(bool expanded)
{
    texturePanel->setVisible(expanded);
    expand->setText(expanded ? "Options <<" : "Options >>");
}

void ExportVRML::UpdateEnabledControls()
{
    // One column on PhotoMap is enough, but only while faces are exported: with PhotoMap and
    // DoNotExport the quality controls are enabled until the faces box is unticked.
    const bool mapsPhotos = faces->isChecked() && (CheckedMode(*modeSelected) == FaceMode::PhotoMap ||
                                                   CheckedMode(*modeOthers) == FaceMode::PhotoMap);
    // Disabling the panel leaves its radio buttons checked, so the modes are still there when
    // faces are ticked again.
    facePanel->setEnabled(faces->isChecked());
    quality->setEnabled(mapsPhotos);
    qualityShortcuts->setEnabled(mapsPhotos);
}

bool ExportVRML::OnOk()
{
    // The check works on the same values that the caller will get from GetOptions, not on the
    // texts.
    const VrmlOptions options = GetOptions();
    if (options.extractorOrder.front() != 0 && options.textureQuality >= VrmlOptions::minTextureQuality &&
        options.textureQuality <= VrmlOptions::maxTextureQuality)
        return true;

    // The message is about fields that may be folded away.
    ShowTexturePanel(true);
    MessageBoxFromId(texts::incorrectVrmlOptions, VrmlOptions::minTextureQuality, VrmlOptions::maxTextureQuality);
    return false;
}

} // namespace quintor
