#pragma once

#include "dialogs/audit/point_order.h"
#include "dialogs/photo_windows.h"
#include "uikit/dialogs/tarn_dialog.h"

#include <memory>

class QButtonGroup;
class QLabel;

namespace quintor {

class Project;

/// Walks through points one at a time, highlighting each in the photo windows. Modeless, and made for one audit: its
/// owner drops it on `rejected`, and keeps the project from being edited until then.
class PointAudit : public TarnDialog {
    Q_OBJECT

public:
    /// Makes every point and every oriented photograph of the project good again, so that all rays count.
    PointAudit(QWidget* parent, PhotoWindows& photoWindows, ObjectPoints points,
               const std::shared_ptr<Project>& project, Text title);

    /// Opens at the lowest id. False, with nothing shown, when no point is marked on a photograph.
    bool ShowDialog();

protected:
    bool OnCancel() override;

private:
    QLayout* LayoutPoint();
    QLayout* LayoutButtons();
    QWidget* SortPanel();
    QButtonGroup* AddChoices(QLayout& panel, const QString& title, const QStringList& labels);
    void ToggleSortPanel();

    PointOrder ChosenOrder() const;
    void OnOrderChosen();
    void Start();
    void GoTo(std::ptrdiff_t index);
    void ShowAuditPoint();

    PhotoWindows& photoWindows;
    std::weak_ptr<Project> project;
    ObjectPoints source;
    ObjectPoints sorted;
    PointOrder sortedBy;
    std::ptrdiff_t current = 0;

    QLabel* id;
    QLabel* photoCount;
    QLabel* photoNumbers;
    QLabel* tightness;
    QLabel* angle;
    QLabel* position;
    QPushButton* next = nullptr;
    QPushButton* previous = nullptr;
    QPushButton* sortToggle = nullptr;
    QWidget* sortPanel = nullptr;
    QButtonGroup* keys = nullptr;
    QButtonGroup* directions = nullptr;
};

} // namespace quintor
