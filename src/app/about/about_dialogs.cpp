/*
 * Builds the About box, the box on the larger edition, and the banner that the splash also uses.
 * Small functions make the parts and return them without a parent; the dialog takes ownership when
 * its layout receives them. Both dialogs are filled entirely in their constructors, are centred
 * once the content is in place, and end through accept().
 */
#include "app/about/about_dialogs.h"

#include "core/texts/frame_texts.h"
#include "uikit/controls/bitmap_view.h"
#include "uikit/icons.h"
#include "uikit/qt_text.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace quintor {

namespace {

QWidget* Picture(const QString& name, QSize size, const QWidget& dialog)
{
    // The pixmap is made for the dialog's pixel ratio: at a ratio of 2, a size of 170 by 48 asks
    // for 340 by 96 pixels.
    auto* view = new BitMapView(LoadIcon(name).pixmap(size, dialog.devicePixelRatio()));
    view->setFixedSize(size);
    return view;
}

QDialogButtonBox* DismissRow(QDialog& dialog, QDialogButtonBox::StandardButton which, const QString& name)
{
    auto* row = new QDialogButtonBox;
    // Connected to the button itself, because Close has the reject role and the box would emit
    // rejected() for it. Ok and Close thus end the dialog alike.
    QObject::connect(Named(name, row->addButton(which)), &QPushButton::clicked, &dialog, &QDialog::accept);
    return row;
}

QVBoxLayout* Paragraph(const QString& text)
{
    constexpr int width = 400;
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    // The fixed width sets where lines wrap, so the label's height follows from its text.
    label->setFixedWidth(width);
    auto* layout = new QVBoxLayout;
    layout->addWidget(label);
    return layout;
}

} // namespace

QVBoxLayout* ProductBanner(const QWidget& dialog)
{
    auto* footer = new QHBoxLayout;
    footer->addWidget(Named("version", new QLabel("Version " + ToQString(texts::applicationVersion))));
    footer->addStretch();
    footer->addWidget(Picture("picture_company", {170, 48}, dialog));

    auto* banner = new QVBoxLayout;
    banner->addWidget(Picture("picture_quintor", {440, 170}, dialog));
    banner->addLayout(footer);
    return banner;
}

AboutDlg::AboutDlg(QWidget* parent)
    : TarnDialog("about", ToQString(FormatText(texts::aboutTitle, texts::applicationTitle.pattern)), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ProductBanner(*this));
    layout->addWidget(
        ShadedPanel({}, Paragraph("Close-range photogrammetry: mark two or more photographs of an object, "
                                  "and get a 3D model to measure, view and export.")));
    layout->addWidget(DismissRow(*this, QDialogButtonBox::Ok, "ok"));
    CenterOnParent();
}

QuintorAltusDlg::QuintorAltusDlg(QWidget* parent) : TarnDialog("aboutAltus", "About Quintor Altus", parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Quintor Altus is the larger edition of Quintor. It adds:"));
    layout->addWidget(ShadedPanel("More cameras", Paragraph("Cameras with a Tarn Insert or with other fiducials.")));
    layout->addWidget(ShadedPanel("More shapes", Paragraph("Measurement Shapes from DXF files.")));
    layout->addWidget(new QLabel("Quintor Kavo cannot load the files that use them."));
    layout->addWidget(DismissRow(*this, QDialogButtonBox::Close, "close"));
    CenterOnParent();
}

} // namespace quintor
