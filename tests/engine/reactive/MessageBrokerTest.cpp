/*
 * Checks how MessageBroker routes messages: by the exact static type published, to the receivers
 * of the current loop's broker only. Receivers append to a shared list as Publish runs, so the
 * list shows both who heard a message and in what order.
 */
#include "engine/reactive/MessageBroker.h"
#include "engine/core/MainLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

struct UserLoggedIn {
    std::string name;
};
// Adds nothing to its base: only the type differs, so a delivery to UserLoggedIn receivers would
// show up as an extra "bob".
struct VipUserLoggedIn : UserLoggedIn {};

TEST(MessageBrokerTest, DeliversEachMessageToTheReceiversOfItsExactType) {
    MainLoop loop(ClockKind::Virtual);
    MessageBroker& broker = MessageBroker::Default();
    std::vector<std::string> heard;
    auto first =
        broker.Receive<UserLoggedIn>([&](const UserLoggedIn& m) { heard.push_back("first " + m.name); });
    auto second =
        broker.Receive<UserLoggedIn>([&](const UserLoggedIn& m) { heard.push_back("second " + m.name); });
    auto numbers = broker.Receive<int>([&](const int& n) { heard.push_back("int " + std::to_string(n)); });

    broker.Publish(UserLoggedIn{"ann"});
    broker.Publish(7);
    broker.Publish(VipUserLoggedIn{{"bob"}}); // nobody receives this type
    broker.Publish(std::string("nobody listens"));
    first.Dispose();
    broker.Publish(UserLoggedIn{"cy"});

    EXPECT_EQ(heard, (std::vector<std::string>{"first ann", "second ann", "int 7", "second cy"}));
}

TEST(MessageBrokerTest, EachLoopHasItsOwnBroker) {
    std::vector<int> heard;
    {
        MainLoop first(ClockKind::Virtual);
        auto receiver = MessageBroker::Default().Receive<int>([&](const int& n) { heard.push_back(n); });
        MessageBroker::Default().Publish(1);
        {
            // While this inner loop lives, Default() gives its broker, so 2 misses the receiver.
            // Once it is gone, Default() gives the first loop's broker again and 3 arrives.
            MainLoop second(ClockKind::Virtual);
            MessageBroker::Default().Publish(2);
        }
        MessageBroker::Default().Publish(3);
        receiver.Dispose();
    }
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

} // namespace
} // namespace Engine
