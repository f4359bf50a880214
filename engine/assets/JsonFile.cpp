#include "engine/assets/JsonFile.h"

#include "engine/assets/AssetFormatError.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace Engine {

namespace {
// "line:column" (both from 1) of a byte offset.
std::string LineAndColumn(const std::string& text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}
} // namespace

JsonValue ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AssetFormatError(file.string(), "", "cannot be read");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        JsonValue parsed = JsonValue::parse(text);
        return parsed;
    } catch (const nlohmann::json::parse_error& error) {
        // nlohmann counts bytes from 1 and stops at the end of the token that does not fit.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        std::string message = error.what();
        // Its own text repeats the place: keep only what went wrong.
        const std::size_t place = message.find("parse error");
        const std::size_t detail = place == std::string::npos ? place : message.find(": ", place);
        if (detail != std::string::npos)
            message = message.substr(detail + 2);
        throw AssetFormatError(file.string(), LineAndColumn(text, offset), message);
    }
}

} // namespace Engine
