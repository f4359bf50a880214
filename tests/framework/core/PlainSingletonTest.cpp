/*
 * Checks that a class gets one object per main loop, made on first use and destroyed with the
 * loop. Two small types write their construction and destruction into a shared list, and the tests
 * compare it with the expected order. Instance() needs a living loop, so a test that looks at
 * destruction puts its loop in an inner block and reads the list after the closing brace.
 */
#include "framework/core/PlainSingleton.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace KorvoFramework {
namespace {

// Kept outside the tests because destructors still write here while a loop is being torn down,
// after the test's last check.
std::vector<std::string> events;

struct Counter : PlainSingleton<Counter> {
    Counter() { events.push_back("Counter made"); }
    ~Counter() { events.push_back("Counter gone"); }
    int value = 0;
};

// Uses another singleton while it is being made, so it must be destroyed before it.
struct Dependent : PlainSingleton<Dependent> {
    Dependent() : counter(Counter::Instance()) { events.push_back("Dependent made"); }
    // Reading the counter here is valid because Counter is destroyed later; the number in the text
    // proves it was still alive.
    ~Dependent() { events.push_back("Dependent gone, counter " + std::to_string(counter.value)); }
    Counter& counter;
};

class PlainSingletonTest : public ::testing::Test {
protected:
    // A loop that ends with its test body leaves a late "Counter gone" behind, which must not leak
    // into the next test.
    void SetUp() override { events.clear(); }
};

TEST_F(PlainSingletonTest, IsMadeOnFirstAccessAndIsTheSameObjectAfterwards) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    EXPECT_EQ(Counter::Existing(), nullptr);
    EXPECT_TRUE(events.empty());
    Counter& first = Counter::Instance();
    first.value = 7;
    EXPECT_EQ(&Counter::Instance(), &first);
    EXPECT_EQ(Counter::Existing(), &first);
    EXPECT_EQ(Counter::Instance().value, 7);
    EXPECT_EQ(events, std::vector<std::string>{"Counter made"});
}

TEST_F(PlainSingletonTest, EachLoopHasItsOwnInstanceDestroyedWithIt) {
    {
        Engine::MainLoop loop{Engine::ClockKind::Virtual};
        Counter::Instance().value = 5;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Counter made", "Counter gone"}));
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    EXPECT_EQ(Counter::Instance().value, 0);
}

TEST_F(PlainSingletonTest, ASingletonIsDestroyedBeforeTheOnesItUsedWhenMade) {
    {
        Engine::MainLoop loop{Engine::ClockKind::Virtual};
        // One call makes both objects: Dependent's constructor asks for Counter, so Counter is
        // finished first and goes last.
        Dependent::Instance().counter.value = 3;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Counter made", "Dependent made", "Dependent gone, counter 3",
                                                "Counter gone"}));
}

TEST_F(PlainSingletonTest, AccessWithoutALoopThrowsAndExistingAnswersNull) {
    EXPECT_EQ(Counter::Existing(), nullptr);
    EXPECT_THROW(Counter::Instance(), std::logic_error);
}

} // namespace
} // namespace KorvoFramework
