/*
 * Folds pairs of hex digits into four byte slots, with alpha preset to 255 for the six-digit form.
 */
#include "engine/scene/HexColor.h"

#include <cstdint>

namespace Engine {

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    std::uint32_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        std::uint32_t& byte = bytes[(i - 1) / 2];
        // Odd indices start a byte and even ones complete it: in "#FF8000", i = 3 sets slot 1 to 8
        // and i = 4 makes it 8 * 16 + 0 = 128. Starting from 0 also discards the preset alpha.
        byte = (i % 2 == 1 ? 0 : byte * 16) + static_cast<std::uint32_t>(digit);
    }
    return Color::FromBytes(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                            static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
}

} // namespace Engine
