#pragma once

#include <string>
#include <vector>

namespace Tesselle::App::Testing {

// The exit status of a waited-for child: its own, or 128 + the signal that ended it.
int ExitStatus(int waitStatus);

// The texts as the null-ended list of pointers exec and posix_spawn take; they point into
// `texts`, which must outlive the list.
std::vector<char*> PointersTo(std::vector<std::string>& texts);

// Runs a program found on PATH (or by its path) with its output, both streams, appended to
// `logFile`; returns its exit status, 127 when it cannot be started.
int RunCommand(const std::vector<std::string>& args, const std::string& logFile);

} // namespace Tesselle::App::Testing
