#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Tesselle::Protocol {

// How an answer's JSON envelope travels as the HTTP body: its UTF-8 text, Base64-encoded, the
// characters in reverse order.
class AnswerCodec {
public:
    // A text that is not valid UTF-8 is written with U+FFFD in its place: a slip in a text
    // never turns into a failed answer.
    static std::string Encode(const nlohmann::ordered_json& envelope);
    // The envelope's JSON text; none when the body is not reversed strict Base64 of valid UTF-8.
    static std::optional<std::string> Decode(std::string_view body);
};

} // namespace Tesselle::Protocol
