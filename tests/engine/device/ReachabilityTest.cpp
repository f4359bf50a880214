/*
 * Checks that Reachability answers at once from its last finished probe while probes run on
 * another thread. Promises and an atomic counter let the test decide when a probe ends, and
 * ProbeCount tells it when the result has been taken over. The last test runs the real server
 * probe against a loopback socket.
 */
#include "engine/device/Reachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

namespace Engine {
namespace {

using namespace std::chrono_literals;

// Spins (with short sleeps) until `done`, for at most five seconds of real time.
bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    // One more look after the last sleep, so a condition met during it still counts.
    return done();
}

TEST(ReachabilityTest, AnswersFromTheLastProbeWithoutWaitingForTheRunningOne) {
    // Each probe hangs "in the network" until the test lets it answer.
    std::promise<bool> first, second;
    std::shared_future<bool> firstAnswer = first.get_future().share(),
                             secondAnswer = second.get_future().share();
    // Atomic because the probe runs on another thread. fetch_add returns the old value, so the
    // first call sees 0 and waits for firstAnswer, and later calls wait for secondAnswer.
    std::atomic<int> calls{0};
    // With an interval of one hour, only the start and Refresh() cause probes during the test.
    // Declared last, the object is destroyed before the futures and counter its probe uses.
    Reachability reachability(
        [&] { return calls.fetch_add(1) == 0 ? firstAnswer.get() : secondAnswer.get(); }, 1h);

    ASSERT_TRUE(Eventually([&] { return calls.load() == 1; }));
    // No answer yet: the network counts as reachable.
    EXPECT_EQ(reachability.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    first.set_value(false);
    ASSERT_TRUE(Eventually([&] { return reachability.ProbeCount() == 1; }));
    EXPECT_EQ(reachability.InternetReachability(), NetworkReachability::NotReachable);

    reachability.Refresh();
    ASSERT_TRUE(Eventually([&] { return calls.load() == 2; }));
    // The second probe has started but hangs, so the answer of the first still stands.
    EXPECT_EQ(reachability.InternetReachability(), NetworkReachability::NotReachable);
    second.set_value(true);
    ASSERT_TRUE(Eventually([&] { return reachability.ProbeCount() == 2; }));
    EXPECT_EQ(reachability.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(ReachabilityTest, FailingProbeCountsAsUnreachable) {
    // The return type is spelled out because a body that only throws would be deduced as void.
    Reachability reachability([]() -> bool { throw std::runtime_error("no sockets"); }, 1h);
    ASSERT_TRUE(Eventually([&] { return reachability.ProbeCount() == 1; }));
    EXPECT_EQ(reachability.InternetReachability(), NetworkReachability::NotReachable);
}

TEST(ReachabilityTest, ServerProbeTakesAnOpenOrRefusedConnectionAsAWayThrough) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The port was left at 0, so bind picked a free one; getsockname reads back which.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    int port = ntohs(address.sin_port);
    // ServerProbe returns a callable, and the trailing () runs it. No accept is needed, as the
    // system completes connections to a listening socket by itself.
    EXPECT_TRUE(Reachability::ServerProbe("127.0.0.1", port, 1s)());
    ::close(listener);
    // The port is closed now and the connection refused, but a refusal also shows that the host
    // was reached.
    EXPECT_TRUE(Reachability::ServerProbe("127.0.0.1", port, 1s)());
}

} // namespace
} // namespace Engine
