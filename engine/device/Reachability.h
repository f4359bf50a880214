#pragma once

#include "engine/device/NetworkReachability.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

// Whether the internet can be reached, as last found out. A probe runs on a thread of its own
// now and then (and on Refresh); the frame only reads the last answer, so asking never waits
// for the network. Until the first probe has answered, the network counts as reachable: the
// game then tries, and a real failure shows up as a failed request.
class Reachability {
public:
    // Runs on the probe thread; true when the network can be reached.
    using Probe = std::function<bool()>;

    Reachability(Probe probe, std::chrono::milliseconds interval);
    // Stops the probe thread; waits for a probe that is running to end (its own time-out).
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    NetworkReachability InternetReachability() const;
    // Asks for a probe now rather than at the next interval; does not wait for it.
    void Refresh();
    // Probes answered so far.
    int ProbeCount() const { return m_ProbeCount.load(); }

    // Some interface other than loopback is up with a routable address.
    static Probe InterfaceProbe();
    // A TCP connection to host:port opens or is refused (either proves a route) within `timeout`.
    static Probe ServerProbe(std::string host, int port, std::chrono::milliseconds timeout);

private:
    void Run();

    Probe m_Probe;
    std::chrono::milliseconds m_Interval;
    std::atomic<bool> m_Reachable{true};
    std::atomic<int> m_ProbeCount{0};
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stop = false;
    bool m_RefreshRequested = false;
    std::thread m_Thread;
};

} // namespace Engine
