/*
 * Keeps one working camera for each offered type and lets the user switch between them, type
 * numbers, or fill one from a sample or a file. Typed numbers live in the fields until ReadFields
 * moves them into the working camera, so it runs before the type changes, a sample is chosen, a
 * file is saved or OK is accepted. From then on the fields no longer show that something changed,
 * and `replaced` remembers it. Once OnOk has accepted, Apply carries the result over to the
 * caller's camera.
 */
#include "dialogs/camera/camera_info.h"

#include "core/check.h"
#include "core/messages.h"
#include "core/texts/frame_texts.h"
#include "core/texts/number_texts.h"
#include "core/texts/project_setup_texts.h"
#include "core/texts/shape_texts.h"
#include "dialogs/camera/camera_type_dlg.h"
#include "model/cameras/camera_file.h"
#include "model/cameras/camera_types.h"
#include "uikit/controls/number_field.h"
#include "uikit/dialogs/file_selectors.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace quintor {

namespace {

/// Where the user keeps camera files, as far as this run of the program knows: they often serve several projects.
std::filesystem::path& LastCameraFolder()
{
    static std::filesystem::path folder;
    return folder;
}

} // namespace

bool HasUsableGeometry(const Camera& camera)
{
    // This is in metres, so 1e-7 millimetres. The tests below ask for >= and not for the opposite
    // of <, so that NaN fails them as well.
    constexpr double smallest = 1e-10;
    const Point2DRandom format = camera.GetFormatSize(CameraUnit::Metres);
    return format.x().GetValue() >= smallest && format.y().GetValue() >= smallest &&
           camera.GetFocalLength(CameraUnit::Metres).GetValue() >= smallest;
}

CameraInfo::CameraInfo(std::shared_ptr<Camera> camera, std::filesystem::path projectFolder, QWidget* parent)
    : TarnDialog("cameraInfo", "Camera Information", parent), camera(std::move(camera)),
      projectFolder(std::move(projectFolder)), name(Named("name", new QLineEdit)),
      typeList(Named("type", new QComboBox)), calibrated(Named("calibrated", new QLabel))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShadedPanel({}, BuildParameters()));
    layout->addWidget(ShadedPanel({}, BuildSources()));
    layout->addWidget(OkCancelHelpRow(texts::cameraInformationHelp));

    // Line n of the list and templates[n] must belong to the same type, as workingIndex is used
    // for both.
    for (const CameraType type : offeredCameraTypes) {
        templates.push_back(MakeBuiltInCamera(type));
        typeList->addItem(ToQString(GetCameraTypeName(type)));
    }
    // Qt emits activated only for a choice by the user, so the setCurrentIndex in
    // ShowWorkingCamera does not lead back into OnTypeSelected.
    Connect(typeList, &QComboBox::activated, this, &CameraInfo::OnTypeSelected);
    // The plain name `camera` is the parameter here, which has already been moved from, so the
    // member needs `this->`.
    if (this->camera)
        ShowCamera(*this->camera);
    else
        ShowWorkingCamera();
}

QLayout* CameraInfo::BuildParameters()
{
    auto* grid = new QGridLayout;
    // The helpers share this counter: a label leaves it alone, and the last widget of a line
    // advances it.
    int row = 0;
    const auto addLabel = [&](const QString& text, int column) {
        grid->addWidget(new QLabel(text), row, column, Qt::AlignRight | Qt::AlignVCenter);
    };
    const auto addWide = [&](const QString& label, QWidget* widget) {
        addLabel(label, 0);
        grid->addWidget(widget, row++, 1, 1, 4);
    };
    const auto addPair = [&](const QString& firstLabel, CameraField first, const QString& secondLabel,
                             CameraField second, const QString& unit) {
        addLabel(firstLabel, 0);
        grid->addWidget(fields[first], row, 1);
        addLabel(secondLabel, 2);
        grid->addWidget(fields[second], row, 3);
        grid->addWidget(new QLabel(unit), row++, 4);
    };

    addWide("Camera Name:", name);
    addWide("Camera Type:", typeList);
    addLabel("Focal Length:", 0);
    grid->addWidget(fields[CameraField::FocalLength], row, 1);
    grid->addWidget(new QLabel("mm"), row++, 2);
    addPair("Format Size  W:", CameraField::FormatWidth, "H:", CameraField::FormatHeight, "mm");
    addPair("Principal Point  X:", CameraField::PrincipalX, "Y:", CameraField::PrincipalY, "mm");
    addPair("Lens Distortion  K1:", CameraField::K1, "K2:", CameraField::K2, {});
    addPair("P1:", CameraField::P1, "P2:", CameraField::P2, {});
    addWide("Calibrated:", calibrated);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return grid;
}

QLayout* CameraInfo::BuildSources()
{
    auto* row = new QHBoxLayout;
    row->addWidget(Button("sample", "Use Sample Camera...", [this] { OnUseSampleCamera(); }));
    row->addWidget(Button("load", "Load Camera from disk...", [this] { LoadCameraFile(); }));
    row->addWidget(Button("save", "Save Camera to disk...", [this] { SaveCameraFile(); }));
    return row;
}

std::shared_ptr<Camera> CameraInfo::Apply()
{
    // A missing camera or changed numbers call for a full copy, and a different name alone for a
    // renaming. If neither applies, the camera is returned untouched.
    if (!camera || IsChanged()) {
        if (!camera)
            camera = std::make_shared<Camera>();
        camera->CopyCamera(Working());
    } else if (camera->GetName() != Working().GetName()) {
        // This comes first, while the camera still has the name that an undo has to bring back.
        camera->RecordCameraChange();
        camera->SetName(Working().GetName());
    }
    return camera;
}

bool CameraInfo::OnOk()
{
    if (!CheckName() || !ReadFields())
        return false;
    // ReadFields has run by now, so the working camera holds the typed numbers. An existing camera
    // whose numbers did not change is not tested, so it can be renamed whatever its geometry.
    if ((!camera || IsChanged()) && !HasUsableGeometry(Working())) {
        MessageBoxFromId(texts::incorrectCamera);
        return false;
    }
    return true;
}

void CameraInfo::ShowCamera(const Camera& source)
{
    // The type is switched first because Working() depends on it; otherwise the copy would land in
    // the template of another type.
    SelectTemplate(source.GetCameraType());
    Working().CopyCamera(source);
    name->setText(ToQString(source.GetName()));
    ShowWorkingCamera();
}

void CameraInfo::SelectTemplate(CameraType type)
{
    QUINTOR_CHECK(IsOfferedCameraType(type));
    workingIndex = static_cast<int>(std::ranges::find(offeredCameraTypes, type) - offeredCameraTypes.begin());
}

void CameraInfo::ShowWorkingCamera()
{
    // The name box is left alone, because the name belongs to the dialog and not to one of the
    // types.
    typeList->setCurrentIndex(workingIndex);
    fields.ShowCameraFields(Working());
    calibrated->setText(ToQString(Working().IsCalibrated() ? texts::yes : texts::no));
}

bool CameraInfo::IsChanged() const
{
    return replaced || fields.IsEdited();
}

bool CameraInfo::CheckName()
{
    if (!name->text().trimmed().isEmpty())
        return true;
    MessageBoxFromId(texts::cameraNeedsName);
    name->setFocus();
    return false;
}

bool CameraInfo::ReadFields()
{
    // Nothing is written until all the fields pass, so a refusal leaves the working camera as it
    // was.
    if (NumberField* invalid = fields.FindInvalidField()) {
        MessageBoxFromId(texts::invalidNumber);
        invalid->SelectForCorrection();
        return false;
    }
    Working().SetName(ToStdString(name->text()));
    fields.ReadCameraFields(Working());
    // The working camera now holds the edit, even if the user goes on to type the old text again.
    if (fields.IsEdited()) {
        replaced = true;
        fields.ShowCameraFields(Working());
    }
    return true;
}

void CameraInfo::OnTypeSelected(int position)
{
    // The list already shows the new line while workingIndex still means the old one. The typed
    // numbers therefore go to the old type, and a refusal sets the list back to it.
    if (!ReadFields()) {
        typeList->setCurrentIndex(workingIndex);
        return;
    }
    // Choosing the current line again is no change, but an earlier change stays on record.
    replaced = replaced || position != workingIndex;
    workingIndex = position;
    ShowWorkingCamera();
}

void CameraInfo::OnUseSampleCamera()
{
    if (!ReadFields())
        return;
    const std::vector<std::string> entries = LoadSampleCameraList();
    const std::optional<std::size_t> position = CameraTypeDlg::Run(entries, this);
    if (!position)
        return;
    // The list offers malformed entries too, so this can fail. Neither the type nor the shown
    // numbers have been replaced at this point.
    const std::optional<SampleCamera> sample = ParseSampleCamera(entries[*position]);
    if (!sample) {
        MessageBoxFromId(texts::incorrectCamera);
        return;
    }
    SelectTemplate(sample->type);
    Working().SetCalibrated(false);
    // The template's numbers go in first and the sample's texts over them; the other way round the
    // sample would be lost. Its texts reach the working camera with the next ReadFields.
    ShowWorkingCamera();
    fields.ShowSample(*sample);
    replaced = true;
}

void CameraInfo::LoadCameraFile()
{
    const auto describe = [](const std::filesystem::path& file) { return ReadCameraName(file).value_or(""); };
    const auto path = FileSelectDesc::Run(describe, CameraFolder(), FormatText(texts::cameraFileFilter),
                                          FormatText(texts::chooseCamera), this);
    if (!path)
        return;
    LastCameraFolder() = path->parent_path();
    try {
        // Reading is finished before ShowCamera starts, so a file that throws leaves the shown
        // camera and `replaced` as they were.
        ShowCamera(*ReadCameraFile(*path));
        replaced = true;
    } catch (const FileException&) {
        MessageBoxFromId(texts::invalidFileFormat, path->string(), FormatText(texts::cameraExtension));
    }
}

void CameraInfo::SaveCameraFile()
{
    // The file is written from the working camera and not from the fields, so they have to be read
    // first.
    if (!CheckName() || !ReadFields())
        return;
    const auto path =
        ExtFileSelector::Run(ExtFileSelector::Mode::Save, CameraFolder() / FormatText(texts::cameraFilePattern),
                             FormatText(texts::saveCamera), this, FormatText(texts::cameraExtension));
    if (!path)
        return;
    LastCameraFolder() = path->parent_path();
    try {
        WriteCameraFile(Working(), *path);
    } catch (const FileException&) {
        MessageBoxFromId(texts::noDiskSpace);
    }
}

std::filesystem::path CameraInfo::CameraFolder() const
{
    // The folder may have vanished since it was used. With an error code, is_directory returns
    // false instead of throwing.
    std::error_code ignored;
    const std::filesystem::path& last = LastCameraFolder();
    return !last.empty() && std::filesystem::is_directory(last, ignored) ? last : projectFolder;
}

} // namespace quintor
