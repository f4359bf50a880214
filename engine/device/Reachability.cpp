/*
 * Keeps a yes-or-no answer about the network fresh on a background thread. Run calls the probe,
 * stores the result in an atomic and sleeps until the interval ends, Refresh asks for another
 * round or the destructor stops it. The mutex is released during the probe, so neither readers nor
 * Refresh wait for the network. Two factories build probes: one looks at local interfaces, the
 * other connects to a server.
 */
#include "engine/device/Reachability.h"

#include "engine/core/Log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace Engine {

namespace {

bool IsRoutable(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        std::uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return (ip >> 24) != 127 && (ip >> 16) != 0xA9FE; // not loopback, not link-local 169.254/16
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        return !IN6_IS_ADDR_LOOPBACK(&ip) && !IN6_IS_ADDR_LINKLOCAL(&ip);
    }
    return false;
}

// One non-blocking connect: true when it opened or was refused within `timeout`.
bool ConnectAnswers(const addrinfo& candidate, std::chrono::milliseconds timeout) {
    int fd = ::socket(candidate.ai_family, candidate.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                      candidate.ai_protocol);
    if (fd < 0)
        return false;
    bool answered = false;
    if (::connect(fd, candidate.ai_addr, candidate.ai_addrlen) == 0) {
        answered = true;
    } else if (errno == ECONNREFUSED) {
        answered = true;
    } else if (errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        // A pending connect makes the socket writable once it succeeds or fails, so SO_ERROR has
        // to tell which. A poll that times out returns 0 and counts as no answer.
        if (::poll(&waiting, 1, static_cast<int>(timeout.count())) == 1) {
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            answered = error == 0 || error == ECONNREFUSED;
        }
    }
    ::close(fd);
    return answered;
}

} // namespace

// The thread is the last member declared and so starts last, when everything Run uses has been
// initialised.
Reachability::Reachability(Probe probe, std::chrono::milliseconds interval)
    : m_Probe(std::move(probe)), m_Interval(interval), m_Thread([this] { Run(); }) {}

Reachability::~Reachability() {
    {
        // Set under the mutex so the change can't slip in between Run's check of the flag and its
        // sleep, where the notification would be lost.
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

NetworkReachability Reachability::InternetReachability() const {
    return m_Reachable.load() ? NetworkReachability::ReachableViaLocalAreaNetwork
                              : NetworkReachability::NotReachable;
}

void Reachability::Refresh() {
    {
        std::lock_guard lock(m_Mutex);
        m_RefreshRequested = true;
    }
    m_Wake.notify_all();
}

void Reachability::Run() {
    std::unique_lock lock(m_Mutex);
    while (!m_Stop) {
        // Cleared before the probe, not after: a Refresh that arrives meanwhile then ends the wait
        // at once and causes another probe.
        m_RefreshRequested = false;
        lock.unlock();
        bool reachable = false;
        // An exception leaving a thread's function would end the process, so a probe that throws a
        // std::exception counts as unreachable.
        try {
            reachable = m_Probe();
        } catch (const std::exception& error) {
            Log::Warning(std::string("reachability probe failed: ") + error.what());
        }
        m_Reachable.store(reachable);
        m_ProbeCount.fetch_add(1);
        lock.lock();
        m_Wake.wait_for(lock, m_Interval, [this] { return m_Stop || m_RefreshRequested; });
    }
}

Reachability::Probe Reachability::InterfaceProbe() {
    return [] {
        ifaddrs* list = nullptr;
        if (::getifaddrs(&list) != 0)
            return false;
        std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owned(list, ::freeifaddrs);
        for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
            bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) &&
                      !(entry->ifa_flags & IFF_LOOPBACK);
            if (up && entry->ifa_addr && IsRoutable(entry->ifa_addr))
                return true;
        }
        return false;
    };
}

Reachability::Probe Reachability::ServerProbe(std::string host, int port, std::chrono::milliseconds timeout) {
    return [host = std::move(host), port, timeout] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
            return false;
        std::unique_ptr<addrinfo, void (*)(addrinfo*)> owned(found, ::freeaddrinfo);
        // Each address gets the full timeout: two silent ones at 3 seconds take up to 6, and the
        // name lookup comes on top.
        for (const addrinfo* candidate = found; candidate; candidate = candidate->ai_next)
            if (ConnectAnswers(*candidate, timeout))
                return true;
        return false;
    };
}

} // namespace Engine
