#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace Engine {

// Opens web addresses in the system browser. Only http and https addresses go out, and the
// address reaches the launcher program as one argument of its own, never through a shell,
// so nothing in it can become a command.
class UrlLauncher {
public:
    // The program and leading arguments; the address is appended. xdg-open by default.
    explicit UrlLauncher(std::vector<std::string> command = {"xdg-open"});
    ~UrlLauncher();
    UrlLauncher(const UrlLauncher&) = delete;
    UrlLauncher& operator=(const UrlLauncher&) = delete;

    // True when the launcher started; false, with the reason logged, when the address was
    // refused or the program could not be started. Does not wait for the program.
    bool Open(const std::string& url);

    void SetCommand(std::vector<std::string> command);

    // Why `url` may not be opened; empty when it may.
    static std::string Refusal(const std::string& url);

    // Collects launcher processes that have exited. Cheap when there are none.
    void ReapFinished();
    bool HasRunningChildren() const { return !m_Children.empty(); }

private:
    std::vector<std::string> m_Command;
    std::vector<pid_t> m_Children;
};

} // namespace Engine
