/*
 * Reads an image's size from the first 24 bytes of a PNG, without decoding pixels. An unreadable
 * or shorter file fails like one with the wrong signature.
 */
#include "engine/assets/PngInfo.h"

#include "engine/assets/AssetFormatError.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace Engine {

Vector2 ReadPngSize(const std::filesystem::path& file) {
    // The signature, then the IHDR chunk: length, type, width, height (big-endian).
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Bytes 0 to 7 are the signature, 8 to 11 the chunk length, 12 to 15 its type, 16 to 19 the
    // width and 20 to 23 the height.
    std::array<std::uint8_t, 24> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (!in || std::memcmp(header.data(), signature, sizeof signature) != 0 ||
        std::memcmp(header.data() + 12, "IHDR", 4) != 0)
        throw AssetFormatError(file.string(), "", "not a PNG image");
    const auto word = [&](std::size_t at) {
        // Widened before shifting, since a byte would promote to a signed int. The bytes 0, 0, 1,
        // 0 give 256.
        return static_cast<std::uint32_t>(header[at]) << 24 |
               static_cast<std::uint32_t>(header[at + 1]) << 16 |
               static_cast<std::uint32_t>(header[at + 2]) << 8 | header[at + 3];
    };
    const std::uint32_t width = word(16), height = word(20);
    if (width == 0 || height == 0)
        throw AssetFormatError(file.string(), "", "a PNG image of no size");
    return {static_cast<float>(width), static_cast<float>(height)};
}

} // namespace Engine
