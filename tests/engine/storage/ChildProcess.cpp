/*
 * Forks, runs a function in the child and turns the way that process ended into one number for the
 * parent.
 */
#include "tests/engine/storage/ChildProcess.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

int RunInChild(const std::function<int()>& body) {
    std::fflush(nullptr); // or buffered output would be written twice
    pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        int code = 100;
        try {
            code = body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child failed: %s\n", error.what());
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    // A signal can interrupt waitpid before the child has ended, so the call is repeated until it
    // delivers a status.
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}
