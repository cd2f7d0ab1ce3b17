#pragma once

#include "core/notification.h"
#include "uikit/dialogs/tarn_dialog.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;

namespace quintor {

class Fiducial;
class PhotoPointManager;
class Photograph;

/// The modeless "Fiducial Marking" dialog. It lists the fiducials of the active photograph's camera and tells the point
/// manager which of them the next click marks. Closing it ends fiducial marking and emits `rejected`.
class FiducialMarkingDlg : public TarnDialog {
    Q_OBJECT

public:
    /// Attaches itself to the point manager, which must outlive it.
    FiducialMarkingDlg(PhotoPointManager& pointManager, QWidget* parent);
    ~FiducialMarkingDlg() override;

    /// Follows another photograph, or none, and offers its first unmarked fiducial.
    void SetPhotograph(const std::shared_ptr<Photograph>& newPhotograph);
    /// With Auto-advance on, passes over the offered fiducial. After the last comes the first.
    void AdvanceFiducial();

protected:
    bool OnCancel() override;

private:
    void Detach();
    void FillList();
    void ModelChanged(Observable& sender, const RegisteredChange* notice);
    bool IsUnmarked(int line) const;
    void SelectFirstUnmarked(int firstLine);
    void OfferSelected();
    void Offer(const std::shared_ptr<Fiducial>& fiducial);

    /// Null once the dialog is closed.
    PhotoPointManager* pointManager;
    std::weak_ptr<Photograph> photograph;
    std::vector<std::shared_ptr<Fiducial>> currentFiducials;
    RegisteredObject observer;
    QLabel* prompt;
    QComboBox* fiducialList;
    QCheckBox* autoAdvance;
};

} // namespace quintor
