// Feeds a JSON text to the record readers: every answer payload the game reads, the server's
// config file (as a whole record and as overrides of the defaults), and the request signer's
// field texts. Property: a record read from any text writes a JSON that reads back to a record
// writing the same JSON (floats keep their shortest text, integers their range).
#include "fuzz/AnswerRecords.h"
#include "fuzz/FuzzTarget.h"

#include "protocol/RequestSignature.h"
#include "server/ConfigRecords.h"
#include "server/ServerConfig.h"

#include <stdexcept>
#include <tuple>

namespace {

using namespace Tesselle;

using Records = decltype(std::tuple_cat(std::declval<Fuzz::AnswerRecords>(),
                                        std::declval<std::tuple<GameServer::ConfigFile>>()));

template <class T> void CheckRoundTrip(const nlohmann::ordered_json& json) {
    T record{};
    try {
        record = Engine::Json::FromJson<T>(json);
    } catch (const nlohmann::json::exception&) {
        return;
    }
    const nlohmann::ordered_json written = Engine::Json::ToOrderedJson(record);
    const nlohmann::ordered_json rewritten = Engine::Json::ToOrderedJson(Engine::Json::FromJson<T>(written));
    Fuzz::Expect(rewritten == written, "a record written and read back writes the same JSON");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(Fuzz::Text(data, size), nullptr, false);
    if (json.is_discarded())
        return 0;
    Fuzz::ForEachRecord<Records>([&]<class T>() { CheckRoundTrip<T>(json); });
    try {
        (void)GameServer::ServerConfig::WithOverrides(json);
    } catch (const std::invalid_argument&) {
    }
    if (json.is_object()) {
        try {
            (void)Protocol::RequestSignature::FieldTexts(json);
        } catch (const std::invalid_argument&) {
        }
    }
    return 0;
}
