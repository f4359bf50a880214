#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Tesselle::GameServer::Testing {

class TempFolder;

enum class StoreKind { Sqlite, Postgres };

// A fresh, empty store of one kind for one test, removed with it: a SQLite file in a temporary
// folder, or a database of its own on the tests' PostgreSQL cluster. That cluster is the one
// $TESSELLE_TEST_POSTGRES names (scripts/run-tests starts it); without it the test program
// starts a throw-away cluster of its own, once.
class TestStore {
public:
    explicit TestStore(StoreKind kind);
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    // Why PostgreSQL tests cannot run here (its programs are not installed); empty when they can.
    static std::optional<std::string> PostgresMissing();
    static std::string Name(StoreKind kind) { return kind == StoreKind::Sqlite ? "Sqlite" : "Postgres"; }

    // What the server's --db takes.
    const std::string& Location() const { return m_Location; }

private:
    std::unique_ptr<TempFolder> m_Folder;
    std::string m_DatabaseName;
    std::string m_Location;
};

} // namespace Tesselle::GameServer::Testing
