#include "core/undo/change_agent.h"

#include "core/check.h"
#include "core/scoped_value.h"

#include <algorithm>

namespace quintor {

void ChangeAgent::AddChange(std::unique_ptr<ChangeRecord> record)
{
    QUINTOR_CHECK(record && record->GetClientAddress());
    SetModified();

    const auto older = newestOfClient.find(record->GetClientAddress());
    if (discarding || (older != newestOfClient.end() && record->Covers(*older->second))) {
        const ScopedValue guard(discarding, true);
        record->Discard();
        return;
    }

    const ChangeRecord& kept = *changes.emplace_back(std::move(record));
    newestOfClient[kept.GetClientAddress()] = &kept;
    if (changes.size() == 1)
        NotifyDependents();
}

void ChangeAgent::UndoChanges()
{
    if (changes.empty())
        return;

    Records records = TakeChanges();
    // Undone from the end: what keeps a derived state goes last.
    std::ranges::stable_partition(records, [](const auto& record) { return record->KeepsDerivedState(); });
    std::size_t left = records.size();
    try {
        while (left > 0)
            records[--left]->Undo();
    } catch (...) {
        Discard(std::span(records).first(left));
        NotifyDependents();
        throw;
    }
    NotifyDependents();
}

void ChangeAgent::ClearChanges()
{
    if (changes.empty())
        return;
    Discard(TakeChanges());
    NotifyDependents();
}

ChangeAgent::Records ChangeAgent::TakeChanges()
{
    newestOfClient.clear();
    return std::exchange(changes, {});
}

void ChangeAgent::Discard(std::span<const std::unique_ptr<ChangeRecord>> records)
{
    const ScopedValue guard(discarding, true);
    for (const auto& record : records)
        record->Discard();
}

} // namespace quintor
