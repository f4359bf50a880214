/*
 * Collects name and value pairs and joins them into a percent-encoded form body, in the order
 * added, duplicates included.
 */
#include "engine/net/HttpForm.h"

namespace Engine {

HttpForm& HttpForm::Add(std::string name, std::string value) {
    m_Fields.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string HttpForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : m_Fields) {
        // Even an empty name and value leave "=" behind, so `out` is empty only before the first
        // field.
        if (!out.empty())
            out += '&';
        out += Escape(name);
        out += '=';
        out += Escape(value);
    }
    return out;
}

std::string HttpForm::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, a byte above 0x7F would be negative and index outside kHex.
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                          byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // High half first: a space, 0x20, becomes %20, not "+".
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

} // namespace Engine
