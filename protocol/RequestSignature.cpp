/*
 * Turns a request's fields into text, signs them and checks a received signature. FieldTexts
 * converts a record into sorted fields, Digest hashes their values with the secret, and Verify
 * recomputes that digest and compares it with the one received. Both sides must produce identical
 * text for each value, or the digests differ.
 */
#include "protocol/RequestSignature.h"

#include "engine/crypto/ConstantTime.h"
#include "engine/crypto/Md5.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Tesselle::Protocol {

namespace {

constexpr const char* DigestField = "digest";

std::string FloatText(double value) {
    // std::to_chars would write "inf" or "nan" without reporting an error, so these are refused
    // beforehand.
    if (!std::isfinite(value))
        throw std::invalid_argument("a request field is a float that is not finite");
    // Fixed notation, shortest digits that read back as the same number: the record writer
    // already made the double the float's shortest decimal, so 0.05f travels as "0.05".
    std::array<char, 400> text{};
    // Fixed notation can run long: the largest double has 309 digits before the point.
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc())
        throw std::invalid_argument("a request field's float has no decimal text");
    std::string result(text.data(), end);
    // A whole number comes out without a point, so 5.0 gives "5" and becomes "5.0" here.
    if (result.find('.') == std::string::npos)
        result += ".0";
    return result;
}

} // namespace

std::string RequestSignature::FieldText(const nlohmann::ordered_json& value) {
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::string:
        return value.get_ref<const std::string&>();
    case nlohmann::ordered_json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case nlohmann::ordered_json::value_t::number_float:
        return FloatText(value.get<double>());
    case nlohmann::ordered_json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    default:
        throw std::invalid_argument(std::string("a request field cannot be sent as text: it is ") +
                                    value.type_name());
    }
}

RequestSignature::Fields RequestSignature::FieldTexts(const nlohmann::ordered_json& object) {
    Fields fields;
    // The map sorts by name, so the record's declaration order has no effect on the digest; one
    // unsendable value throws and no fields are returned.
    for (const auto& [name, value] : object.items())
        fields.emplace(name, FieldText(value));
    return fields;
}

std::string RequestSignature::Digest(const Fields& fields, std::string_view secret) {
    std::string signedText;
    // Names only decide the order and are not hashed: b = "2" and a = "1" with secret "k" give
    // "12k". Skipping the digest field lets Verify pass the received fields as they are.
    for (const auto& [name, value] : fields)
        if (name != DigestField)
            signedText += value;
    signedText += secret;
    return Engine::Md5::HexDigest(signedText);
}

bool RequestSignature::Verify(const Fields& fields, std::string_view secret) {
    const auto digest = fields.find(DigestField);
    // The presence test comes first, so the end iterator is never dereferenced.
    return digest != fields.end() && Engine::ConstantTime::Equals(Digest(fields, secret), digest->second);
}

} // namespace Tesselle::Protocol
