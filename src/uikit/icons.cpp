/*
 * Turns SVG drawings from the Qt resources into icons and mouse cursors. QIcon gets just the path
 * of its drawing, while a cursor is rendered here, at the screen's scale, with its hot spot read
 * from the same drawing.
 */
#include "uikit/icons.h"

#include "core/check.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>

namespace quintor {
namespace {

constexpr int cursorSide = 32;

/// In the order of `Cursor`.
constexpr std::array cursorFiles{"",          "plus",    "minus", "zoom_area", "pan",     "none", "point",  "line",
                                 "point_ref", "measure", "sel",   "fiducial",  "control", "move", "station"};
// Catches a cursor added without a drawing as long as CStn stays last; two names in the wrong
// order go unnoticed.
static_assert(cursorFiles.size() == static_cast<std::size_t>(Cursor::CStn) + 1);

} // namespace

QIcon LoadIcon(const QString& name)
{
    return QIcon(":/icons/" + name + ".svg");
}

QCursor LoadCursor(Cursor cursor)
{
    if (cursor == Cursor::Arrow)
        return {Qt::ArrowCursor};

    QSvgRenderer drawing(QString(":/cursors/%1.svg").arg(cursorFiles.at(static_cast<std::size_t>(cursor))));
    QUINTOR_CHECK(drawing.elementExists("hotspot"));

    const qreal scale = qGuiApp->devicePixelRatio();
    // At scale 2 this is 64 by 64 pixels, shown as 32 by 32 logical ones once the ratio is set
    // below.
    QPixmap pixmap(QSize(cursorSide, cursorSide) * scale);
    pixmap.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is changed and copied.
        QPainter painter(&pixmap);
        drawing.render(&painter);
    }
    pixmap.setDevicePixelRatio(scale);

    // X11 takes the hot spot in the pixmap's own pixels, the other window systems in logical ones.
    const qreal hotSpotScale = QGuiApplication::platformName() == "xcb" ? scale : 1.0;
    // A drawing unit is one logical pixel. A centre at 15.5 gives 31 on X11 at scale 2, and 15
    // elsewhere.
    const QPointF hotSpot = drawing.boundsOnElement("hotspot").center() * hotSpotScale;
    return QCursor(pixmap, static_cast<int>(hotSpot.x()), static_cast<int>(hotSpot.y()));
}

} // namespace quintor
