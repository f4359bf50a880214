#pragma once

#include <string_view>

namespace Tesselle::Protocol {

// The one test of "valid UTF-8" for everything that crosses the wire: form text fields on the
// server, answer texts on the game's side.
class Utf8Check {
public:
    // Well-formed UTF-8 (RFC 3629): shortest forms only, no surrogates, nothing above U+10FFFF,
    // no sequence cut short.
    static bool IsWellFormed(std::string_view text);
};

} // namespace Tesselle::Protocol
