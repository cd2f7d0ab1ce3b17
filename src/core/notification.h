#pragma once

// How windows follow the model. An Observable tells its dependents after each change; a dependent is a RegisteredObject
// that its owner keeps as a member. Either side may die first, also in the middle of a notification.

#include <functional>
#include <memory>
#include <vector>

namespace quintor {

class Observable;
class RegisteredObject;

/// The base of the notices that say what changed. A notice lives for the notification only.
class RegisteredChange {
public:
    virtual ~RegisteredChange() = default;
};

/// The dependents of one Observable, in the order in which they registered.
class Registration {
public:
    Registration() = default;
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    /// Entering an observer twice, or removing one that is not entered, changes nothing.
    void Register(RegisteredObject& observer);
    void Unregister(RegisteredObject& observer);
    bool HasObservers() const { return !dependents.empty(); }

    /// Calls the observers entered now, but for those that leave meanwhile. A sender that is held by shared_ptr stays
    /// alive until the last call returns.
    void NotifyChange(Observable& sender, const RegisteredChange* notice);

private:
    friend class RegisteredObject;
    struct Dependent;

    std::vector<std::shared_ptr<Dependent>> dependents;
};

/// Something that can be watched. A copy starts without dependents, and assignment leaves them alone.
class Observable : public std::enable_shared_from_this<Observable> {
public:
    Observable() = default;
    Observable(const Observable& other) : enable_shared_from_this(other) {}
    Observable& operator=(const Observable&) { return *this; }
    virtual ~Observable() = default;

    /// Watching is not a change, so a constant object can be watched too.
    Registration& GetRegistration() const { return registration; }

    /// To be called when the change is complete.
    void NotifyDependents() { registration.NotifyChange(*this, nullptr); }
    void NotifyChange(const RegisteredChange& notice) { registration.NotifyChange(*this, &notice); }

private:
    mutable Registration registration;
};

/// The owning pointer of an Observable that is held by shared_ptr, with the object's own type.
template <class T>
std::shared_ptr<T> SharedFrom(T& object)
{
    return std::static_pointer_cast<T>(object.shared_from_this());
}

/// A callback that watches any number of Observables for as long as it lives.
class RegisteredObject {
public:
    /// The notice is null when the sender gives no details.
    using Callback = std::function<void(Observable& sender, const RegisteredChange* notice)>;

    explicit RegisteredObject(Callback callback);
    /// For a dependent that needs to know neither who changed nor how.
    explicit RegisteredObject(std::function<void()> callback);
    ~RegisteredObject();
    RegisteredObject(const RegisteredObject&) = delete;
    RegisteredObject& operator=(const RegisteredObject&) = delete;

    void RegisterWith(const Observable& subject) { subject.GetRegistration().Register(*this); }
    void UnregisterFrom(const Observable& subject) { subject.GetRegistration().Unregister(*this); }
    void UnregisterFromAll();
    bool IsRegisteredWith(const Observable& subject) const;

private:
    friend class Registration;

    std::shared_ptr<Registration::Dependent> dependent;
};

} // namespace quintor
