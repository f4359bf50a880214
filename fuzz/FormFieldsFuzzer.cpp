// Feeds a request body to the server's form parser and every field to the typed readers the
// endpoints use. Property: the game's form encoder, given the parsed fields, writes a body the
// parser reads back as the same fields (the digest is taken over the decoded values, so both
// sides must agree on every byte).
#include "fuzz/FuzzTarget.h"

#include "engine/net/HttpForm.h"
#include "server/FieldError.h"
#include "server/FormFields.h"

#include <optional>
#include <string>

namespace {

using namespace Tesselle;

void ReadTyped(const GameServer::FormFields& fields, const std::string& name) {
    try {
        (void)fields.Text(name, 64);
    } catch (const GameServer::FieldError&) {
    }
    try {
        (void)fields.Int(name);
    } catch (const GameServer::FieldError&) {
    }
    try {
        (void)fields.Amount(name);
    } catch (const GameServer::FieldError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<GameServer::FormFields> fields =
        GameServer::FormFields::Parse(std::string(Fuzz::Text(data, size)));
    if (!fields)
        return 0;
    Engine::HttpForm form;
    for (const auto& [name, value] : fields->All()) {
        ReadTyped(*fields, name);
        form.Add(name, value);
    }
    const std::optional<GameServer::FormFields> again = GameServer::FormFields::Parse(form.Encode());
    Fuzz::Expect(again && again->All() == fields->All(), "an encoded form parses back to the same fields");
    return 0;
}
