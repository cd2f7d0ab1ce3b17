/*
 * Runs edits through a ChangeAgent and checks what undoing them, undoing again and clearing leave
 * behind. A setter records the old value with the agent before it assigns the new one. A record is
 * undone by calling the setter again, which records the value being replaced, and so a second undo
 * becomes a redo. Item tries records written as classes, including those for derived values; Frame
 * tries records made from a pair of functions.
 */
#include "core/undo/changable_collection.h"
#include "core/undo/change_agent.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;

struct Item : Observable {
    void Set(int newValue);
    /// As a point drops its approximation when a mark moves, and gets it back.
    void SetDerived(int newValue);
    /// As a camera gets a new name, which nothing derives from, though undoing it goes through Set.
    void Rename(int newValue);
    // Called when a removal becomes final. It edits the item on purpose, so that a test can tell
    // whether the agent records changes made while it is clearing.
    void Detach()
    {
        ++detached;
        Set(-1);
    }

    ChangeAgent* agent = nullptr;
    /// What derives its value from this one.
    Item* derived = nullptr;
    int value = 0;
    int detached = 0;
    // Makes the item's plain record throw, as if memory ran out in the middle of an undo.
    bool undoFails = false;
};

struct ItemChange : ChangeOf<Item> {
    // Copies the value at the moment of recording, so it must be made before the edit. The item
    // has to be owned by a shared pointer, from which the record takes its share.
    explicit ItemChange(Item& item) : ChangeOf(SharedFrom(item)), value(item.value) {}

    void Undo() override
    {
        if (client->undoFails)
            throw std::bad_alloc();
        // Goes through Set and not straight to the member: this records the way back and also
        // drops the derived value, as any edit does.
        client->Set(value);
    }

    int value;
};

struct DerivedItemChange : ItemChange {
    using ItemChange::ItemChange;

    void Undo() override { client->SetDerived(value); }
    // Tells the agent to restore this value after the plain edits, whose undoing would otherwise
    // drop it again.
    bool KeepsDerivedState() const override { return true; }
};

/// Two values of one client, each recorded by a place of its own, and a walk whose every step Undo retraces.
struct Frame : Observable {
    void SetWidth(int newWidth)
    {
        // Must come before the assignment, as the getter reads the value that is to be saved.
        RecordValueChange(
            agent, SharedFrom(*this), [](const Frame& frame) { return frame.width; },
            [](Frame& frame, int saved) { frame.SetWidth(saved); });
        width = newWidth;
    }
    void SetHeight(int newHeight)
    {
        RecordValueChange(
            agent, SharedFrom(*this), [](const Frame& frame) { return frame.height; },
            [](Frame& frame, int saved) { frame.SetHeight(saved); });
        height = newHeight;
    }
    void Walk(int newPlace)
    {
        // Repeats are kept here, so each step gets a record; by default the first value saved in
        // an action stands for all later ones.
        RecordValueChange<Repeats::Kept>(
            agent, SharedFrom(*this), [](const Frame& frame) { return frame.place; },
            [](Frame& frame, int saved) {
                frame.retraced.push_back(saved);
                frame.Walk(saved);
            });
        place = newPlace;
    }

    ChangeAgent* agent = nullptr;
    int width = 0;
    int height = 0;
    int place = 0;
    std::vector<int> retraced;
};

void Item::Set(int newValue)
{
    RecordChange<ItemChange>(agent, *this);
    value = newValue;
    // Comes after the item's own change, so the record of the derived value follows that of its
    // cause.
    if (derived)
        derived->SetDerived(-1);
}

void Item::Rename(int newValue)
{
    RecordChange<ItemChange>(agent, *this);
    value = newValue;
}

void Item::SetDerived(int newValue)
{
    RecordChange<DerivedItemChange>(agent, *this);
    value = newValue;
}

struct Undo : testing::Test {
    Undo()
    {
        items.Append(a);
        items.Append(b);
        // Set after both items were appended, so that filling the collection is not itself
        // something to undo.
        items.SetChangeAgent(&agent);
        a->agent = b->agent = &agent;
        observer.RegisterWith(agent);
    }

    ChangeAgent agent;
    ChangableCollection<Item> items;
    std::shared_ptr<Item> a = std::make_shared<Item>();
    std::shared_ptr<Item> b = std::make_shared<Item>();
    int notices = 0;
    RegisteredObject observer{[this] { ++notices; }};
};

TEST_F(Undo, RestoresTheStateBeforeTheActionAndThenRedoes)
{
    EXPECT_FALSE(agent.IsModified());
    a->Set(1);
    b->Set(2);
    a->Set(3);
    items.RemoveObject(a.get());
    // Four edits, but a single notice, sent when the agent first becomes modified.
    EXPECT_EQ(notices, 1);

    agent.ClearModified();
    agent.UndoChanges();
    EXPECT_THAT((std::array{a->value, b->value}), ElementsAre(0, 0));
    EXPECT_THAT(items.Elements(), ElementsAre(a, b));
    EXPECT_TRUE(agent.IsModified());

    // Undoing the undo brings back the final values, not the 1 that a held on the way.
    agent.UndoChanges();
    EXPECT_THAT((std::array{a->value, b->value}), ElementsAre(3, 2));
    EXPECT_THAT(items.Elements(), ElementsAre(b));
    // A removal that is redone can still be undone, so the item is not detached yet.
    EXPECT_EQ(a->detached, 0);
}

TEST_F(Undo, PutsADerivedValueBackAfterTheEditsWhoseUndoingDropsItAgain)
{
    a->derived = b.get();
    b->value = 5;
    a->Set(1);
    a->Set(2);
    EXPECT_EQ(b->value, -1);

    // Taking a back to 0 calls Set, which drops b to -1 once more; the saved 5 therefore has to be
    // put back last.
    agent.UndoChanges();
    EXPECT_THAT((std::array{a->value, b->value}), ElementsAre(0, 5));
    agent.UndoChanges();
    EXPECT_THAT((std::array{a->value, b->value}), ElementsAre(2, -1));
    agent.UndoChanges();
    EXPECT_THAT((std::array{a->value, b->value}), ElementsAre(0, 5));
}

TEST_F(Undo, GivesBackADerivedValueThatOnlyTheUndoingDropped)
{
    a->derived = b.get();
    b->value = 5;
    a->Rename(1);
    EXPECT_EQ(b->value, 5);

    // Rename left b alone and recorded nothing for it, but undoing goes through Set and drops b.
    // The agent has to notice that loss during the undo and make it good.
    agent.UndoChanges();
    EXPECT_THAT((std::array{a->value, b->value}), ElementsAre(0, 5));
    agent.UndoChanges();
    EXPECT_THAT((std::array{a->value, b->value}), ElementsAre(1, 5));
    agent.UndoChanges();
    EXPECT_THAT((std::array{a->value, b->value}), ElementsAre(0, 5));
}

TEST_F(Undo, ClearingDetachesWhatStaysRemovedAndRecordsNothing)
{
    items.RemoveObject(a.get());
    items.RemoveObject(b.get());
    items.Append(b);
    agent.ClearModified();

    agent.ClearChanges();
    // Removed and appended again, b is still in the collection, so only a is detached.
    EXPECT_THAT((std::array{a->detached, b->detached}), ElementsAre(1, 0));
    EXPECT_TRUE(agent.HasNoChanges());
    EXPECT_FALSE(agent.IsModified());
    // Neither the collection nor a leftover record may still hold the item.
    EXPECT_EQ(a.use_count(), 1);
}

TEST_F(Undo, AFailingRecordDiscardsTheRestAndStillNotifies)
{
    items.RemoveObject(a.get());
    b->Set(2);
    b->undoFails = true;
    notices = 0;

    // The record of b fails before the removal of a has been undone. That removal is then final,
    // so a is detached and not left half restored.
    EXPECT_THROW(agent.UndoChanges(), std::bad_alloc);
    EXPECT_EQ(a->detached, 1);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(agent.HasNoChanges());
}

TEST_F(Undo, TheHookComesBeforeTheChangeAndTheNoticeAfterIt)
{
    items.RemoveObject(a.get());
    std::vector<int> countsSeen;
    items.SetUndoHook([&](const auto&, CollectionEdit) { countsSeen.push_back(items.Count()); });
    RegisteredObject watcher([&](Observable&, const RegisteredChange* notice) {
        const auto& change = dynamic_cast<const CollectionRegChng<Item>&>(*notice);
        EXPECT_TRUE(change.kind == CollectionEdit::Added && change.element == a);
        countsSeen.push_back(items.Count());
    });
    watcher.RegisterWith(items);

    // The item is already out, so this returns null and triggers neither hook nor notice, as the
    // two counts below confirm.
    EXPECT_EQ(items.RemoveObject(a.get()), nullptr);
    agent.UndoChanges();
    // The hook still finds b alone; the notice finds both items.
    EXPECT_THAT(countsSeen, ElementsAre(1, 2));
}

TEST_F(Undo, ARecordOutlivesItsCollection)
{
    auto shortLived = std::make_unique<ChangableCollection<Item>>();
    shortLived->SetChangeAgent(&agent);
    shortLived->Append(a);
    shortLived.reset();

    // The record must notice that its collection is gone and do nothing, which leaves nothing to
    // redo either.
    agent.UndoChanges();
    EXPECT_TRUE(agent.HasNoChanges());
}

/// A frame whose edits the agent records.
class ValueChangeTest : public testing::Test {
protected:
    ValueChangeTest() { frame->agent = &agent; }

    ChangeAgent agent;
    // Shared, because recording an edit takes a shared pointer to the frame.
    const std::shared_ptr<Frame> frame = std::make_shared<Frame>();
};

TEST_F(ValueChangeTest, GivesBackEachValueFromBeforeTheActionAndThenRedoes)
{
    frame->SetWidth(1);
    frame->SetHeight(2);
    frame->SetWidth(3);
    frame->SetHeight(4);

    // The second width does not replace the 0 saved by the first, and width and height are kept
    // apart although they belong to one client.
    agent.UndoChanges();
    EXPECT_THAT((std::array{frame->width, frame->height}), ElementsAre(0, 0));
    agent.UndoChanges();
    EXPECT_THAT((std::array{frame->width, frame->height}), ElementsAre(3, 4));
}

TEST_F(ValueChangeTest, RetracesEveryStepOfAnEditWhoseRepeatsAreKept)
{
    frame->Walk(1);
    frame->Walk(2);

    // The steps saved 0 and then 1, and are undone from the latest back: 1, 0. On the way the undo
    // saves 2 and then 1, so the redo visits 1, 2.
    agent.UndoChanges();
    EXPECT_THAT(frame->retraced, ElementsAre(1, 0));
    frame->retraced.clear();
    agent.UndoChanges();
    EXPECT_THAT(frame->retraced, ElementsAre(1, 2));
    EXPECT_EQ(frame->place, 2);
}

} // namespace
} // namespace quintor
