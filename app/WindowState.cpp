/*
 * Keeps the window's size as a small JSON object, reading back only sides that pass a range check
 * and reporting a failed write by exception.
 */
#include "app/WindowState.h"

#include "engine/device/DataFolder.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace Tesselle::App {

namespace {
// Larger than any screen: a value beyond it is a damaged file, not a size.
constexpr int MaximumSide = 1 << 15;

bool Usable(const nlohmann::json& side) {
    return side.is_number_integer() && side.get<int>() > 0 && side.get<int>() <= MaximumSide;
}
} // namespace

std::optional<WindowState::Size> WindowState::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    const nlohmann::json kept = nlohmann::json::parse(in, nullptr, false);
    // Unparsable text gives a discarded value, which is no object, and a missing side becomes
    // null, so both end here. The object test comes first because value() throws on other types.
    if (!kept.is_object() || !Usable(kept.value("width", nlohmann::json())) ||
        !Usable(kept.value("height", nlohmann::json())))
        return std::nullopt;
    return Size{kept["width"].get<int>(), kept["height"].get<int>()};
}

void WindowState::Save(const std::filesystem::path& file, Size size) {
    Engine::DataFolder::Ensure(file.parent_path());
    std::ofstream out(file, std::ios::trunc);
    out << nlohmann::json{{"width", size.width}, {"height", size.height}}.dump() << "\n";
    // Flushing now brings out a buffered write error that the destructor would swallow.
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace Tesselle::App
