#include "engine/device/UrlLauncher.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace Engine {

UrlLauncher::UrlLauncher(std::vector<std::string> command) {
    SetCommand(std::move(command));
}

void UrlLauncher::SetCommand(std::vector<std::string> command) {
    if (command.empty())
        throw std::invalid_argument("UrlLauncher needs a program");
    m_Command = std::move(command);
}

// Launchers that outlive us are adopted by init, which reaps them.
UrlLauncher::~UrlLauncher() {
    ReapFinished();
}

std::string UrlLauncher::Refusal(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return "a web address may not hold spaces or control characters";
    std::size_t colon = url.find(':');
    std::string scheme = url.substr(0, colon == std::string::npos ? 0 : colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https")
        return "only http and https addresses are opened in the browser";
    if (url.compare(colon + 1, 2, "//") != 0)
        return "the address has no host";
    std::size_t hostStart = colon + 3;
    std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == hostStart || hostStart >= url.size())
        return "the address has no host";
    return {};
}

bool UrlLauncher::Open(const std::string& url) {
    ReapFinished();
    if (std::string refusal = Refusal(url); !refusal.empty()) {
        Log::Warning("not opening '" + url + "': " + refusal);
        return false;
    }
    std::vector<std::string> arguments = m_Command;
    arguments.push_back(url);
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The browser may outlive us: it must not inherit our sockets and files (a listening
    // socket kept open by it would hold the embedded server's port after we quit).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = 0;
    int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Error("cannot open '" + url + "': " + m_Command.front() + ": " + std::strerror(error));
        return false;
    }
    m_Children.push_back(child);
    return true;
}

void UrlLauncher::ReapFinished() {
    std::erase_if(m_Children, [](pid_t child) {
        int status = 0;
        pid_t result = waitpid(child, &status, WNOHANG);
        if (result == child && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::Warning("the browser launcher exited with status " + std::to_string(WEXITSTATUS(status)));
        // Gone when it was reaped, or when it is not our child any more.
        return result != 0;
    });
}

} // namespace Engine
