#pragma once

#include "protocol/RequestSignature.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tesselle::GameServer {

// The fields of one URL-encoded form body, kept sorted by name: the order in which the digest
// signs them (see Protocol::RequestSignature).
class FormFields {
public:
    // Empty when a name occurs twice: which of the two values was signed would be a guess.
    static std::optional<FormFields> Parse(const std::string& body);

    const Protocol::RequestSignature::Fields& All() const { return m_Fields; }
    const std::string* Find(std::string_view name) const;

    // Typed record fields. Each throws FieldError naming the field when it is missing or not of
    // its type. Text must be valid UTF-8 and at most `maxBytes` long.
    const std::string& Text(std::string_view name, std::size_t maxBytes) const;
    int Int(std::string_view name) const;
    // A money amount in currency units, finite and within Money::MaxCents.
    double Amount(std::string_view name) const;

private:
    const std::string& Required(std::string_view name) const;

    Protocol::RequestSignature::Fields m_Fields;
};

} // namespace Tesselle::GameServer
