#pragma once

// One-level undo. Each user action first clears the agent; each model edit hands it a record, changes the object and
// notifies. Undoing goes through the same recording operations, so the list then holds the inverse, the dependents hear
// of it as they heard of the edit, and a second Undo redoes the action.

#include "core/notification.h"

#include <memory>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quintor {

/// What is needed to put one object, the record's client, back as it was.
class ChangeRecord {
public:
    virtual ~ChangeRecord() = default;
    ChangeRecord(const ChangeRecord&) = delete;
    ChangeRecord& operator=(const ChangeRecord&) = delete;

    /// Restores the client, recording the inverse.
    virtual void Undo() = 0;

    /// The record is thrown away without having been undone. Edits made here are not recorded.
    virtual void Discard() {}

    /// Whether `older`, the newest earlier record of the same client, makes this one needless. By default a record of
    /// the same class does: it has saved the state from before the action.
    virtual bool Covers(const ChangeRecord& older) const { return typeid(older) == typeid(*this); }

    /// Whether the record keeps what the other edits of its action only derive, such as a point's approximation from
    /// the rays of its marks. Such records are undone after all others, whose undoing derives it anew, so that what
    /// they saved from before the action is what stays. One that an Undo makes when it drops such a state that the
    /// action left alone is undone at once as well, while it stays in the list as the Redo's: its Undo must give back
    /// just what it saved, and may run more than once.
    virtual bool KeepsDerivedState() const { return false; }

    /// Identifies the client among the records of one action: a new record is compared only with the newest earlier
    /// one of the same address. That is usually the client's own. A record that must meet none of its client's other
    /// records, so that they cannot come between it and the first of its kind in the action, gives the address of a
    /// part of the client instead, which no other record gives.
    const void* GetClientAddress() const { return clientAddress; }

protected:
    explicit ChangeRecord(const void* client) : clientAddress(client) {}

private:
    const void* clientAddress;
};

/// The usual base of a record: it keeps its client alive.
template <class Client>
class ChangeOf : public ChangeRecord {
protected:
    explicit ChangeOf(std::shared_ptr<Client> client) : ChangeRecord(client.get()), client(std::move(client)) {}

    const std::shared_ptr<Client> client;
};

/// The undo list of the open project, with its modified flag. Dependents hear when the list gets its first record, is
/// undone or is cleared. Its owner clears it before the project goes; its own end just drops the records.
class ChangeAgent : public Observable {
public:
    ChangeAgent() = default;
    ChangeAgent(const ChangeAgent&) = delete;
    ChangeAgent& operator=(const ChangeAgent&) = delete;

    /// Marks the project modified and keeps the record, unless an earlier one covers it.
    void AddChange(std::unique_ptr<ChangeRecord> record);

    /// Undoes the records, newest first, but those that keep a derived state after all others. A derived state that the
    /// undoing dropped, and that no record of the action kept, is then given back as it was before the Undo. When one
    /// throws, the rest are discarded and the exception passes on.
    void UndoChanges();

    /// Discards the records, oldest first, and only then destroys them. Leaves the modified flag alone.
    void ClearChanges();

    /// Takes back the action begun by the last ClearChanges, as Undo would, and leaves nothing to undo or redo.
    /// `wasModified` is whether the project had unsaved changes when the action began; without, it has none again.
    void TakeBackChanges(bool wasModified);

    bool HasNoChanges() const { return changes.empty(); }

    bool IsModified() const { return modified; }
    /// For edits that record nothing.
    void SetModified() { modified = modified || !discarding; }
    void ClearModified() { modified = false; }

private:
    using Records = std::vector<std::unique_ptr<ChangeRecord>>;

    Records TakeChanges();
    void Discard(std::span<const std::unique_ptr<ChangeRecord>> records);
    void GiveBackDerivedStates(std::span<const std::unique_ptr<ChangeRecord>> undone);

    Records changes;
    std::unordered_map<const void*, const ChangeRecord*> newestOfClient;
    bool modified = false;
    bool discarding = false;
    bool givingBack = false;
};

/// Hands the agent a new record; an object without an agent records nothing.
template <class Record, class... Arguments>
void RecordChange(ChangeAgent* agent, Arguments&&... arguments)
{
    if (agent)
        agent->AddChange(std::make_unique<Record>(std::forward<Arguments>(arguments)...));
}

/// Whether a later record of the same kind and client in one action is needless, since the first saved the value from
/// before the action, or is kept, since each edit of the action must be reversed in its turn.
enum class Repeats { Covered, Kept };

/// The record of an edit that Undo reverses by giving back one value of its client: `save` reads the value when the
/// edit begins, and `restore` gives it back. Each place that records one, with lambdas of its own, makes a kind of
/// record of its own: the kind that Covers compares is the type of the lambdas. So that one kind saves one value, they
/// capture nothing; places that share them save the same value and rightly cover each other.
template <class Client, class Save, class Restore, Repeats repeats>
class ValueChange final : public ChangeOf<Client> {
    static_assert(std::is_empty_v<Save> && std::is_empty_v<Restore>,
                  "a lambda that captures what it saves would let one value's record cover another's");

public:
    ValueChange(std::shared_ptr<Client> client, const Save& save, Restore restore)
        : ChangeOf<Client>(std::move(client)), saved(save(*this->client)), restore(std::move(restore))
    {}

    void Undo() override { restore(*this->client, saved); }
    bool Covers(const ChangeRecord& older) const override
    {
        return repeats == Repeats::Covered && ChangeOf<Client>::Covers(older);
    }

private:
    std::remove_cvref_t<std::invoke_result_t<const Save&, const Client&>> saved;
    [[no_unique_address]] Restore restore;
};

/// Records an edit that Undo reverses by giving back one value of the client, as `ValueChange` says.
template <Repeats repeats = Repeats::Covered, class Client, class Save, class Restore>
void RecordValueChange(ChangeAgent* agent, std::shared_ptr<Client> client, const Save& save, Restore restore)
{
    RecordChange<ValueChange<Client, Save, Restore, repeats>>(agent, std::move(client), save, std::move(restore));
}

} // namespace quintor
