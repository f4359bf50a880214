/*
 * Runs the game's login over HTTPS against the reference server and checks which certificates the
 * client accepts. Each case picks the certificate served and whether the client is given the CA
 * file, then expects either a token or a given reason for refusal. The server starts first,
 * because the client's settings need the port it was given.
 */
#include "game/server/ServerManager.h"

#include "server/GameServer.h"
#include "tests/game/server/ClientSession.h"
#include "tests/server/TestCertificates.h"

#include <gtest/gtest.h>

namespace Tesselle::Server {
namespace {

using GameServer::Testing::CertificateFiles;
using GameServer::Testing::TempFolder;
using GameServer::Testing::TestCertificates;
using Testing::ClientSession;

// Built on the first call and kept until the program ends, so the cases share one set of
// certificates and the CA file they name.
const TestCertificates& Certificates() {
    static const TestCertificates certificates;
    return certificates;
}

struct TlsCase {
    const char* name;
    // A member function pointer rather than the files themselves, so listing the cases does not
    // build any certificates; the test calls it when it runs.
    CertificateFiles (TestCertificates::*served)() const;
    bool trustTheCa;
    // Empty: the login succeeds; otherwise the reason it is refused says this.
    const char* refusal;
};

class TlsLoginTest : public ::testing::TestWithParam<TlsCase> {};

// The game's client against the reference server over HTTPS, trusting the private CA by
// SERVER_CA_FILE (--ca-file) or only the system's store.
TEST_P(TlsLoginTest, CertificateIsTrustedOnlyWhenValidForTheHost) {
    const TlsCase& c = GetParam();
    const CertificateFiles served = (Certificates().*c.served)();
    // Both folders are declared before the server and the session that use them, so they are
    // destroyed after them.
    TempFolder serverFolder;
    TemporaryFolder gameFolder;
    GameServer::ServerOptions options;
    options.secret = Testing::TestSecret;
    options.databaseFile = serverFolder.Path() / "server.db";
    options.tlsCertFile = served.certificate;
    options.tlsKeyFile = served.key;
    options.threads = 4;
    GameServer::GameServer server(std::move(options));
    // Port 0 lets the system choose a free port, and Start returns the one it got.
    const std::string base = "https://127.0.0.1:" + std::to_string(server.Start("127.0.0.1", 0));

    GameSettings settings;
    settings.serverUrl = base;
    // The same secret as the server's, so that a refusal comes from the certificate and not from
    // the signature.
    settings.serverSecret = Testing::TestSecret;
    // An empty path names no extra CA, which leaves the system's store.
    settings.serverCaFile = c.trustTheCa ? Certificates().CaFile() : "";
    ClientSession session(settings, gameFolder.Path());
    if (*c.refusal == '\0') {
        session.Await(ServerManager::LoginAsync());
        EXPECT_FALSE(ServerManager::Token().Value().empty());
        return;
    }
    try {
        session.Await(ServerManager::LoginAsync());
        // Records the failure without leaving the test, so the token is still checked below.
        ADD_FAILURE() << "logged in with a certificate that should be refused";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
    }
    EXPECT_TRUE(ServerManager::Token().Value().empty());
}

// The cases for another host name and for expiry trust the CA, so the name or the date is what
// fails. The first and last serve the same certificate and differ only in trust. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(, TlsLoginTest,
                         ::testing::Values(TlsCase{"PrivateCa", &TestCertificates::Loopback, true, ""},
                                           TlsCase{"AnotherHostName", &TestCertificates::OtherHost, true,
                                                   "no alternative certificate subject name matches"},
                                           TlsCase{"Expired", &TestCertificates::Expired, true,
                                                   "certificate has expired"},
                                           TlsCase{"SelfSignedWithoutCaFile", &TestCertificates::SelfSigned,
                                                   false, "self-signed certificate"},
                                           TlsCase{"PrivateCaWithoutCaFile", &TestCertificates::Loopback,
                                                   false, "unable to get local issuer certificate"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Tesselle::Server
