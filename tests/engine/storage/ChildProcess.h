#pragma once

#include <functional>

// Runs `body` in a forked child process and returns what became of it: the child's exit code
// (body's result; 100 when it threw), or 128 + the signal that ended it. The child leaves with
// _exit, so nothing of the parent's (gtest, static objects) runs twice. The parent must hold
// no open SQLite connection while forking.
int RunInChild(const std::function<int()>& body);
