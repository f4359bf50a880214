#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/UIBasePage.h"
#include "game/board/GameAudio.h"
#include "game/home/UIGameFailPopupType.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Tesselle::SDK::Ads {
class AdsButton;
}

namespace Tesselle::UI::Game {

// The end-of-board question: continue at the same level and score, or restart from level 1.
// Opened with no arguments after a failed board (Fail), or with [NewOpen] when the game
// opens with a score from an earlier run, which it then names. The opener sets the two
// actions; either button runs its action and closes the popup.
class UIGameFailPopup : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* Path = "Game/UIGameFailPopup";
    static constexpr const char* ClickSound = GameAudio::ClickSound;

    Engine::Ref<Engine::Button> RestartBtn;
    Engine::Ref<Engine::Button> ContinueBtn;
    // A rewarded video whose reward is the restart.
    Engine::Ref<SDK::Ads::AdsButton> RestartAdsBtn;
    std::function<void()> OnRestartAction;
    std::function<void()> OnContinueAction;
    // The yuan edition's texts, always hidden here.
    Engine::Ref<Engine::Text> NewOpenText;
    Engine::Ref<Engine::Text> FailText;
    Engine::Ref<Engine::Text> NewOpenTextUS;
    Engine::Ref<Engine::Text> FailTextUS;
    std::shared_ptr<const Engine::Sprite> ButtonContinueSpriteUS;
    std::shared_ptr<const Engine::Sprite> ButtonRestartSpriteUS;

    UIGameFailPopupType m_CurrentType() const { return _type; }
    // Shows the text of `type`: the earlier run's score for NewOpen, the template's for Fail.
    void SetCurrentType(UIGameFailPopupType type);

    // The line that names the earlier run's score.
    static std::string NewOpenLine(int score);

    // [type], or no arguments for Fail.
    void OnCreate(const KorvoFramework::Objects& objects) override;
    void OnRestartClicked();
    void OnContinueClicked();

    static void DeclareFields(Engine::FieldList<UIGameFailPopup>& fields);

protected:
    void Awake() override;

private:
    void Answer(const std::function<void()>& action);

    UIGameFailPopupType _type = UIGameFailPopupType::Fail;
};

} // namespace Tesselle::UI::Game
