#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBasePage.h"

namespace Tesselle::UI::Shop {

// The cash a level-up paid: "+ amount" with a burst; on closing the displayed balance counts
// up by the amount. A guide reward (5 or more) offers only the got-it button; otherwise,
// online, the next-level button that spends one energy.
class UIDollorRewardPopup : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr int BurstDelayMs = 500;
    static constexpr float GuideReward = 5;

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> valueText;
    Engine::Ref<Engine::Button> gotitButton;
    Engine::Ref<Engine::Button> dollarNextButton;
    Engine::Ref<Engine::GameObject> dollorBoomParticalTemplate;
    Engine::Ref<Engine::GameObject> m_energyIcon;
    Engine::Ref<Engine::GameObject> m_energyPlaceIcon;
    Engine::Ref<Engine::Text> m_energyLbl;
    Engine::Ref<Engine::Text> m_energyTimeLbl;
    Engine::Ref<Engine::GameObject> EnergyObject;

    float Reward() const { return m_Reward; }
    bool IsGuideReward() const { return m_guideReward; }

    void OnCreate(const KorvoFramework::Objects& objects) override;
    void InitStatus();
    void ShowDollorBoom();
    void OnGetIt();
    Engine::Task<void> OnNextLevelAction();
    // The coins fly to the game page's cash bar and the displayed balance counts up by the reward.
    Engine::Task<void> PlayCashCollectionAnimation();
    Engine::Task<void> CloseAsync() override;

    static std::string ValueText(float amount);

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields);

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Task<void> ShowBoomLater(Engine::Ref<UIDollorRewardPopup> self);

    Engine::Ref<Engine::GameObject> m_DollorBoomPartical;
    float m_Reward = 0;
    bool m_guideReward = false;
    bool _nextLevelActioning = false;
    bool m_closing = false;
};

template <class T> void UIDollorRewardPopup::DeclareFields(Engine::FieldList<T>& fields) {
    UIBasePage::DeclareFields(fields);
    fields.Add("titleText", &UIDollorRewardPopup::titleText);
    fields.AddRequired("valueText", &UIDollorRewardPopup::valueText);
    fields.AddRequired("gotitButton", &UIDollorRewardPopup::gotitButton);
    fields.AddRequired("dollarNextButton", &UIDollorRewardPopup::dollarNextButton);
    fields.AddRequired("dollorBoomParticalTemplate", &UIDollorRewardPopup::dollorBoomParticalTemplate);
    fields.AddRequired("m_energyIcon", &UIDollorRewardPopup::m_energyIcon);
    fields.AddRequired("m_energyPlaceIcon", &UIDollorRewardPopup::m_energyPlaceIcon);
    fields.AddRequired("m_energyLbl", &UIDollorRewardPopup::m_energyLbl);
    fields.AddRequired("m_energyTimeLbl", &UIDollorRewardPopup::m_energyTimeLbl);
    fields.AddRequired("EnergyObject", &UIDollorRewardPopup::EnergyObject);
}

} // namespace Tesselle::UI::Shop
