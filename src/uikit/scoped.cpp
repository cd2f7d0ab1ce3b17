/*
 * Ties Qt's stack of override cursors to the lifetime of objects; an arrow is pushed only where an
 * override is already showing.
 */
#include "uikit/scoped.h"

#include <QCursor>
#include <QGuiApplication>

namespace quintor {

OverrideCursor::OverrideCursor(Qt::CursorShape shape)
{
    QGuiApplication::setOverrideCursor(shape);
}

OverrideCursor::~OverrideCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

OrdinaryCursor::OrdinaryCursor()
{
    if (QGuiApplication::overrideCursor())
        arrow.emplace(Qt::ArrowCursor);
}

} // namespace quintor
