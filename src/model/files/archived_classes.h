#pragma once

#include "core/archive/archive.h"

namespace quintor {

/// Every class that a project file may hold.
const ClassRegistry& ArchivedClasses();

} // namespace quintor
