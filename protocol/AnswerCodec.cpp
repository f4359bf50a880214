/*
 * Turns an answer's JSON envelope into its wire body and back, with Decode undoing Encode's steps
 * in the opposite order.
 */
#include "protocol/AnswerCodec.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"
#include "protocol/Utf8Check.h"

#include <algorithm>

namespace Tesselle::Protocol {

std::string AnswerCodec::Encode(const nlohmann::ordered_json& envelope) {
    std::string body =
        Engine::Base64::Encode(envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // Base64 text is plain ASCII, so reversing bytes reverses whole characters.
    std::reverse(body.begin(), body.end());
    return body;
}

std::optional<std::string> AnswerCodec::Decode(std::string_view body) {
    const std::string reversed(body.rbegin(), body.rend());
    try {
        std::string text = Engine::Base64::Decode(reversed);
        if (Utf8Check::IsWellFormed(text))
            return text;
    } catch (const Engine::CryptoError&) {
    }
    // Bad Base64 and bad UTF-8 both end here, so a caller sees a single kind of failure.
    return std::nullopt;
}

} // namespace Tesselle::Protocol
