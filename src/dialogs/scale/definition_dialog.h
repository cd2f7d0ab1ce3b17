#pragma once

#include "dialogs/photo_windows.h"
#include "model/transforms/basic_affine.h"
#include "uikit/dialogs/tarn_dialog.h"

#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;

namespace quintor {

class NumberField;
class Project;

/// What the two faces of "3D Scale and Rotation" share: the choice of the type, taking points from the selection, and
/// showing them in the photo windows. Each edits a definition of its own, which the project sees only at OK.
/// Modeless; OK and Cancel only hide it.
class DefinitionDialog : public TarnDialog {
    Q_OBJECT

public:
    /// Loads the project's definition; edits that were not confirmed are lost.
    void SetProject(const std::shared_ptr<Project>& newProject);

    /// Whether this face is the one for the type. Both serve for None.
    virtual bool Handles(TransformType type) const = 0;
    virtual void SetTransformType(TransformType type);
    TransformType GetTransformType() const;

    void ShowDialog();
    /// Also takes the highlights away. Keeps the edits.
    void HideDialog();

signals:
    /// The user chose a type that the other face handles.
    void SwitchRequested(quintor::TransformType type);

protected:
    DefinitionDialog(const QString& name, QWidget* parent, PhotoWindows& photoWindows);

    virtual void LoadScaleRotation(const Project& open) = 0;
    /// Checks the definition and hands it over. False, once the user has been told why, to keep the dialog open.
    virtual bool StoreScaleRotation(Project& open) = 0;
    /// The points whose Show boxes are checked. May hold nulls.
    virtual ObjectPoints ShownPoints() const = 0;

    QWidget* TypePanel();
    QCheckBox* ShowBox(const QString& name);
    /// A Show box is usable, and checked at first, exactly when it has something to show.
    static void Offer(QCheckBox& showBox, bool defined);
    static void ShowLength(NumberField& field, double metres, const Project& open);
    void RefreshPointHighlights();

    /// The selected points, if there are that many; otherwise the user is told how many `what` needs.
    std::optional<ObjectPoints> RequireSelectedPoints(int count, Text what) const;

    /// Whether the point has been deleted, or merged into another, since it was chosen. False for null.
    static bool IsDeleted(const Project& open, const std::shared_ptr<ObjectPoint>& point);

private:
    bool OnOk() final;
    bool OnCancel() final;
    void OnTypeChosen();

    PhotoWindows& photoWindows;
    std::weak_ptr<Project> project;
    QButtonGroup* types;
};

} // namespace quintor
