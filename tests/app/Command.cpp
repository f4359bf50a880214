/*
 * Runs an external program to its end and turns its wait status into a shell-style exit code, so a
 * child ended by signal 9 gives 137.
 */
#include "Command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Tesselle::App::Testing {

int ExitStatus(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

int RunCommand(const std::vector<std::string>& args, const std::string& logFile) {
    // The argv of posix_spawnp takes non-const pointers, so they point into a local copy that
    // lives until the call is over.
    std::vector<std::string> texts = args;
    std::vector<char*> argv = PointersTo(texts);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Must follow the opening of descriptor 1: the actions run in order, and standard error copies
    // whatever 1 is then.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return 127;
    int status = 0;
    waitpid(pid, &status, 0);
    return ExitStatus(status);
}

} // namespace Tesselle::App::Testing
