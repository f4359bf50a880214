/*
 * Prepares a database at an older or a newer schema version through a connection of its own, then
 * lets a real server open the same store and checks that it migrates or refuses it. The store's
 * location is what links the two sides, so whatever the test writes must be committed before the
 * server is created. Later reads through the test's connection show what the server left in the
 * database.
 */
#include "server/Schema.h"
#include "server/Connection.h"
#include "server/DatabaseError.h"
#include "tests/server/ServerFixture.h"

namespace Tesselle::GameServer::Testing {
namespace {

// Databases written by other versions of the server, on both stores.
class SchemaTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // A skip returns from here with both pointers still null, and the test body is then not run.
    void SetUp() override {
        if (GetParam() == StoreKind::Postgres) {
            if (const std::optional<std::string> missing = TestStore::PostgresMissing()) {
                GTEST_SKIP() << "PostgreSQL: " << *missing;
            }
        }
        m_Store = std::make_unique<TestStore>(GetParam());
        m_Connection = Connection::Open(m_Store->Location());
    }

    // Creating the server already has to check the schema: the refusal test expects the exception
    // from here, without calling Start().
    std::unique_ptr<GameServer> StartServer() {
        ServerOptions options;
        options.secret = "TestSecret0123456789abcdefghijkl";
        options.databaseFile = m_Store->Location();
        options.threads = 4;
        return std::make_unique<GameServer>(std::move(options));
    }

    // Declared before the connection, so it is destroyed after it and the store is removed once
    // the connection is closed.
    std::unique_ptr<TestStore> m_Store;
    std::unique_ptr<Connection> m_Connection;
};

TEST_P(SchemaTest, OlderDatabaseIsMigratedAndKeepsItsData) {
    m_Connection->Begin(TransactionKind::Schema);
    Schema::Migrate(*m_Connection, 1);
    if (GetParam() == StoreKind::Sqlite) {
        // SQLite files of the first version carry it as user_version, with no version table.
        m_Connection->Execute("DROP TABLE schema_version");
        m_Connection->Execute("PRAGMA user_version=1");
    }
    m_Connection
        ->Query("INSERT INTO accounts (device_id, invite_code, name, sp, first_login_time, cash_cents) "
                "VALUES ('old-device', 'ABCDEF', 'Old Player', 5, 1000, 250)")
        .Run();
    m_Connection->Commit();

    const auto server = StartServer();
    const int port = server->Start("127.0.0.1", 0);
    // Read through the test's own connection, so the migration has to be committed and not merely
    // visible inside the server.
    EXPECT_EQ(Schema::VersionOf(*m_Connection), Schema::Latest);
    TestClient client(port, "TestSecret0123456789abcdefghijkl", [&] { return server->Now(); });
    const auto login = client.Post("/v1/user/login", {{"device_id", "old-device"}});
    EXPECT_EQ(login["data"]["name"], "Old Player") << login.dump();
    // The row was inserted with 250 cents, which the protocol reports as 2.5.
    EXPECT_EQ(login["data"]["cash"], 2.5);
    // The replay guard, which the first version did not have, is in place.
    const Fields form = client.SignedForm({{"device_id", "new-device"}}, "");
    // Both posts send the same encoded form, time stamp and digest included. Post() would sign a
    // new form each time, which would no longer be a repeat once the clock had moved on.
    EXPECT_EQ(client.PostBody("/v1/user/login", TestClient::Encode(form))["code"], 0);
    EXPECT_EQ(client.PostBody("/v1/user/login", TestClient::Encode(form))["msg"], "replayed request");
}

TEST_P(SchemaTest, NewerDatabaseIsRefusedWithAClearMessage) {
    // Creating and dropping a server brings the empty store to the latest schema, so
    // schema_version exists for the update below.
    StartServer().reset();
    m_Connection->Query("UPDATE schema_version SET version = ?", Schema::Latest + 1).Run();
    try {
        StartServer();
        FAIL() << "a server started on a newer database";
    } catch (const DatabaseError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("schema version " + std::to_string(Schema::Latest + 1)), std::string::npos)
            << message;
        EXPECT_NE(message.find("newer server"), std::string::npos) << message;
    }
    // A refused start must leave the stored version as it was.
    EXPECT_EQ(Schema::VersionOf(*m_Connection), Schema::Latest + 1);
}

TESSELLE_ON_BOTH_STORES(SchemaTest);

} // namespace
} // namespace Tesselle::GameServer::Testing
