/*
 * Frames the product banner in a window without a title bar. One timer, started last, accepts the
 * dialog unless a click stops it first.
 */
#include "app/about/splash.h"

#include "app/about/about_dialogs.h"

#include <QBoxLayout>
#include <QFrame>

namespace quintor {

Splash::Splash(QWidget* parent) : TarnDialog("splash", "Welcome", parent), timer(this)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window takes commands meanwhile.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* border = new QFrame;
    border->setFrameShape(QFrame::StyledPanel);
    border->setLayout(ProductBanner(*this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(border);
    CenterOnScreen();

    connect(&timer, &QTimer::timeout, this, &QDialog::accept);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(duration);
}

void Splash::mousePressEvent(QMouseEvent* /*event*/)
{
    if (isModal()) {
        accept();
        return;
    }
    // Otherwise the timeout would still close the dialog that the user has just held.
    timer.stop();
    // A window becomes modal only as it is shown.
    hide();
    setModal(true);
    show();
    // Needed because the window is set to show without activating.
    activateWindow();
}

} // namespace quintor
