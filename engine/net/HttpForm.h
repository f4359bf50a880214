#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// An application/x-www-form-urlencoded body. Fields keep the order they were added in (a
// signed request's fields go out in a fixed order), and a name may repeat.
class HttpForm {
public:
    HttpForm() = default;
    HttpForm(std::initializer_list<std::pair<std::string, std::string>> fields) : m_Fields(fields) {}

    HttpForm& Add(std::string name, std::string value);
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return m_Fields; }

    // name=value pairs joined by '&', each side escaped.
    std::string Encode() const;

    // Percent-escapes every byte except A-Z a-z 0-9 - . _ ~ (so a space is %20 and '+' is
    // %2B: a Base64 value survives a server that reads '+' as a space).
    static std::string Escape(std::string_view text);

private:
    std::vector<std::pair<std::string, std::string>> m_Fields;
};

} // namespace Engine
