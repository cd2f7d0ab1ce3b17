#pragma once

#include "core/notification.h"
#include "uikit/dialogs/tarn_dialog.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;

namespace quintor {

class PhotoWindows;
class Project;

/// Shows the coordinates of up to three selected points, and the distance or area between them. Modeless; closing it
/// only hides it, and emits `rejected`. It hides silently while the project's scale and rotation cannot be applied.
///
/// It follows the project and the points that it shows, whatever changes them: an edit, or Undo and Redo of one.
class Measure : public TarnDialog {
    Q_OBJECT

public:
    Measure(QWidget* parent, PhotoWindows& photoWindows);

    /// Follows this project from now on. A hidden dialog stays hidden.
    void SetProject(const std::shared_ptr<Project>& newProject);
    void ShowDialog();

    /// Takes effect from the event loop, since it may bring a message, which must not open inside a notification or
    /// a mouse handler.
    void UpdateFromSelection();

private:
    /// A label, its values and the flag that says whether they are processed or approximated.
    struct Row {
        QLabel* label = nullptr;
        std::vector<QLabel*> values;
        QLabel* flag = nullptr;

        void Clear() const;
        void Show(const std::vector<std::string>& texts, bool processed) const;
    };

    static Row AddRow(QGridLayout& grid, const QString& label, const QStringList& valueNames);
    QLayout* LayoutReadings();
    QLayout* LayoutStatus();

    /// False when the project's transform cannot be applied.
    bool ShowProjectStatus();
    void ClearDisplay();
    void Update();
    void ShowSelection(const Project& open);

    PhotoWindows& photoWindows;
    std::weak_ptr<Project> project;
    RegisteredObject projectObserver;
    RegisteredObject shownPointsObserver;
    bool updateQueued = false;

    std::array<Row, 3> pointRows;
    Row distanceRow;
    Row areaRow;
    QLabel* unitName;
    QLabel* scaleStatus;
};

} // namespace quintor
