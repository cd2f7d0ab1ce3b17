#pragma once

#include "core/progress.h"

namespace quintor {

/// Runs `work` on every item as one progress stage with a step for each.
template <class Items, class Work>
void ForEachStep(Text title, Items& items, Work work)
{
    Progress progress(title, 1, static_cast<int>(items.size()));
    int step = 0;
    for (auto& item : items) {
        work(item);
        progress.Step(++step);
    }
}

} // namespace quintor
