/*
 * Turns two sliders into an Enhancement, which the photo window first previews and then, at OK,
 * keeps. Every preview passes through Preview, which records it in `previewed`; OK and Cancel look
 * there to see whether the window has anything to keep or to take back. `changed` tells whether
 * the sliders have moved since, so that an unchanged setting is not computed twice.
 */
#include "photo/dialogs/image_process.h"

#include "core/progress.h"
#include "core/texts/project_setup_texts.h"
#include "photo/view/photo_view.h"
#include "uikit/guard.h"
#include "uikit/scoped.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace quintor {

ImageProcess::ImageProcess(PhotoView& photoView, QWidget* parent)
    : TarnDialog("imageProcess", "Image Enhancement", parent), photoView(photoView),
      starting(photoView.GetEnhancement()), contrast(MakeSlider("contrast")), brightness(MakeSlider("brightness"))
{
    QDialogButtonBox* buttons = OkCancelHelpRow(texts::enhancementHelp);
    buttons->addButton(Button("reload", "Reload", [this] { Reload(); }), QDialogButtonBox::ResetRole);
    buttons->addButton(Button("preview", "Preview", [this] { Enhance(); }), QDialogButtonBox::ResetRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShadedPanel({}, BuildSliders()));
    layout->addWidget(buttons);
}

QSlider* ImageProcess::MakeSlider(const QString& name)
{
    auto* slider = Named(name, new QSlider(Qt::Horizontal, this));
    slider->setRange(-Enhancement::maxAmount, Enhancement::maxAmount);
    slider->setPageStep(20);
    slider->setTickInterval(Enhancement::maxAmount);
    slider->setTickPosition(QSlider::TicksBelow);
    Connect(slider, &QSlider::valueChanged, this, [this] { changed = true; });
    return slider;
}

QLayout* ImageProcess::BuildSliders()
{
    auto* scale = new QHBoxLayout;
    scale->addWidget(new QLabel("lower"), 1, Qt::AlignLeft);
    scale->addWidget(new QLabel("current"), 1, Qt::AlignHCenter);
    scale->addWidget(new QLabel("higher"), 1, Qt::AlignRight);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Contrast"), 0, 0);
    grid->addWidget(contrast, 0, 1);
    grid->addWidget(new QLabel("Brightness"), 1, 0);
    grid->addWidget(brightness, 1, 1);
    grid->addLayout(scale, 2, 1);
    return grid;
}

bool ImageProcess::OnOk()
{
    // Brings in slider movements that were never previewed. If there was no preview at all,
    // `previewed` is still empty and the window's setting is left alone.
    Enhance();
    if (previewed)
        photoView.SetEnhancement(*previewed);
    return true;
}

bool ImageProcess::OnCancel()
{
    if (previewed) {
        const Progress stage("Restore Image", 1, 1);
        photoView.SetEnhancement(starting);
    }
    return true;
}

void ImageProcess::Enhance()
{
    // Adjusts `starting` and not the last preview, so steps do not add up: contrast 10 and then 15
    // gives 15 above the start, not 25.
    if (changed)
        Preview(starting.Adjusted(contrast->value(), brightness->value()), "Enhance Image");
}

void ImageProcess::Reload()
{
    // Moving the sliders back sets `changed`, so Preview has to come afterwards to clear it.
    contrast->setValue(0);
    brightness->setValue(0);
    Preview(Enhancement(), "Reload Image");
}

void ImageProcess::Preview(const Enhancement& enhancement, const char* stageTitle)
{
    const WaitCursor waitCursor;
    const Progress stage(stageTitle, 1, 1);
    // Noted first, so that Cancel also takes back a preview that failed half way.
    previewed = enhancement;
    photoView.PreviewEnhancement(enhancement);
    // Stays true when the preview throws, so the next Enhance tries again.
    changed = false;
}

} // namespace quintor
