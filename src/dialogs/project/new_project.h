#pragma once

#include "numerics/points.h"
#include "numerics/units.h"
#include "uikit/dialogs/tarn_dialog.h"

#include <array>
#include <filesystem>
#include <memory>

class QBoxLayout;
class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace quintor {

class NumberField;
class Project;
class WorldObject;

/// How the user left the dialog. The two short cuts accept it and ask the caller to go on.
enum class NewProjectResult { Ok = 0, Planning = 1, PhotoImport = 2, Cancel = 3 };

/// "Project Information": the description, the unit, the object's shape and size, and the camera of a project.
/// They reach the project on acceptance, but for the camera, which does so at once and stays after Cancel.
class NewProject : public TarnDialog {
    Q_OBJECT

public:
    /// Throws a `MessageException`, without opening, when the project needs the default shape and it cannot be read.
    /// `folder` is where the camera file selectors start when no camera file was used yet.
    static NewProjectResult Run(Project& project, const std::filesystem::path& folder, QWidget* parent);

protected:
    bool OnOk() override;

private:
    NewProject(Project& project, std::filesystem::path folder, QWidget* parent);

    QLayout* BuildDescription();
    QLayout* BuildObject();
    QLayout* BuildCamera();
    QLayout* BuildShortCuts();
    void TakeWorldObject();
    void FillUnitsList();

    void ShowDimensions();
    void ShowCameraName();
    void UpdateShapeThumbnail();
    /// These three tell the user what is wrong.
    bool ReadDimension(int axis);
    bool ValidateDimensions();
    bool ValidateCamera() const;
    void Apply();

    void OnUnitsSelected(int position);
    void OnChooseShape();
    void OnChooseCamera();
    void AcceptWith(NewProjectResult shortCut);

    Project& project;
    std::filesystem::path folder;
    NewProjectResult outcome = NewProjectResult::Ok;
    Units units;
    /// Width (x), depth (y) and height (z), in metres.
    Point3DDouble dimensions{1.0, 1.0, 1.0};
    /// What accepting places in the layout: its own object or a new one. Null when the settings offer no shapes.
    std::shared_ptr<WorldObject> worldObject;
    bool cameraEdited = false;

    QPlainTextEdit* description;
    QComboBox* unitList;
    /// In the order of `dimensions`.
    std::array<NumberField*, 3> dimensionFields;
    QLabel* cameraName;
    QBoxLayout* thumbnailPlace;
    std::unique_ptr<QWidget> thumbnail;
};

} // namespace quintor
