#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Tesselle::Protocol {

// How a game API request is signed: every form field but "digest", in name order (byte order),
// the values' texts concatenated, the shared secret appended, MD5 in lower-case hex. The game
// signs what it sends, the server checks what it received; both go through here.
class RequestSignature {
public:
    // A form's fields by name, the order in which the digest takes them.
    using Fields = std::map<std::string, std::string, std::less<>>;

    // A record field's value as it travels, the same in the form and in the digest: a string
    // unchanged, an integer in decimal digits, a float as its shortest decimal text with a point
    // ("0.05", "5.0"), a bool as true/false. Throws std::invalid_argument for anything else (a
    // null, a list, a record, a float that is not finite).
    static std::string FieldText(const nlohmann::ordered_json& value);
    // The fields of a flat object, each as its FieldText.
    static Fields FieldTexts(const nlohmann::ordered_json& object);

    static std::string Digest(const Fields& fields, std::string_view secret);
    // True when the fields carry a "digest" that is the digest of the others. The comparison takes
    // the same time wherever the digests differ.
    static bool Verify(const Fields& fields, std::string_view secret);
};

} // namespace Tesselle::Protocol
