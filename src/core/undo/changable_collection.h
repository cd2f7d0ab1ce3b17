#pragma once

#include "core/archive/archive.h"
#include "core/check.h"
#include "core/notification.h"
#include "core/undo/change_agent.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace quintor {

enum class CollectionEdit { Added = 0, Removed = 1 };

/// The notice of a ChangableCollection<T>. Dependents see the collection already changed.
template <class T>
struct CollectionRegChng : RegisteredChange {
    CollectionRegChng(CollectionEdit kind, std::shared_ptr<T> element) : kind(kind), element(std::move(element)) {}

    CollectionEdit kind;
    std::shared_ptr<T> element;
};

/// An ordered collection of shared objects, kept by value in its owner, that records each addition and removal for undo
/// and tells its dependents. An element that Undo brings back returns to the place that it had. When a removal can no
/// longer be undone, the element's Detach(), if it has one, is called.
template <class T>
class ChangableCollection : public Observable {
public:
    using Element = std::shared_ptr<T>;
    /// Called just before an undo adds or removes the element; `undone` is the edit that is taken back.
    using UndoHook = std::function<void(const Element& element, CollectionEdit undone)>;

    ChangableCollection() = default;
    ChangableCollection(const ChangableCollection&) = delete;
    ChangableCollection& operator=(const ChangableCollection&) = delete;

    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }
    const Element& operator[](int index) const { return elements[index]; }
    int Count() const { return static_cast<int>(elements.size()); }
    bool IsEmpty() const { return elements.empty(); }
    /// Copy this to walk the elements while the collection changes.
    const std::vector<Element>& Elements() const { return elements; }

    /// -1 when the element is not held.
    int IndexOf(const T* element) const
    {
        const auto found = std::ranges::find(elements, element, &Element::get);
        return found == elements.end() ? -1 : static_cast<int>(found - elements.begin());
    }
    bool Contains(const T* element) const { return IndexOf(element) >= 0; }

    void Append(Element element) { InsertAtIndex(Count(), std::move(element)); }

    virtual void InsertAtIndex(int index, Element element)
    {
        QUINTOR_CHECK(element && index >= 0 && index <= Count());
        elements.insert(elements.begin() + index, element);
        Report(CollectionEdit::Added, std::move(element), index);
    }

    /// Answers the element, or null when it was not held.
    virtual Element RemoveObject(const T* element)
    {
        const int index = IndexOf(element);
        if (index < 0)
            return nullptr;
        Element removed = elements[index];
        elements.erase(elements.begin() + index);
        Report(CollectionEdit::Removed, removed, index);
        return removed;
    }

    /// Null records nothing.
    virtual void SetChangeAgent(ChangeAgent* agent) { changeAgent = agent; }
    ChangeAgent* GetChangeAgent() const { return changeAgent; }
    void SetUndoHook(UndoHook hook) { undoHook = std::move(hook); }

    void storeTo(ArchiveWriter& archive) const
    {
        archive.WriteVersion(1.0);
        archive.WriteObjects(elements);
    }

    /// Neither records nor notifies.
    void loadFrom(ArchiveReader& archive)
    {
        archive.ReadVersionChecked("ChangableCollection", 1.0, 1.0);
        elements = archive.ReadDistinctObjects<T>();
    }

private:
    class CollectionChange : public ChangeRecord {
    public:
        CollectionChange(const std::shared_ptr<ChangableCollection*>& collection, CollectionEdit kind, Element element,
                         int index)
            : ChangeRecord(*collection), collection(collection), kind(kind), element(std::move(element)), index(index)
        {}

        void Undo() override
        {
            if (const auto alive = collection.lock())
                (*alive)->UndoChange(kind, element, index);
        }

        void Discard() override
        {
            if constexpr (requires { element->Detach(); }) {
                if (kind != CollectionEdit::Removed)
                    return;
                // The same action may have put the element back.
                const auto alive = collection.lock();
                if (!alive || !(*alive)->Contains(element.get()))
                    element->Detach();
            }
        }

        bool Covers(const ChangeRecord&) const override { return false; }

    private:
        std::weak_ptr<ChangableCollection*> collection;
        CollectionEdit kind;
        Element element;
        /// Where a removed element stood; Undo puts it back there.
        int index;
    };

    void Report(CollectionEdit kind, Element element, int index)
    {
        RecordChange<CollectionChange>(changeAgent, self, kind, element, index);
        NotifyChange(CollectionRegChng<T>(kind, std::move(element)));
    }

    // The records of an action are undone newest first, so each index refers to the collection as it then is again.
    // The bound only guards against an edit that recorded nothing.
    void UndoChange(CollectionEdit kind, const Element& element, int index)
    {
        if (undoHook)
            undoHook(element, kind);
        if (kind == CollectionEdit::Added)
            RemoveObject(element.get());
        else
            InsertAtIndex(std::min(index, Count()), element);
    }

    std::vector<Element> elements;
    ChangeAgent* changeAgent = nullptr;
    UndoHook undoHook;
    /// Lets a record tell whether the collection, whose owner it does not know, still exists.
    const std::shared_ptr<ChangableCollection*> self = std::make_shared<ChangableCollection*>(this);
};

} // namespace quintor
