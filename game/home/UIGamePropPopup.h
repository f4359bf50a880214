#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBasePage.h"
#include "game/board/GamePropConfig.h"
#include "game/board/GamePropType.h"
#include "sdk/bridge/AdsButton.h"

#include <functional>
#include <memory>

namespace Tesselle::UI::Game {

// Describes one prop and offers it for a rewarded video. Opened with [GamePropType].
class UIGamePropPopup : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* AdPlacement = "ad_rv_auto";

    Engine::Ref<Engine::Image> PropIcon;
    Engine::Ref<Engine::Text> PropDescLbl;
    Engine::Ref<SDK::Ads::AdsButton> GetPropButton;
    std::shared_ptr<const Engine::Sprite> GetButtonEnSprite;
    Engine::Ref<Engine::Button> CloseButton;
    // Beside the video: a player with no prop and no video left can buy one.
    Engine::Ref<Engine::Button> ShopButton;
    std::shared_ptr<const GamePropConfig> PropConfig;
    // Called with the prop when its video has paid.
    std::function<void(GamePropType)> OnGetPropAction;

    GamePropType CurrentPropType() const { return m_CurrentPropType; }
    // Shows that prop's icon and description.
    void SetCurrentPropType(GamePropType type);

    void OnCreate(const KorvoFramework::Objects& objects) override;
    // A rewarded video was watched to its reward: the prop is the player's, the popup closes.
    void OnGetPropClicked();
    void OnCloseClicked();
    // Opens the tool shop in the popup's place.
    void OnShopClicked();

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBasePage::DeclareFields(fields);
        fields.AddRequired("PropIcon", &UIGamePropPopup::PropIcon);
        fields.AddRequired("PropDescLbl", &UIGamePropPopup::PropDescLbl);
        fields.AddRequired("GetPropButton", &UIGamePropPopup::GetPropButton);
        fields.Add("GetButtonEnSprite", &UIGamePropPopup::GetButtonEnSprite);
        fields.AddRequired("CloseButton", &UIGamePropPopup::CloseButton);
        fields.AddRequired("ShopButton", &UIGamePropPopup::ShopButton);
        fields.AddRequired("PropConfig", &UIGamePropPopup::PropConfig);
        fields.Add("m_CurrentPropType", &UIGamePropPopup::m_CurrentPropType);
    }

protected:
    void Awake() override;

private:
    GamePropType m_CurrentPropType = GamePropType::Refresh;
};

} // namespace Tesselle::UI::Game
