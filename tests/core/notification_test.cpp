/*
 * Checks whom a notification reaches when observers register, vanish or drop the sender while it
 * is under way.
 */
#include "core/notification.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

TEST(Notification, ReachesEachObserverOnceInOrderWhileOthersComeAndGo)
{
    Observable subject;
    std::string calls;
    RegisteredObject late([&] { calls += 'L'; });
    auto doomed = std::make_unique<RegisteredObject>([&] { calls += 'D'; });
    std::unique_ptr<RegisteredObject> first = std::make_unique<RegisteredObject>([&] {
        doomed.reset();
        first.reset();
        late.RegisterWith(subject);
        calls += 'F';
    });
    RegisteredObject steady([&] { calls += 'S'; });
    for (RegisteredObject* observer : {first.get(), doomed.get(), &steady, &steady})
        observer->RegisterWith(subject);

    // The first observer destroys the second and itself and registers a late one. The destroyed
    // one is not called, the steady one is called once despite registering twice, and the late one
    // waits for the next round, which adds "SL".
    subject.NotifyDependents();
    EXPECT_EQ(calls, "FS");
    subject.NotifyDependents();
    EXPECT_EQ(calls, "FSSL");
}

TEST(Notification, KeepsASharedSenderAliveAndForgetsItAfterwards)
{
    auto subject = std::make_shared<Observable>();
    const std::weak_ptr<Observable> weak = subject;
    bool aliveForTheSecond = false;
    RegisteredObject dropper([&] { subject.reset(); });
    RegisteredObject second([&] { aliveForTheSecond = !weak.expired(); });
    dropper.RegisterWith(*subject);
    second.RegisterWith(*subject);

    // The first callback releases the last outside owner, so the subject must hold itself until
    // the round is over.
    subject->NotifyDependents();
    EXPECT_TRUE(aliveForTheSecond);
    EXPECT_TRUE(weak.expired());
}

} // namespace
} // namespace quintor
