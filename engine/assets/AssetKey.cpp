/*
 * Turns asset keys into file paths and takes names apart. FileOf checks a key step by step while
 * it builds the path, and throws through Refuse at the first bad step, so a partly built path is
 * never returned.
 */
#include "engine/assets/AssetKey.h"

#include <stdexcept>

namespace Engine::AssetKey {

namespace {
[[noreturn]] void Refuse(std::string_view key, const char* why) {
    throw std::invalid_argument("refused asset key \"" + std::string(key) + "\": " + why);
}
} // namespace

std::filesystem::path FileOf(const std::filesystem::path& root, std::string_view key) {
    if (key.substr(0, Prefix.size()) != Prefix)
        Refuse(key, "it must start with Assets/");
    std::filesystem::path file = root;
    std::string_view rest = key.substr(Prefix.size());
    if (rest.empty())
        Refuse(key, "it names no file");
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        if (step.empty() || step == "." || step == "..")
            Refuse(key, "empty, . and .. steps are not allowed");
        // The cast matters where char is signed: bytes of 0x80 and above would otherwise be
        // negative and be refused as control characters.
        for (char c : step)
            if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
                Refuse(key, "backslashes, colons and control characters are not allowed");
        file /= std::string(step);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Without this test the loop would simply end, and Assets/UI/ would pass as Assets/UI.
        if (slash != std::string_view::npos && rest.empty())
            Refuse(key, "it ends with a slash");
    }
    return file;
}

std::string OfResource(std::string_view path, std::string_view extension) {
    return std::string(Prefix) + "Resources/" + std::string(path) + std::string(extension);
}

std::string Stem(std::string_view key) {
    const std::size_t slash = key.rfind('/');
    std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // Only the last dot counts, so a.b.c gives a.b; a name that starts with its only dot is kept
    // whole.
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

bool HasExtension(std::string_view key) {
    const std::size_t slash = key.rfind('/');
    const std::size_t dot = key.rfind('.');
    // The dot must come after the first character of the last step: Assets/v1.2/readme and
    // Assets/.hidden have no extension.
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash + 1);
}

} // namespace Engine::AssetKey
