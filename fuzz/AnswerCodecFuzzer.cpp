// Feeds an answer body to the envelope decoder, then what it decodes to the game's reading of
// an answer for every payload type. Properties: strict Base64 has one spelling per text, so the
// decoded text encodes back to the body; an envelope the encoder writes decodes to its own text.
#include "fuzz/AnswerRecords.h"
#include "fuzz/FuzzTarget.h"

#include "engine/crypto/Base64.h"
#include "game/server/ServerResponse.h"
#include "protocol/AnswerCodec.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using namespace Tesselle;

void ReadAsEveryAnswer(std::string_view text) {
    Fuzz::ForEachRecord<Fuzz::AnswerRecords>([&]<class T>() {
        try {
            (void)Server::ReadServerResponse<T>(text);
        } catch (const nlohmann::json::exception&) {
        } catch (const Server::ForbiddenException&) {
        }
    });
}

void CheckEncoderRoundTrip(std::string_view text) {
    const nlohmann::ordered_json envelope = nlohmann::ordered_json::parse(text, nullptr, false);
    if (envelope.is_discarded())
        return;
    const std::optional<std::string> decoded =
        Protocol::AnswerCodec::Decode(Protocol::AnswerCodec::Encode(envelope));
    Fuzz::Expect(decoded && *decoded == envelope.dump(), "an encoded envelope decodes to its own text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body = Fuzz::Text(data, size);
    if (const std::optional<std::string> text = Protocol::AnswerCodec::Decode(body)) {
        std::string again = Engine::Base64::Encode(*text);
        std::reverse(again.begin(), again.end());
        Fuzz::Expect(again == body, "a decoded body encodes back to itself");
        ReadAsEveryAnswer(*text);
        CheckEncoderRoundTrip(*text);
    }
    // Few mutations of a body stay Base64: the reader behind the decoder also gets the bytes as
    // they are, as if they had been decoded.
    ReadAsEveryAnswer(body);
    CheckEncoderRoundTrip(body);
    return 0;
}
