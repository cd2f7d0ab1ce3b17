#pragma once

#include "photo/dialogs/photo_selector.h"

class QLabel;

namespace quintor {

/// "Project Photographs": shows how far each photograph has come, and leads to its photo window and to its manual
/// orientation, both of which its owner opens. Deassigning is done here, undoably.
class PhotoControl : public PhotoSelector {
    Q_OBJECT

public:
    PhotoControl(const std::shared_ptr<Project>& project, QWidget* parent);

signals:
    void openPhotoRequested(const std::shared_ptr<quintor::Photograph>& photograph);
    /// For a selection of several, which are to be tiled. Those without a camera are left out.
    void openPhotosRequested(const std::vector<std::shared_ptr<quintor::Photograph>>& photographs);
    /// The dialog has hidden itself by then.
    void positionRequested(const std::shared_ptr<quintor::Photograph>& photograph);

protected:
    void OpenSelected() override;
    void RefreshCurrent() override;

private:
    QLayout* BuildStatus();
    void ShowPhotoStatus(const Photograph* photograph);
    void Position();
    void Deassign();

    /// Fewer marks are too few.
    int pointsThreshold;
    bool openBusy = false;
    QLabel* photoNumberText;
    QLabel* markingsText;
    QLabel* stationText;
    QPushButton* openButton;
    QPushButton* positionButton;
    QPushButton* deassignButton;
};

} // namespace quintor
