/*
 * Gives each test an empty store: a file in a temporary folder for SQLite, or a newly created
 * database on a shared cluster for PostgreSQL. The cluster is found or started on first use and
 * then kept for the whole program. Databases are created and dropped through the cluster's own
 * address, while tests get an address that names their own database.
 */
#include "tests/server/TestStore.h"

#include "server/Connection.h"
#include "tests/server/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace Tesselle::GameServer::Testing {
namespace {

// The exit status with which the cluster script reports missing programs; it leads to skipped
// tests instead of an error.
constexpr int ProgramsMissing = 3;
const std::string ClusterScript = std::string(TESSELLE_SOURCE_DIR) + "/scripts/postgres-test-cluster";

// The tests' cluster; one this program started itself is stopped when the program ends.
struct TestCluster {
    std::string address;
    std::string missing;
    bool started = false;
    ~TestCluster() {
        if (started) {
            // The folder is whatever follows "host=" in the address: "...?host=/tmp/pg" gives
            // "/tmp/pg".
            const std::string folder = address.substr(address.find("host=") + 5);
            std::system((ClusterScript + " stop '" + folder + "'").c_str());
        }
    }
};

TestCluster& Cluster() {
    static TestCluster cluster;
    static std::once_flag started;
    // Concurrent first callers wait for one start. If the start throws, the flag stays unset and
    // the next call tries again.
    std::call_once(started, [] {
        // A cluster named from outside leaves `started` false, so it is not stopped at the end.
        if (const char* given = std::getenv("TESSELLE_TEST_POSTGRES"); given && *given) {
            cluster.address = given;
            return;
        }
        FILE* output = popen((ClusterScript + " start").c_str(), "r");
        if (!output) {
            throw std::runtime_error("cannot run " + ClusterScript);
        }
        std::string line;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, output)) {
            line += buffer;
        }
        const int status = pclose(output);
        if (WIFEXITED(status) && WEXITSTATUS(status) == ProgramsMissing) {
            cluster.missing =
                "the PostgreSQL programs (initdb, pg_ctl) are not installed; scripts/install-deps "
                "installs them";
            return;
        }
        if (status != 0 || line.empty()) {
            throw std::runtime_error("cannot start a PostgreSQL cluster for the tests");
        }
        // Drops the newlines at the end of the script's output, which would otherwise become part
        // of the address.
        line.erase(line.find_last_not_of('\n') + 1);
        cluster.address = line;
        cluster.started = true;
    });
    return cluster;
}

// The address with its database name replaced: postgresql://user@/NAME?host=...
std::string WithDatabase(const std::string& address, const std::string& name) {
    const std::size_t slash = address.find('/', address.find("://") + 3);
    const std::size_t query = address.find('?', slash);
    return address.substr(0, slash + 1) + name + (query == std::string::npos ? "" : address.substr(query));
}

} // namespace

std::optional<std::string> TestStore::PostgresMissing() {
    if (const std::string& missing = Cluster().missing; !missing.empty()) {
        return missing;
    }
    return std::nullopt;
}

TestStore::TestStore(StoreKind kind) {
    if (kind == StoreKind::Sqlite) {
        m_Folder = std::make_unique<TempFolder>();
        m_Location = (m_Folder->Path() / "server.db").string();
        return;
    }
    static std::atomic<int> made{0};
    // The process id keeps test programs running side by side on one cluster apart; the counter
    // does so for stores within one program.
    m_DatabaseName = "test_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    Connection::Open(Cluster().address)->Execute("CREATE DATABASE " + m_DatabaseName);
    m_Location = WithDatabase(Cluster().address, m_DatabaseName);
}

TestStore::~TestStore() {
    // Only PostgreSQL stores have a database name; a SQLite file goes with its folder.
    if (m_DatabaseName.empty()) {
        return;
    }
    try {
        // Connects to the cluster's own database, since PostgreSQL cannot drop the one a session
        // is connected to. FORCE ends sessions that are still open on it.
        Connection::Open(Cluster().address)
            ->Execute("DROP DATABASE IF EXISTS " + m_DatabaseName + " WITH (FORCE)");
    } catch (const std::exception& error) {
        // An exception must not leave a destructor, so it is reported as a test failure.
        ADD_FAILURE() << "cannot drop the test database: " << error.what();
    }
}

} // namespace Tesselle::GameServer::Testing
