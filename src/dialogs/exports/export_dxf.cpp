/*
 * Fills the option controls from a default DxfOptions and reads them back into a new one in
 * GetOptions. OnOk stands in between: it trims and checks the layer names of the kinds to be
 * exported, and keeps the dialog open on a bad one. The decimal places are never refused but
 * brought into range when they are read.
 */
#include "dialogs/exports/export_dxf.h"

#include "core/messages.h"
#include "core/strings.h"
#include "core/texts/export_texts.h"
#include "dialogs/exports/point_count_panel.h"
#include "uikit/qt_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace quintor {

namespace {

// The result is false in every case, so that OnOk can report, select the text and refuse in one
// statement.
bool Refuse(QLineEdit& field, Text message)
{
    MessageBoxFromId(message);
    field.setFocus();
    field.selectAll();
    return false;
}

} // namespace

Exportdxf::Exportdxf(QWidget* parent)
    : TarnDialog("exportDxf", "DXF Export Options", parent),
      pointCounts(new PointCountPanel({}, "Processed 3D Points:", "Approximated 3D Points:"))
{
    const DxfOptions initial;
    auto* layout = new QVBoxLayout(this);
    // This panel has to be built first: it sets `faces`, whose check box BuildFacePanel connects
    // to.
    layout->addWidget(BuildKindsPanel(initial));
    layout->addWidget(BuildFacePanel(initial));
    layout->addLayout(BuildDecimalPlacesRow(initial));
    layout->addWidget(pointCounts);
    layout->addWidget(OkCancelHelpRow(texts::dxfOptionsHelp));
}

Exportdxf::KindRow Exportdxf::AddKindRow(QGridLayout& grid, const QString& name, const QString& label,
                                         const DxfOptions::Kind& initial)
{
    const KindRow kind{Named(name, new QCheckBox(label)),
                       Named(name + "Layer", new QLineEdit(ToQString(initial.layer)))};
    kind.exported->setChecked(initial.exported);
    // The headings fill row 0, so this gives 1 for the first kind, then 2, 3 and 4.
    const int row = grid.rowCount();
    grid.addWidget(kind.exported, row, 0);
    grid.addWidget(kind.layer, row, 1);
    return kind;
}

QWidget* Exportdxf::BuildKindsPanel(const DxfOptions& initial)
{
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Export"), 0, 0);
    grid->addWidget(new QLabel("Layer Name"), 0, 1);
    points = AddKindRow(*grid, "points", "3D Points", initial.points);
    pointIds = AddKindRow(*grid, "pointIds", "Point IDs", initial.pointIds);
    lines = AddKindRow(*grid, "lines", "3D Lines", initial.lines);
    faces = AddKindRow(*grid, "faces", "3D Faces", initial.faces);
    return ShadedPanel({}, grid);
}

QWidget* Exportdxf::BuildFacePanel(const DxfOptions& initial)
{
    meshFaces = Named("mesh", new QCheckBox("Faces as a polygon mesh"));
    meshFaces->setChecked(initial.meshFaces);
    edgesVisible = Named("edgesVisible", new QCheckBox("Face edges visible"));
    edgesVisible->setChecked(initial.edgesVisible);

    // This button needs no member: the two exclude each other, so GetOptions takes clockwise from
    // the other one being off.
    auto* clockwise = Named("clockwise", new QRadioButton("clockwise"));
    antiClockwise = Named("antiClockwise", new QRadioButton("anti-clockwise"));
    (initial.vertexOrder == DxfOptions::VertexOrder::Clockwise ? clockwise : antiClockwise)->setChecked(true);
    auto* orders = new QHBoxLayout;
    orders->addWidget(clockwise);
    orders->addWidget(antiClockwise);

    auto* column = new QVBoxLayout;
    column->addWidget(meshFaces);
    column->addWidget(edgesVisible);
    column->addWidget(ShadedPanel("Face vertex order", orders));
    QWidget* panel = ShadedPanel({}, column);
    connect(faces.exported, &QCheckBox::toggled, panel, &QWidget::setEnabled);
    return panel;
}

QLayout* Exportdxf::BuildDecimalPlacesRow(const DxfOptions& initial)
{
    decimalPlaces = Named("decimalPlaces", new QLineEdit(QString::number(initial.decimalPlaces)));
    auto* form = new QFormLayout;
    form->addRow("Coordinate Decimal Places:", decimalPlaces);
    return form;
}

void Exportdxf::SetPointCounts(int processed, int approximated)
{
    pointCounts->SetPointCounts(processed, approximated);
}

DxfOptions::Kind Exportdxf::KindRow::Read() const
{
    // The layer starts with the default name of the options and keeps it when the box is empty.
    DxfOptions::Kind kind{exported->isChecked()};
    if (!layer->text().isEmpty())
        kind.layer = ToStdString(layer->text());
    return kind;
}

int Exportdxf::ReadDecimalPlaces() const
{
    const std::string typed = ToStdString(decimalPlaces->text());
    std::string_view rest = Trim(typed);
    if (rest.empty())
        return DxfOptions().decimalPlaces;
    // The number is clamped while it is still a double, because a typed 1e20 would not fit an int.
    // Both -2 and a text without a number give 0, and the cast drops a fraction.
    return static_cast<int>(std::clamp<double>(ScanDouble(rest).value_or(0.0), 0, DxfOptions::maxDecimalPlaces));
}

DxfOptions Exportdxf::GetOptions() const
{
    using enum DxfOptions::VertexOrder;
    return {.points = points.Read(),
            .pointIds = pointIds.Read(),
            .lines = lines.Read(),
            .faces = faces.Read(),
            .meshFaces = meshFaces->isChecked(),
            .edgesVisible = edgesVisible->isChecked(),
            .vertexOrder = antiClockwise->isChecked() ? AntiClockwise : Clockwise,
            .decimalPlaces = ReadDecimalPlaces()};
}

bool Exportdxf::OnOk()
{
    std::vector<QLineEdit*> layers;
    // Only the kinds to be exported are checked, so the box of an unticked kind may hold anything.
    for (const KindRow& kind : {points, lines, faces, pointIds})
        if (kind.exported->isChecked())
            layers.push_back(kind.layer);

    // All the names are tested for spaces before any is tested for other characters. The trimmed
    // name is written back because GetOptions reads the box again later: " WALLS " becomes
    // "WALLS", while "MY WALLS" is refused.
    for (QLineEdit* layer : layers) {
        const QString name = layer->text().trimmed();
        if (name.contains(u' '))
            return Refuse(*layer, texts::spaceInLayerName);
        layer->setText(name);
    }
    // This finds one character outside the set, where the hyphen stands last so that it means
    // itself. "WALLS.1" is refused for its dot. An empty name has no such character and passes,
    // and Read then gives it the default.
    static const QRegularExpression illegalCharacter("[^A-Za-z0-9$_-]");
    for (QLineEdit* layer : layers)
        if (layer->text().contains(illegalCharacter))
            return Refuse(*layer, texts::illegalLayerName);
    return true;
}

} // namespace quintor
