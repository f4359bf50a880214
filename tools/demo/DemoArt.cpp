/*
 * Starts asynchronous loads for a fixed list of sprites, the block sprites and the click sound,
 * then runs the main loop until their tasks have completed. Only then are the results read and
 * moved into a DemoArt. A null result is reported by name, so a DemoArt that is returned holds
 * every listed sprite and the sound.
 */
#include "tools/demo/DemoArt.h"

#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/MainLoop.h"

#include <stdexcept>

namespace Tesselle::Demo {

namespace {

constexpr const char* ArtPrefix = "Assets/AddressAssets/Game/Art/";
constexpr const char* ClickKey = "Assets/AddressAssets/Game/Audios/sound_click.mp3";
// Loads take a frame or two each, and all run at once.
constexpr int MaximumLoadFrames = 600;

const char* const SpritePaths[] = {
    "backgrounds/bg_game",
    "ui/board_frame",
    "ui/top_bar",
    "ui/button_orange",
    "ui/progress_track",
    "ui/progress_fill",
    "ui/pill",
    "ui/badge",
    "ui/chip",
    "ui/panel_popup",
    "ui/dim",
    "icons/icon_coin",
    "icons/icon_cash",
    "icons/icon_energy",
    "icons/icon_hammer",
    "icons/icon_refresh",
    "icons/icon_change",
    "icons/finger",
    "effects/star",
};
const char* const Blocks[] = {"blocks/block_red", "blocks/block_yellow", "blocks/block_green",
                              "blocks/block_blue", "blocks/block_purple"};

} // namespace

DemoArt DemoArt::Load(Engine::MainLoop& loop) {
    Engine::AssetSystem& assets = loop.Service<Engine::AssetSystem>();
    std::vector<std::pair<std::string, Engine::Task<Engine::AssetPointer<Engine::Sprite>>>> sprites;
    DemoArt art;
    // Each task is kept beside its short path, which later becomes the map key: "ui/pill" is
    // loaded from ArtPrefix plus "ui/pill.png" but looked up as "ui/pill".
    for (const char* path : SpritePaths)
        sprites.emplace_back(path, assets.LoadAsync<Engine::Sprite>(std::string(ArtPrefix) + path + ".png"));
    for (const char* path : Blocks) {
        sprites.emplace_back(path, assets.LoadAsync<Engine::Sprite>(std::string(ArtPrefix) + path + ".png"));
        // The names keep the order of Blocks. DemoScene picks them by index from a seeded
        // generator, so reordering the array changes the colours of its board.
        art.m_BlockNames.push_back(path);
    }
    Engine::Task<Engine::AssetPointer<Engine::AudioClip>> click =
        assets.LoadAsync<Engine::AudioClip>(ClickKey);
    auto done = [&] {
        for (auto& [path, task] : sprites)
            if (!task.IsCompleted())
                return false;
        return click.IsCompleted();
    };
    if (!loop.RunUntil(done, MaximumLoadFrames))
        throw std::runtime_error("the demo's art did not load");
    for (auto& [path, task] : sprites) {
        auto sprite = task.GetResult();
        // A completed task can still hold a null pointer; checking here keeps Sprite() from
        // handing one out.
        if (!sprite)
            throw std::runtime_error("missing art: " + path);
        art.m_Sprites[path] = std::move(sprite);
    }
    art.m_Click = click.GetResult();
    if (!art.m_Click)
        throw std::runtime_error(std::string("missing sound: ") + ClickKey);
    return art;
}

} // namespace Tesselle::Demo
