/*
 * Checks the delivery rules of ReactiveProperty and the lifetime of its subscriptions. A
 * subscriber is called at once with the current value, then synchronously from SetValue on each
 * real change, in subscription order. Most tests log these calls through Record, often clear the
 * log to drop the initial ones, and compare the rest as an exact sequence. The later tests end
 * handles, owners or the property itself in unusual orders and check who still hears and how many
 * subscribers are left.
 */
#include "engine/reactive/ReactiveProperty.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/reactive/CompositeDisposable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using Calls = std::vector<std::pair<std::string, int>>;

// Subscribes a named recorder of every value it hears.
Subscription Record(IntReactiveProperty& property, Calls& calls, std::string name) {
    // The list is captured by reference and must outlive the subscription; the name is copied.
    // Subscribing already adds one entry, the current value.
    return property.Subscribe([&calls, name](int value) { calls.emplace_back(name, value); });
}

TEST(ReactivePropertyTest, NewSubscriberHearsCurrentValueThenChangesInSubscriptionOrder) {
    IntReactiveProperty score(3);
    Calls calls;
    auto first = Record(score, calls, "first");
    auto second = Record(score, calls, "second");
    EXPECT_EQ(calls, (Calls{{"first", 3}, {"second", 3}}));

    calls.clear();
    score.SetValue(5);
    score.SetValue(5); // same value: nobody hears it
    score.SetValue(8);
    EXPECT_EQ(calls, (Calls{{"first", 5}, {"second", 5}, {"first", 8}, {"second", 8}}));
    EXPECT_EQ(score.Value(), 8);
}

// The value-store step runs exactly when the value changes, before anyone is notified.
template <class T> class StoreCountingProperty : public ReactiveProperty<T> {
public:
    using ReactiveProperty<T>::ReactiveProperty;
    // Holds changes only: the value given to the constructor does not appear here.
    std::vector<T> stored;

protected:
    // The base must store first, or Value() would still return the old value when subscribers are
    // called.
    void StoreValue(const T& value) override {
        ReactiveProperty<T>::StoreValue(value);
        stored.push_back(value);
    }
};

template <class T> struct Sample;
template <> struct Sample<int> { static constexpr int first = -7, second = 2147483647; };
template <> struct Sample<std::int64_t> {
    // Differ only above 32 bits: a property narrowing to int would call them equal.
    static constexpr std::int64_t first = 1LL << 40, second = (1LL << 40) + (1LL << 33);
};
template <> struct Sample<float> {
    static constexpr float first = 0.1f, second = 0.100000009f; // one ulp apart
};
template <> struct Sample<bool> { static constexpr bool first = true, second = false; };
// The strings differ only by a trailing space, so a comparison that ignored it would lose the
// change.
template <> struct Sample<std::string> { static inline const std::string first = "点击", second = "点击 "; };

template <class T> class ReactivePropertyTypedTest : public ::testing::Test {};
using ValueTypes = ::testing::Types<int, std::int64_t, float, bool, std::string>;
TYPED_TEST_SUITE(ReactivePropertyTypedTest, ValueTypes);

TYPED_TEST(ReactivePropertyTypedTest, StoresAndNotifiesOnlyOnARealChange) {
    StoreCountingProperty<TypeParam> property(Sample<TypeParam>::first);
    std::vector<TypeParam> heard;
    std::vector<TypeParam> valueWhenHeard;
    auto subscription = property.Subscribe([&](const TypeParam& value) {
        heard.push_back(value);
        valueWhenHeard.push_back(property.Value());
    });
    // Of these four calls only the second and the fourth change the value. That makes two stores,
    // but three values heard, because subscribing delivered the first one.
    property.SetValue(Sample<TypeParam>::first);
    property.SetValue(Sample<TypeParam>::second);
    property.SetValue(Sample<TypeParam>::second);
    property.SetValue(Sample<TypeParam>::first);

    std::vector<TypeParam> changes{Sample<TypeParam>::second, Sample<TypeParam>::first};
    EXPECT_EQ(property.stored, changes);
    std::vector<TypeParam> expectedHeard{Sample<TypeParam>::first, Sample<TypeParam>::second,
                                         Sample<TypeParam>::first};
    EXPECT_EQ(heard, expectedHeard);
    EXPECT_EQ(valueWhenHeard, expectedHeard); // stored before anyone hears of it
}

TEST(ReactivePropertyTest, SubscribersMayEndThemselvesAndOthersWhileBeingNotified) {
    IntReactiveProperty level(1);
    Calls calls;
    // Both handles exist before the callback that captures them. The callback acts only on 2,
    // since its initial call with 1 comes while neither handle has been assigned yet.
    Subscription self, victim;
    self = level.Subscribe([&](int value) {
        calls.emplace_back("self", value);
        if (value == 2) {
            self.Dispose();
            victim.Dispose();
        }
    });
    victim = Record(level, calls, "victim");
    auto survivor = Record(level, calls, "survivor");
    calls.clear();

    // "victim" is subscribed after "self", so it is ended before its turn comes and must not hear
    // even the 2 already under way.
    level.SetValue(2);
    level.SetValue(3);
    EXPECT_EQ(calls, (Calls{{"self", 2}, {"survivor", 2}, {"survivor", 3}}));
    EXPECT_EQ(level.SubscriberCount(), 1u);
}

TEST(ReactivePropertyTest, SubscriberAddedDuringNotificationHearsTheCurrentValueOnce) {
    IntReactiveProperty level(1);
    Calls calls;
    std::optional<Subscription> late;
    auto adder = level.Subscribe([&](int value) {
        // The new subscriber hears 2 inside this call, which is why "late" is logged before
        // "after". The running delivery must then skip it, or it would hear 2 twice. From the next
        // change on it takes its place at the end.
        if (value == 2 && !late)
            late = Record(level, calls, "late");
    });
    auto after = Record(level, calls, "after");
    calls.clear();

    level.SetValue(2);
    EXPECT_EQ(calls, (Calls{{"late", 2}, {"after", 2}}));
    calls.clear();
    level.SetValue(3);
    EXPECT_EQ(calls, (Calls{{"after", 3}, {"late", 3}}));
}

TEST(ReactivePropertyTest, ChangeMadeDuringNotificationReachesEveryoneAfterTheCurrentOne) {
    // A subscriber that clamps the value: later subscribers must end on the clamped value,
    // not on the one that was being delivered when the clamp happened.
    IntReactiveProperty score(0);
    // SetValue(250) calls this first, which sets 100 from inside the delivery. That change waits
    // until "label" and "meter" have heard 250, then goes out as a second round. There the clamp
    // sets 100 again, which is no change, so the rounds end.
    auto clamp = score.Subscribe([&](int value) { score.SetValue(std::min(value, 100)); });
    Calls calls;
    auto first = Record(score, calls, "label");
    auto second = Record(score, calls, "meter");
    calls.clear();

    score.SetValue(250);
    EXPECT_EQ(score.Value(), 100);
    EXPECT_EQ(calls, (Calls{{"label", 250}, {"meter", 250}, {"label", 100}, {"meter", 100}}));
}

TEST(ReactivePropertyTest, ThrowingSubscriberIsLoggedAndOthersStillHear) {
    IntReactiveProperty level(0);
    std::vector<std::string> exceptions;
    auto listener = Log::AddListener(ListenerThread::Any, [&](const LogMessage& message) {
        if (message.level == LogLevel::Exception)
            exceptions.push_back(message.text);
    });
    // Throws only on 4, so the initial call with 0 lets the subscription be made.
    auto faulty = level.Subscribe([](int value) {
        if (value == 4)
            throw std::runtime_error("label was destroyed");
    });
    Calls calls;
    auto healthy = Record(level, calls, "healthy");
    level.SetValue(4);
    // The listener writes to a local vector, so it is removed before that vector goes out of
    // scope.
    Log::RemoveListener(listener);

    EXPECT_EQ(calls, (Calls{{"healthy", 0}, {"healthy", 4}}));
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("label was destroyed"), std::string::npos);
}

TEST(ReactivePropertyTest, DestroyingThePropertyFromASubscriberStopsTheDelivery) {
    auto owner = std::make_unique<IntReactiveProperty>(0);
    Calls calls;
    auto destroyer = owner->Subscribe([&](int value) {
        // Destroys the property while its own SetValue is still running, so the delivery must
        // notice this and touch neither the property nor its remaining subscribers. The check for
        // 1 keeps the initial call with 0 from doing it too early.
        if (value == 1)
            owner.reset();
    });
    auto later = Record(*owner, calls, "later");
    calls.clear();
    owner->SetValue(1);
    EXPECT_FALSE(owner);
    EXPECT_TRUE(calls.empty());
    // Ending subscriptions of a dead property is harmless (ASan checks the rest).
    later.Dispose();
}

TEST(ReactivePropertyTest, SubscriptionEndsWithItsHandleOrItsOwner) {
    IntReactiveProperty cash(0);
    {
        auto scoped = cash.Subscribe([](int) {});
        EXPECT_EQ(cash.SubscriberCount(), 1u);
    }
    EXPECT_EQ(cash.SubscriberCount(), 0u);

    Calls calls;
    auto page = std::make_unique<Lifetime>();
    // Record returns a temporary handle, which would end the subscription at the end of the
    // statement; AddTo hands it to the owner instead.
    Record(cash, calls, "page").AddTo(*page);
    CompositeDisposable bindings;
    Record(cash, calls, "group").AddTo(bindings);
    cash.SetValue(1);
    // The owners end one at a time: 1 reaches both, 2 only the group, 3 nobody.
    page.reset();
    cash.SetValue(2);
    bindings.Dispose();
    cash.SetValue(3);
    EXPECT_EQ(calls, (Calls{{"page", 0}, {"group", 0}, {"page", 1}, {"group", 1}, {"group", 2}}));

    // Adding to an owner that has already ended ends the subscription at once.
    Lifetime ended;
    ended.End();
    Record(cash, calls, "too late").AddTo(ended);
    Record(cash, calls, "too late").AddTo(bindings);
    EXPECT_EQ(cash.SubscriberCount(), 0u);
}

TEST(ReactivePropertyTest, MovingAHandleKeepsOneSubscriptionAndAssigningEndsTheOldOne) {
    IntReactiveProperty cash(0);
    Calls calls;
    Subscription held = Record(cash, calls, "a");
    Subscription moved = std::move(held);
    EXPECT_FALSE(held);
    EXPECT_TRUE(moved);
    EXPECT_EQ(cash.SubscriberCount(), 1u);
    // Assigning over a live handle must end "a" first. Otherwise two subscribers would remain, and
    // "a" would hear the next change as well.
    moved = Record(cash, calls, "b");
    EXPECT_EQ(cash.SubscriberCount(), 1u);
    calls.clear();
    cash.SetValue(1);
    EXPECT_EQ(calls, (Calls{{"b", 1}}));
}

TEST(ReactivePropertyTest, OwnerOutlivingItsPropertyLeavesOtherPropertiesAlone) {
    Lifetime page;
    auto shortLived = std::make_unique<IntReactiveProperty>(0);
    // The page now holds a subscription whose property dies before it does. When the page ends
    // later, the disposer must find nothing to do.
    shortLived->Subscribe([](int) {}).AddTo(page);
    shortLived.reset();
    // Likely at the same address: a disposer that kept a raw pointer would strike it.
    auto next = std::make_unique<IntReactiveProperty>(0);
    auto kept = next->Subscribe([](int) {});
    page.End();
    EXPECT_EQ(next->SubscriberCount(), 1u);
}

} // namespace
} // namespace Engine
