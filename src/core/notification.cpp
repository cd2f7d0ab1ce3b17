/*
 * Keeps observers and the registrations they watch linked in both directions, so that whichever
 * dies first can remove itself from the other. The link runs through a shared Dependent, which a
 * notification holds on to while callbacks run. A callback may therefore add, remove or destroy
 * observers, its own included.
 */
#include "core/notification.h"

#include "core/check.h"

#include <unordered_set>
#include <utility>

namespace quintor {

/// Shared between an observer and its registrations, so that a callback may destroy its own observer.
struct Registration::Dependent {
    RegisteredObject::Callback callback;
    std::unordered_set<Registration*> registrations;
};

Registration::~Registration()
{
    for (const auto& dependent : dependents)
        dependent->registrations.erase(this);
}

void Registration::Register(RegisteredObject& observer)
{
    if (observer.dependent->registrations.insert(this).second)
        dependents.push_back(observer.dependent);
}

void Registration::Unregister(RegisteredObject& observer)
{
    if (observer.dependent->registrations.erase(this) > 0)
        std::erase(dependents, observer.dependent);
}

void Registration::NotifyChange(Observable& sender, const RegisteredChange* notice)
{
    if (dependents.empty())
        return;
    const auto keepAlive = sender.weak_from_this().lock();
    // A callback may even destroy this registration: from here on only its address is used.
    for (const auto& dependent : std::vector(dependents)) {
        // An observer that left has dropped this address from its set and is skipped. If A's
        // callback destroys B, C is still called; an observer that A adds is not in the copy and
        // waits for the next notification.
        if (dependent->registrations.contains(this))
            dependent->callback(sender, notice);
    }
}

RegisteredObject::RegisteredObject(Callback callback) : dependent(std::make_shared<Registration::Dependent>())
{
    QUINTOR_CHECK(callback != nullptr);
    dependent->callback = std::move(callback);
}

RegisteredObject::RegisteredObject(std::function<void()> callback)
    : RegisteredObject([callback = std::move(callback)](Observable&, const RegisteredChange*) { callback(); })
{}

RegisteredObject::~RegisteredObject()
{
    UnregisterFromAll();
}

void RegisteredObject::UnregisterFromAll()
{
    // The loop changes the registrations' lists but not the set it walks, which is cleared
    // afterwards.
    for (Registration* registration : dependent->registrations)
        std::erase(registration->dependents, dependent);
    dependent->registrations.clear();
}

bool RegisteredObject::IsRegisteredWith(const Observable& subject) const
{
    return dependent->registrations.contains(&subject.GetRegistration());
}

} // namespace quintor
