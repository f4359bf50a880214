/*
 * Launches the server with its standard output on a pipe, then reads the first line to learn the
 * port, since the command line only passes port 0. Construction blocks until that line, the end of
 * the output or a read error arrives. The process id and folder stored on the way serve the later
 * calls: the memory query reads that process's /proc entry, and the destructor stops it before
 * deleting the files.
 */
#include "tools/loadtest/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace Tesselle::LoadTest {

ServerProcess::ServerProcess(const std::filesystem::path& program, const std::string& configJson,
                             const std::string& secret, std::size_t threads, const std::string& database) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tesselle-loadtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_Folder = pattern;
    std::ofstream(m_Folder / "config.json") << configJson;

    int out[2];
    if (pipe(out) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The access log (a line a request) would only slow the measurement down.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {program.string(),
                                     "--host",
                                     "127.0.0.1",
                                     "--port",
                                     "0",
                                     "--db",
                                     database.empty() ? (m_Folder / "load.db").string() : database,
                                     "--config",
                                     (m_Folder / "config.json").string(),
                                     "--threads",
                                     std::to_string(threads)};
    // The secret goes through the environment, never the command line.
    std::vector<std::string> environment = {"TESSELLE_SERVER_SECRET=" + secret};
    for (char** e = environ; *e; ++e) {
        environment.emplace_back(*e);
    }
    // These hold pointers into the strings above, so both string lists must be complete first:
    // growing one could move its strings. Each array ends in a null pointer, as posix_spawn
    // requires.
    std::vector<char*> argv, envp;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const int spawned = posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read below would never see end of file if the
    // child exits without printing.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + program.string());
    }
    std::string line;
    for (char c = 0; read(out[0], &c, 1) == 1 && c != '\n';) {
        line += c;
    }
    close(out[0]);
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.rfind(prefix, 0) != 0) {
        throw std::runtime_error("the server did not start: [" + line + "]");
    }
    m_Port = std::stoi(line.substr(prefix.size()));
}

ServerProcess::~ServerProcess() {
    if (m_Pid > 0) {
        kill(m_Pid, SIGTERM);
        // Waiting reaps the child and ensures it has exited before its folder goes.
        waitpid(m_Pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
}

long ServerProcess::PeakMemoryKiB() const {
    std::ifstream status("/proc/" + std::to_string(m_Pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // For "VmHWM:   51234 kB", stol skips the blanks and stops at the unit, giving 51234.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

} // namespace Tesselle::LoadTest
