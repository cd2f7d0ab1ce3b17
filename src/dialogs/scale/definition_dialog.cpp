/*
 * Holds what both faces of the dialog share: the type buttons, the Show boxes, the highlights in
 * the photo windows and the steps at OK and Cancel. SetProject() has the derived class load its
 * definition and then checks the button of the active type. OK passes the edits back through
 * StoreScaleRotation(). The derived constructor has to call TypePanel() before a type can be set
 * or read, because the button ids are the only store of the type.
 */
#include "dialogs/scale/definition_dialog.h"

#include "core/messages.h"
#include "core/texts/measure_texts.h"
#include "model/project/project.h"
#include "uikit/controls/number_field.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace quintor {
namespace {

// Both faces use this one kind, so clearing it from one face also removes what the other has
// shown.
constexpr auto highlight = PhotoWindows::Highlight::ScaleRotation;

} // namespace

DefinitionDialog::DefinitionDialog(const QString& name, QWidget* parent, PhotoWindows& photoWindows)
    : TarnDialog(name, "3D Scale and Rotation", parent), photoWindows(photoWindows), types(new QButtonGroup(this))
{
    Connect(types, &QButtonGroup::idClicked, this, &DefinitionDialog::OnTypeChosen);
}

void DefinitionDialog::SetProject(const std::shared_ptr<Project>& newProject)
{
    project = newProject;
    LoadScaleRotation(*newProject);
    const auto active = newProject->GetActiveTransform();
    SetTransformType(active ? active->GetType() : TransformType::None);
}

void DefinitionDialog::SetTransformType(TransformType type)
{
    types->button(static_cast<int>(type))->setChecked(true);
}

TransformType DefinitionDialog::GetTransformType() const
{
    return static_cast<TransformType>(types->checkedId());
}

void DefinitionDialog::ShowDialog()
{
    RefreshPointHighlights();
    ShowModeless();
}

void DefinitionDialog::HideDialog()
{
    // A face that is already hidden must not clear the highlights, which may belong to the other
    // face by now.
    if (isHidden())
        return;
    hide();
    photoWindows.HighlightPoints(highlight, {});
}

QWidget* DefinitionDialog::TypePanel()
{
    auto* row = new QHBoxLayout;
    const auto add = [&](TransformType type, const char* name, const char* label) {
        auto* choice = Named(name, new QRadioButton(label));
        types->addButton(choice, static_cast<int>(type));
        row->addWidget(choice);
    };
    add(TransformType::None, "none", "None");
    add(TransformType::ScaleOnly, "scaleOnly", "Scale Only");
    add(TransformType::ScaleAndRotate, "scaleAndRotate", "Scale && Rotate");
    add(TransformType::ThreePoint, "threePoint", "3 Point");
    row->addStretch();
    return ShadedPanel("Scale/Rotation Type", row);
}

QCheckBox* DefinitionDialog::ShowBox(const QString& name)
{
    auto* box = Named(name, new QCheckBox("Show", this));
    // Listens to clicked and not to toggled, so Offer() can set boxes during loading without a
    // refresh each time. Code that calls Offer() later refreshes the highlights itself.
    Connect(box, &QCheckBox::clicked, this, &DefinitionDialog::RefreshPointHighlights);
    return box;
}

void DefinitionDialog::Offer(QCheckBox& showBox, bool defined)
{
    showBox.setEnabled(defined);
    showBox.setChecked(defined);
}

void DefinitionDialog::ShowLength(NumberField& field, double metres, const Project& open)
{
    field.SetValue(metres, ToQString(open.GetUnits().FormatLengthFixed(metres)));
}

void DefinitionDialog::RefreshPointHighlights()
{
    ObjectPoints points = ShownPoints();
    // Only the returned list loses its nulls; the definition itself is untouched.
    std::erase(points, nullptr);
    photoWindows.HighlightPoints(highlight, points);
}

std::optional<ObjectPoints> DefinitionDialog::RequireSelectedPoints(int count, Text what) const
{
    ObjectPoints selection = photoWindows.GetPhotoSelection();
    // The count must match exactly: three selected points are refused where two are needed.
    if (std::ssize(selection) == count)
        return selection;
    MessageBoxFromId(texts::selectPointsToDefine, what.pattern, count);
    return std::nullopt;
}

bool DefinitionDialog::IsDeleted(const Project& open, const std::shared_ptr<ObjectPoint>& point)
{
    // A deleted point stays in the collection, on no photograph, for as long as Undo could bring it back.
    return point && (point->CountPhotos() == 0 || !open.GetObjectPointCollection().Contains(point.get()));
}

bool DefinitionDialog::OnOk()
{
    const std::shared_ptr<Project> open = project.lock();
    // The project is held weakly. If it is gone, there is nothing to store and the dialog simply
    // closes.
    if (open && !StoreScaleRotation(*open))
        return false;
    return OnCancel();
}

bool DefinitionDialog::OnCancel()
{
    photoWindows.HighlightPoints(highlight, {});
    return true;
}

void DefinitionDialog::OnTypeChosen()
{
    const TransformType type = GetTransformType();
    // The clicked button is already checked; the call is for what an override does besides, such
    // as showing the axes.
    if (Handles(type))
        SetTransformType(type);
    else
        emit SwitchRequested(type);
}

} // namespace quintor
