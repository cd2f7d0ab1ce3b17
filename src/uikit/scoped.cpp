#include "uikit/scoped.h"

#include "uikit/guard.h"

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

SuspendedUpdates::SuspendedUpdates(const std::function<void()>& suspend, std::function<void()> resume)
    : resume(std::move(resume))
{
    if (suspend)
        suspend();
}

SuspendedUpdates::~SuspendedUpdates()
{
    CallGuarded(resume);
}

OrdinaryCursor::OrdinaryCursor()
{
    if (QGuiApplication::overrideCursor())
        arrow.emplace(Qt::ArrowCursor);
}

} // namespace quintor
