#include "core/undo/change_agent.h"

#include "core/check.h"
#include "core/scoped_value.h"

#include <algorithm>
#include <unordered_set>

namespace quintor {

void ChangeAgent::AddChange(std::unique_ptr<ChangeRecord> record)
{
    QUINTOR_CHECK(record && record->GetClientAddress());
    SetModified();

    const auto older = newestOfClient.find(record->GetClientAddress());
    if (discarding || givingBack || (older != newestOfClient.end() && record->Covers(*older->second))) {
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
        GiveBackDerivedStates(records);
    } catch (...) {
        Discard(std::span(records).first(left));
        NotifyDependents();
        throw;
    }
    NotifyDependents();
}

// An undone record may drop on its way a derived state that the action left alone, as the Undo of a camera's new name
// drops the approximations of the points on its photographs. Such a state was the same before the action as before
// the Undo, which recorded it when it dropped it. That record stays as the Redo's: it holds the state after the action
// too. Giving it back records nothing more.
void ChangeAgent::GiveBackDerivedStates(std::span<const std::unique_ptr<ChangeRecord>> undone)
{
    std::unordered_set<const void*> keptByAction;
    for (const auto& record : undone)
        if (record->KeepsDerivedState())
            keptByAction.insert(record->GetClientAddress());

    std::vector<ChangeRecord*> droppedOnTheWay;
    for (const auto& record : changes)
        if (record->KeepsDerivedState() && !keptByAction.contains(record->GetClientAddress()))
            droppedOnTheWay.push_back(record.get());

    const ScopedValue quiet(givingBack, true);
    for (ChangeRecord* record : droppedOnTheWay)
        record->Undo();
}

void ChangeAgent::ClearChanges()
{
    if (changes.empty())
        return;
    Discard(TakeChanges());
    NotifyDependents();
}

void ChangeAgent::TakeBackChanges(bool wasModified)
{
    UndoChanges();
    ClearChanges();
    if (!wasModified)
        ClearModified();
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
