// Feeds a request body to the checks every signed request passes: first as it came (a digest
// the fuzzer cannot forge), then signed again with the server's secret, so that the checks
// behind the digest (package, time stamp, replay guard) see the fuzzer's fields too.
// Properties: a re-signed request passes the digest check; a request that passes every check
// is reserved once, its copy refused until it is released.
#include "fuzz/FuzzTarget.h"

#include "engine/net/HttpForm.h"
#include "protocol/RequestSignature.h"
#include "server/Database.h"
#include "server/FormFields.h"
#include "server/RequestVerifier.h"
#include "server/ServerConfig.h"

#include <optional>
#include <string>

namespace {

using namespace Tesselle;

constexpr const char* Secret = "Fz7Qm2Lw9Xc4Vb8Nn1Kd6Hs3Jt5Rp0Ya";
// 2026-01-01 00:00:00 UTC: a fixed clock, so the corpus's stamps stay fresh.
constexpr std::int64_t Now = 1767225600;
constexpr const char* Path = "/dev/v1/fuzz";

struct Server {
    GameServer::ServerConfig config = GameServer::ServerConfig::Defaults();
    // One connection: every connection to ":memory:" would be a database of its own.
    GameServer::Database db{":memory:", 1};
    GameServer::RequestVerifier verifier{config, Secret, db};
};

Server& TheServer() {
    static Server server;
    return server;
}

std::optional<GameServer::FormFields> Resigned(const GameServer::FormFields& fields) {
    Engine::HttpForm form;
    for (const auto& [name, value] : fields.All())
        if (name != "digest")
            form.Add(name, value);
    form.Add("digest", Protocol::RequestSignature::Digest(fields.All(), Secret));
    return GameServer::FormFields::Parse(form.Encode());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<GameServer::FormFields> fields =
        GameServer::FormFields::Parse(std::string(Fuzz::Text(data, size)));
    if (!fields)
        return 0;
    Server& server = TheServer();
    (void)server.verifier.Refusal(*fields, Now);

    const std::optional<GameServer::FormFields> signedFields = Resigned(*fields);
    Fuzz::Expect(signedFields.has_value(), "a re-signed form parses");
    Fuzz::Expect(Protocol::RequestSignature::Verify(signedFields->All(), Secret),
                 "a re-signed form verifies");
    if (server.verifier.Refusal(*signedFields, Now))
        return 0;
    Fuzz::Expect(server.verifier.ReserveOnce(*signedFields, Path, Now), "a fresh request is reserved");
    Fuzz::Expect(!server.verifier.ReserveOnce(*signedFields, Path, Now), "its copy is refused");
    server.verifier.Release(*signedFields, Path);
    return 0;
}
