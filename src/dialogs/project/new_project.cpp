/*
 * Edits a project's description, units, object shape, dimensions and default camera in one modal
 * dialog. The constructor fills the controls from the project, and Run returns how the user left
 * the dialog. Dimensions are held in metres, and the units matter only when the fields are read or
 * written. OnOk checks the camera and the dimensions, and only then does Apply write the units,
 * description and shape to the project. The shortcut buttons accept the dialog in the same way but
 * return a different outcome.
 */
#include "dialogs/project/new_project.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/preferences.h"
#include "core/texts/frame_texts.h"
#include "core/texts/project_setup_texts.h"
#include "dialogs/camera/camera_info.h"
#include "dialogs/project/choose_shape.h"
#include "model/layout/camera_layout.h"
#include "model/layout/world_object.h"
#include "model/project/project.h"
#include "render/controls/length_field.h"
#include "render/controls/thumb_nail_view.h"
#include "uikit/controls/number_field.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace quintor {
namespace {

// Axis numbers start at 1, as dimensions.element expects, while dimensionFields starts at 0 and
// holds width, depth and height in this order. Hence the "axis - 1" wherever a field is looked up.
constexpr int widthAxis = 1;
constexpr int depthAxis = 2;
constexpr int heightAxis = 3;
constexpr QSize thumbnailSize(160, 100);
/// In metres.
constexpr double largestWithoutWarning = 100'000.0;
constexpr double largestDimension = 1e15;

std::shared_ptr<WorldObject> MakeDefaultShape()
{
    const std::string fileName = gPreferences.ReadString("Shape1", "");
    // The exception leaves through the constructor and Run, so without this file the dialog does
    // not open for a project that has no shape of its own.
    if (!FileExists(DataDirectory() / fileName))
        throw MessageException(texts::badDataPath, Preferences::fileName);
    return std::make_shared<EditWorldObject>(fileName, nullptr, Point3DDouble(), UnitCube());
}

std::unique_ptr<ThumbNailView> MakeThumbnail(const WorldObject* worldObject)
{
    // A null object and a caught exception both go on to the last return, so a shape file that
    // cannot be read costs only the picture and the dialog still opens.
    try {
        if (worldObject)
            return std::make_unique<ThumbNailView>(worldObject->GetShapeName(), worldObject->GetOrientation());
    } catch (const FileException&) {
        // A project from another computer holds its own copy of the shape, and only the picture needs the file.
    } catch (const MessageException&) {
        // Likewise.
    }
    return std::make_unique<ThumbNailView>("");
}

} // namespace

NewProjectResult NewProject::Run(Project& project, const std::filesystem::path& folder, QWidget* parent)
{
    NewProject dialog(project, folder, parent);
    return dialog.exec() == Accepted ? dialog.outcome : NewProjectResult::Cancel;
}

NewProject::NewProject(Project& project, std::filesystem::path folder, QWidget* parent)
    : TarnDialog("newProject", "Project Information", parent), project(project), folder(std::move(folder)),
      units(project.GetUnits()), description(Named("description", new QPlainTextEdit)),
      unitList(Named("units", new QComboBox)), dimensionFields{Named("width", new NumberField),
                                                               Named("depth", new NumberField),
                                                               Named("height", new NumberField)},
      cameraName(Named("cameraName", new QLabel)), thumbnailPlace(new QVBoxLayout)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShadedPanel("Description", BuildDescription()), 1);
    layout->addLayout(BuildObject());
    layout->addWidget(ShadedPanel("Camera", BuildCamera()));
    layout->addWidget(ShadedPanel("Short Cuts", BuildShortCuts()));
    layout->addWidget(OkCancelHelpRow(texts::projectInformationHelp));

    // Has to come before UpdateShapeThumbnail, which draws the object chosen here.
    TakeWorldObject();
    FillUnitsList();
    description->setPlainText(ToQString(project.GetDescription()));
    ShowCameraName();
    UpdateShapeThumbnail();
}

QLayout* NewProject::BuildDescription()
{
    // Tab moves on to the next control instead of entering a tab character.
    description->setTabChangesFocus(true);
    description->setMinimumHeight(4 * fontMetrics().lineSpacing());
    // The vertical size hint is ignored, so the box takes the height that the layout has left, but
    // not less than the four lines set above.
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto* box = new QVBoxLayout;
    box->addWidget(description);
    return box;
}

QLayout* NewProject::BuildObject()
{
    auto* shape = new QVBoxLayout;
    shape->addLayout(thumbnailPlace);
    shape->addWidget(Button("chooseShape", "Choose...", [this] { OnChooseShape(); }));

    auto* form = new QFormLayout;
    form->addRow("Height", dimensionFields[heightAxis - 1]);
    form->addRow("Width", dimensionFields[widthAxis - 1]);
    form->addRow("Depth", dimensionFields[depthAxis - 1]);
    form->addRow("Project Units", unitList);

    auto* row = new QHBoxLayout;
    row->addWidget(ShadedPanel("Object Shape", shape));
    row->addWidget(ShadedPanel("Object Dimensions", form), 1);
    return row;
}

QLayout* NewProject::BuildCamera()
{
    // A camera name that contains markup characters is shown as it is written.
    cameraName->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout;
    row->addWidget(cameraName, 1);
    row->addWidget(Button("chooseCamera", "Choose...", [this] { OnChooseCamera(); }));
    return row;
}

QLayout* NewProject::BuildShortCuts()
{
    auto* row = new QHBoxLayout;
    row->addWidget(Button("photoImport", "Photo Import", [this] { AcceptWith(NewProjectResult::PhotoImport); }));
    row->addWidget(Button("planning", "Planning", [this] { AcceptWith(NewProjectResult::Planning); }));
    return row;
}

void NewProject::TakeWorldObject()
{
    // An object that has a shape is shared with the layout, not replaced, and gives the
    // dimensions. Otherwise the first listed shape is used, or none when the settings list zero
    // shapes; the dimension fields are then left unfilled.
    worldObject = project.GetCameraLayout()->GetWorldObject();
    if (worldObject && worldObject->HasShape())
        dimensions = worldObject->GetShape()->GetExtents().GetSize();
    else
        worldObject = gPreferences.ReadInt("NumShapes", 1) != 0 ? MakeDefaultShape() : nullptr;
    if (worldObject)
        ShowDimensions();
}

void NewProject::FillUnitsList()
{
    // Ends at the first index without names. The position in the list must equal the numeric value
    // of the unit type, because setCurrentIndex below and SetTypeByIndex in OnUnitsSelected both
    // rely on it.
    for (int index = 0; const auto names = Units::GetNamesAt(index); ++index)
        unitList->addItem(ToQString(fmt::sprintf("%s - %s", names->abbreviation, names->fullName)));
    unitList->setCurrentIndex(static_cast<int>(units.GetType()));
    // This signal comes only from a choice by the user, so setting the index in code does not
    // start OnUnitsSelected.
    Connect(unitList, &QComboBox::activated, this, &NewProject::OnUnitsSelected);
}

void NewProject::ShowDimensions()
{
    // The order of the fields matches the axes 1 to 3. Each field receives the length in metres
    // together with its text in the selected unit.
    for (int axis = 1; NumberField * field : dimensionFields) {
        const double metres = dimensions.element(axis++);
        field->SetValue(metres, ToQString(units.FormatLength(metres)));
    }
}

void NewProject::ShowCameraName()
{
    const auto camera = project.GetDefaultCamera();
    cameraName->setText(camera ? ToQString(camera->GetName()) : "No Camera");
}

void NewProject::UpdateShapeThumbnail()
{
    // The assignment deletes the previous thumbnail, and Qt takes a deleted widget out of its
    // layout, so thumbnailPlace holds just one. At the end the member is destroyed before the base
    // class deletes its child widgets, so the thumbnail is not deleted twice.
    thumbnail = MakeThumbnail(worldObject.get());
    thumbnail->setFixedSize(thumbnailSize);
    thumbnail->setFocusPolicy(Qt::NoFocus);
    thumbnailPlace->addWidget(thumbnail.get(), 0, Qt::AlignCenter);
}

bool NewProject::ReadDimension(int axis)
{
    const std::optional<double> metres = ReadLength(*dimensionFields[axis - 1], units);
    // A field that cannot be read leaves the stored dimension as it was.
    if (metres)
        dimensions.element(axis) = *metres;
    return metres.has_value();
}

bool NewProject::ValidateDimensions()
{
    // Reads from top to bottom of the form and stops at the first field that fails; those before
    // it are already stored.
    if (!ReadDimension(heightAxis) || !ReadDimension(widthAxis) || !ReadDimension(depthAxis))
        return false;
    const auto [smallest, largest] = std::minmax({dimensions.x(), dimensions.y(), dimensions.z()});
    // One flat side is enough to refuse: 2 by 3 by 0 fails here. Apply scales the shape to these
    // sizes.
    if (smallest <= 0.0) {
        MessageBoxFromId(texts::dimensionsNotPositive);
        return false;
    }
    if (largest > largestDimension) {
        MessageBoxFromId(texts::dimensionsTooLarge);
        return false;
    }
    // Only a warning: 120,000 metres brings the message and is still accepted.
    if (largest > largestWithoutWarning)
        MessageBoxFromId(texts::dimensionsVeryLarge);
    return true;
}

bool NewProject::ValidateCamera() const
{
    const auto camera = project.GetDefaultCamera();
    if (!camera) {
        MessageBoxFromId(texts::selectProjectCamera);
        return false;
    }
    // The geometry is checked only after the camera dialog has been opened, so a project with an
    // older, incomplete camera can still be edited in other respects.
    if (cameraEdited && !HasUsableGeometry(*camera)) {
        MessageBoxFromId(texts::incorrectCamera);
        return false;
    }
    return true;
}

bool NewProject::OnOk()
{
    // The order decides which message comes first, and Apply does not run unless both checks pass.
    return ValidateCamera() && ValidateDimensions() && Guarded([this] { Apply(); }, ProjectRisk::MayBeCorrupted);
}

void NewProject::Apply()
{
    project.SetUnits(units);
    // Filling the box in the constructor left the document unmodified, so a description that the
    // user did not touch is not written back.
    if (description->document()->isModified())
        project.SetDescription(ToStdString(description->toPlainText()));
    if (!worldObject)
        return;
    if (dynamic_cast<const EditWorldObject*>(worldObject.get())) {
        ThreeDShape& shape = *worldObject->GetShape();
        // The factors lead from the present extents to the wanted dimensions, so they suit a new
        // shape in the unit cube as well as one already sized: a width of 2 changed to 3 is scaled
        // by 1.5.
        shape.Scale(ScaleFactors(shape.GetExtents().GetSize(), dimensions));
    }
    CameraLayout& layout = *project.GetCameraLayout();
    // An object that is already in the layout was changed in place, so its dependents have to be
    // told. Another one is handed to the layout.
    if (layout.GetWorldObject() == worldObject)
        worldObject->NotifyDependents();
    else
        layout.SetWorldObject(worldObject);
}

void NewProject::OnUnitsSelected(int position)
{
    units.SetTypeByIndex(position);
    // The result is not needed here. A field that cannot be read is overwritten by ShowDimensions
    // with its last stored length, now in the new unit.
    ValidateDimensions();
    ShowDimensions();
}

void NewProject::OnChooseShape()
{
    if (project.HasControlPoints()) {
        MessageBoxFromId(texts::shapeGivesControl);
        return;
    }
    ChooseShape dialog(worldObject, this);
    if (dialog.exec() != Accepted)
        return;
    // The dimensions are kept, and Apply fits the newly chosen shape to them.
    worldObject = dialog.GetWorldObject();
    UpdateShapeThumbnail();
}

void NewProject::OnChooseCamera()
{
    // Set before the dialog opens, so ValidateCamera checks the geometry even if the user cancels
    // there.
    cameraEdited = true;
    CameraInfo dialog(project.GetDefaultCamera(), folder, this);
    if (dialog.exec() != Accepted)
        return;
    // The camera stays when this dialog is cancelled; its records have marked the project modified.
    project.UseSingleCamera(dialog.Apply());
    ShowCameraName();
}

void NewProject::AcceptWith(NewProjectResult shortCut)
{
    outcome = shortCut;
    accept();
    // When a check has refused, the dialog stays open. The outcome is put back so that a later
    // plain OK does not return this shortcut.
    if (result() != Accepted)
        outcome = NewProjectResult::Ok;
}

} // namespace quintor
