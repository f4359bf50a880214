#pragma once

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Image;
class MainLoop;
class ParticleSystem;
class Text;
} // namespace Engine

namespace Tesselle::Demo {

class DemoArt;

// A screen of the game as a player sees it: the background, the top bar with coins, cash and
// energy, the level and its score bar, a 10 × 10 board of blocks, score labels over it,
// texts in Chinese and in rich text, prop chips and a start button — 100 blocks and 20
// texts in all. Animated, the score bar fills, a coin flies to the counter, the labels
// float up and the guide's finger bobs; a click on the start button bounces it, plays the
// click sound and bursts stars.
class DemoScene {
public:
    DemoScene(Engine::MainLoop& loop, const DemoArt& art, bool animated);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    Engine::Button& StartButton() const { return *m_Button; }
    int Clicks() const { return m_Clicks; }

private:
    // An element centred at `centre` (canvas units from its parent's centre).
    Engine::GameObject* Element(Engine::GameObject& parent, const std::string& name, Engine::Vector2 centre,
                                Engine::Vector2 size);
    Engine::Image* Picture(Engine::GameObject& parent, const std::string& name, const std::string& sprite,
                           Engine::Vector2 centre, Engine::Vector2 size);
    Engine::Text* Label(Engine::GameObject& parent, const std::string& name, const std::string& text,
                        Engine::Vector2 centre, Engine::Vector2 size, float fontSize);
    void BuildTopBar(Engine::GameObject& canvas);
    void BuildBoard(Engine::GameObject& canvas);
    void BuildControls(Engine::GameObject& canvas);
    void Animate();
    void OnStartClicked();

    Engine::MainLoop& m_Loop;
    const DemoArt& m_Art;
    Engine::GameObject* m_Canvas = nullptr;
    Engine::Button* m_Button = nullptr;
    Engine::Image* m_ScoreFill = nullptr;
    Engine::Text* m_Coins = nullptr;
    Engine::GameObject* m_FlyingCoin = nullptr;
    Engine::GameObject* m_Finger = nullptr;
    std::vector<Engine::GameObject*> m_ScoreLabels;
    Engine::ParticleSystem* m_Stars = nullptr;
    std::unique_ptr<Engine::AudioPlayer> m_ClickPlayer;
    int m_Clicks = 0;
    int m_CoinCount = 12580;
};

} // namespace Tesselle::Demo
