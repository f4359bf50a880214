#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace Tesselle::LoadTest {

// A tesselle-server started as a child process on 127.0.0.1, with a throw-away SQLite database
// or the database it is given.
class ServerProcess {
public:
    // Starts `program` with the config text, secret, request threads (0: its default) and
    // database (empty: a SQLite file of its own; otherwise what --db takes, which several
    // servers may share) given, and waits for its "listening on HOST:PORT" line. Throws
    // std::runtime_error when it does not come.
    ServerProcess(const std::filesystem::path& program, const std::string& configJson,
                  const std::string& secret, std::size_t threads, const std::string& database);
    // Stops the server (SIGTERM) and removes its folder.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return m_Port; }
    // The server's peak resident memory so far (VmHWM), in KiB.
    long PeakMemoryKiB() const;

private:
    std::filesystem::path m_Folder;
    pid_t m_Pid = -1;
    int m_Port = 0;
};

} // namespace Tesselle::LoadTest
