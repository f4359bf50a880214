#include "server/FormFields.h"

#include "server/FieldError.h"
#include "server/Money.h"

#include <httplib.h>

#include <charconv>

namespace Tesselle::GameServer {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(next)) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace

std::optional<FormFields> FormFields::Parse(const std::string& body) {
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    FormFields fields;
    for (auto& [name, value] : params) {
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
    return *value;
}

const std::string& FormFields::Text(std::string_view name, std::size_t maxBytes) const {
    const std::string& value = Required(name);
    if (value.size() > maxBytes || !IsValidUtf8(value)) {
        throw FieldError("field " + std::string(name) + " must be UTF-8 text of at most " +
                         std::to_string(maxBytes) + " bytes");
    }
    return value;
}

int FormFields::Int(std::string_view name) const {
    const std::string& value = Required(name);
    int result = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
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
