/*
 * Turns a form body into a map of names and values, then reads typed values out of it. Parse comes
 * first; Text, Int and Amount all go through Required, so a missing field and a malformed one both
 * end in a FieldError that names the field.
 */
#include "server/FormFields.h"

#include "protocol/Utf8Check.h"
#include "server/FieldError.h"
#include "server/Money.h"

#include <httplib.h>

#include <charconv>

namespace Tesselle::GameServer {

std::optional<FormFields> FormFields::Parse(const std::string& body) {
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    FormFields fields;
    for (auto& [name, value] : params) {
        // httplib::Params can hold one name with several values, while m_Fields takes a name once,
        // so a failed emplace reveals the repeat.
        if (!fields.m_Fields.emplace(name, value).second) {
            return std::nullopt;
        }
    }
    return fields;
}

const std::string* FormFields::Find(std::string_view name) const {
    const auto it = m_Fields.find(name);
    return it == m_Fields.end() ? nullptr : &it->second;
}

const std::string& FormFields::Required(std::string_view name) const {
    const std::string* value = Find(name);
    if (!value) {
        throw FieldError("missing field " + std::string(name));
    }
    // The reference points into m_Fields and must not outlive this object.
    return *value;
}

const std::string& FormFields::Text(std::string_view name, std::size_t maxBytes) const {
    const std::string& value = Required(name);
    if (value.size() > maxBytes || !Protocol::Utf8Check::IsWellFormed(value)) {
        throw FieldError("field " + std::string(name) + " must be UTF-8 text of at most " +
                         std::to_string(maxBytes) + " bytes");
    }
    return value;
}

int FormFields::Int(std::string_view name) const {
    const std::string& value = Required(name);
    int result = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12a". A minus is accepted, a leading plus or space is not, and a number too large for int
    // sets the error.
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        throw FieldError("field " + std::string(name) + " must be an integer");
    }
    return result;
}

double FormFields::Amount(std::string_view name) const {
    const std::optional<double> amount = Money::ParseClientAmount(Required(name));
    if (!amount) {
        throw FieldError("field " + std::string(name) + " must be a finite amount between 0 and " +
                         std::to_string(Money::MaxCents / 100));
    }
    return *amount;
}

} // namespace Tesselle::GameServer
