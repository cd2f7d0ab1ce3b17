#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace quintor {

/// Back links to objects that are owned elsewhere, each once, in the order of their arrival.
/// An object that has died counts as gone.
template <class T>
class WeakList {
public:
    /// At `place` among the living objects, or at the end when there are fewer or it is negative.
    void Add(const std::shared_ptr<T>& object, int place = -1)
    {
        std::erase_if(entries, [](const std::weak_ptr<T>& entry) { return entry.expired(); });
        if (std::ranges::any_of(entries, [&](const std::weak_ptr<T>& entry) { return entry.lock() == object; }))
            return;
        const bool inside = place >= 0 && place < std::ssize(entries);
        entries.insert(inside ? entries.begin() + place : entries.end(), object);
    }

    /// Among the living objects; -1 when it is not listed.
    int PlaceOf(const T& object) const
    {
        int place = 0;
        for (const std::weak_ptr<T>& entry : entries) {
            const auto living = entry.lock();
            if (living.get() == &object)
                return place;
            place += living ? 1 : 0;
        }
        return -1;
    }

    /// False when the object was not listed.
    bool Remove(const T& object)
    {
        return std::erase_if(entries, [&](const std::weak_ptr<T>& entry) { return entry.lock().get() == &object; }) > 0;
    }

    void Clear() { entries.clear(); }

    /// A snapshot, safe to walk while the list changes.
    std::vector<std::shared_ptr<T>> Lock() const
    {
        std::vector<std::shared_ptr<T>> living;
        for (const std::weak_ptr<T>& entry : entries)
            if (auto object = entry.lock())
                living.push_back(std::move(object));
        return living;
    }

    /// The first object that passes the test, or null. The test must not change the list.
    template <class Test>
    std::shared_ptr<T> Find(Test test) const
    {
        for (const std::weak_ptr<T>& entry : entries)
            if (auto object = entry.lock(); object && test(*object))
                return object;
        return nullptr;
    }

    template <class Test>
    int Count(Test test) const
    {
        return static_cast<int>(std::ranges::count_if(entries, [&](const std::weak_ptr<T>& entry) {
            const auto object = entry.lock();
            return object && test(*object);
        }));
    }

    bool IsEmpty() const { return std::ranges::all_of(entries, &std::weak_ptr<T>::expired); }

private:
    std::vector<std::weak_ptr<T>> entries;
};

} // namespace quintor
