#pragma once

#include "engine/assets/AssetPointer.h"
#include "engine/ui/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class MainLoop;
} // namespace Engine

namespace Tesselle::Demo {

// The game's art and the click sound, loaded by address before the demo scene is built.
class DemoArt {
public:
    // Loads everything, running frames of `loop` until it has. Throws std::runtime_error
    // naming what is missing.
    static DemoArt Load(Engine::MainLoop& loop);

    // The sprite of "Game/Art/<path>.png"; throws std::out_of_range for one not loaded.
    const std::shared_ptr<const Engine::Sprite>& Sprite(const std::string& path) const {
        return m_Sprites.at(path);
    }
    const std::vector<std::string>& BlockNames() const { return m_BlockNames; }
    const std::shared_ptr<Engine::AudioClip>& ClickSound() const { return m_Click; }

private:
    std::map<std::string, std::shared_ptr<const Engine::Sprite>> m_Sprites;
    std::vector<std::string> m_BlockNames;
    std::shared_ptr<Engine::AudioClip> m_Click;
};

} // namespace Tesselle::Demo
