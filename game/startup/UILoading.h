#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/UIBasePage.h"

#include <memory>

namespace Engine {
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Tesselle::Protocol {
struct GameConfigResponse;
}
namespace Tesselle::Server {
using Protocol::GameConfigResponse;
}

namespace Tesselle {

// The loading page of the boot scene. When the page manager adopts it, it restores the player
// from the device store, starts the login without waiting for it, and fills its progress bar
// in 1.25 s of game time; the frame after the bar is full it loads the game scene, whether or
// not the login has finished.
class UILoading : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* GameSceneAddress = "Game/GameScene";
    // The bar's fill per second of game time.
    static constexpr float ProgressSpeed = 0.8f;

    std::shared_ptr<const Engine::Sprite> bgSprite;
    std::shared_ptr<const Engine::Sprite> titleSprite;
    // The moving part of the bar: it slides right by its own width as the progress goes 0 to 1.
    Engine::Ref<Engine::RectTransform> progressImage;
    Engine::Ref<Engine::Image> bgImage;
    Engine::Ref<Engine::Image> titleImage;
    Engine::Ref<Engine::Image> catImage;
    Engine::Ref<Engine::Image> catFootCloudImage;
    Engine::Ref<Engine::Text> descAppleText;

    float Progress() const { return m_Progress; }
    // Keeps the progress, clamped to 0..1, and moves the bar to it.
    void SetProgress(float value);

    void OnCreate(const KorvoFramework::Objects& objects) override;
    // The player agreed to the terms (always, in this edition): restore, log in, load.
    void OnAgree(bool agreed);

    // Restores the player record from the device store and mirrors it back from then on.
    static void InitPlayerData();
    // Server time, login (or the stored token) with the user information, tried again until it
    // succeeds, then the game configuration. A failure of the configuration ends it; whoever
    // starts it without waiting has it logged.
    static Engine::Task<void> Login();
    // Takes the ad pacing and the withdrawal-condition text of the server's configuration.
    static void InitConfig(const Server::GameConfigResponse& gameConfig);

    static void DeclareFields(Engine::FieldList<UILoading>& fields);

protected:
    void Awake() override;

private:
    Engine::Task<void> ProgressRoutine();

    float m_Progress = 0;
    Engine::Task<void> m_ProgressRoutine;
};

} // namespace Tesselle
