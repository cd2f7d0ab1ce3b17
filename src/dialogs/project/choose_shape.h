#pragma once

#include "uikit/dialogs/tarn_dialog.h"

#include <memory>
#include <string>

namespace quintor {

class ThumbGroup;
class WorldObject;

/// "Sample Shape": the choice of the object's shape among the files that the settings list, and of its front face.
class ChooseShape : public TarnDialog {
    Q_OBJECT

public:
    /// `current`, which may be null, is selected at first. It is never changed.
    ChooseShape(std::shared_ptr<WorldObject> current, QWidget* parent);

    /// After OK: a new object in the unit cube, or the current one when the user picked nothing.
    const std::shared_ptr<WorldObject>& GetWorldObject() const { return worldObject; }

protected:
    bool OnOk() override;

private:
    void BuildShapeList();
    void SelectCurrent();
    void ShowFrontFaces();
    void OnShapePicked();

    std::shared_ptr<WorldObject> worldObject;
    bool changed = false;
    ThumbGroup* shapeStrip;
    ThumbGroup* faceStrip;
};

} // namespace quintor
