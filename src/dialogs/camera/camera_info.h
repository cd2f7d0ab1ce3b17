#pragma once

#include "dialogs/camera/camera_fields.h"
#include "uikit/dialogs/tarn_dialog.h"

#include <filesystem>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace quintor {

/// Whether the format and the focal length are large enough to compute with.
bool HasUsableGeometry(const Camera& camera);

/// "Camera Information": edits the interior orientation of a camera, and loads and saves camera files.
/// It works on copies; the caller's camera changes only in `Apply`.
class CameraInfo : public TarnDialog {
    Q_OBJECT

public:
    /// `camera` is null for a project that has none yet. The camera file selectors start in the folder of the camera
    /// file used last, or else in `projectFolder`.
    CameraInfo(std::shared_ptr<Camera> camera, std::filesystem::path projectFolder, QWidget* parent);

    /// For after OK: gives the camera its new values and name, undoably, and returns it. Makes one if there was none.
    /// A change of the name alone leaves the rays and positions that were derived from the camera in place.
    std::shared_ptr<Camera> Apply();

protected:
    bool OnOk() override;

private:
    QLayout* BuildParameters();
    QLayout* BuildSources();

    void ShowCamera(const Camera& source);
    void SelectTemplate(CameraType type);
    void ShowWorkingCamera();
    bool IsChanged() const;
    /// These two tell the user what is wrong.
    bool CheckName();
    bool ReadFields();

    void OnTypeSelected(int position);
    void OnUseSampleCamera();
    void LoadCameraFile();
    void SaveCameraFile();
    std::filesystem::path CameraFolder() const;

    std::shared_ptr<Camera> camera;
    std::filesystem::path projectFolder;
    /// One camera for each line of the type list, so that each type keeps what was typed for it.
    std::vector<std::shared_ptr<Camera>> templates;
    int workingIndex = 0;
    /// Another type, a sample or a file was chosen.
    bool replaced = false;

    QLineEdit* name;
    QComboBox* typeList;
    CameraFields fields;
    QLabel* calibrated;

    Camera& Working() const { return *templates[workingIndex]; }
};

} // namespace quintor
