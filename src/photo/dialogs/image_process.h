#pragma once

#include "imaging/enhancement.h"
#include "uikit/dialogs/tarn_dialog.h"

#include <optional>

class QSlider;

namespace quintor {

class PhotoView;

/// "Image Enhancement": changes the contrast and brightness of the picture in one photo window, which shows the
/// preview. The sliders are relative to the picture as it was when the dialog opened. The file is never changed.
class ImageProcess : public TarnDialog {
    Q_OBJECT

public:
    ImageProcess(PhotoView& photoView, QWidget* parent);

protected:
    bool OnOk() override;
    bool OnCancel() override;

private:
    QSlider* MakeSlider(const QString& name);
    QLayout* BuildSliders();

    void Enhance();
    void Reload();
    void Preview(const Enhancement& enhancement, const char* stageTitle);

    PhotoView& photoView;
    const Enhancement starting;
    /// What the window has been told to show in place of `starting`.
    std::optional<Enhancement> previewed;
    /// A slider has moved since the last preview.
    bool changed = false;
    QSlider* contrast;
    QSlider* brightness;
};

} // namespace quintor
