#pragma once

#include <QImage>

#include <new>

namespace quintor {

/// Qt answers exhausted memory with a null picture; this makes it the exception that everything else throws.
inline QImage Allocated(QImage picture)
{
    if (picture.isNull())
        throw std::bad_alloc();
    return picture;
}

} // namespace quintor
