/*
 * Declares the page that shows progress toward a milestone: references to its scene objects, the
 * bar's state and the actions behind its buttons. DeclareFields ties string names to the members
 * so that they can be filled from a template. UpgradeController opens the page with two boxed
 * values, one of them a milestone record and the other null. On a reached milestone it subscribes
 * to OnShouldClose and closes the page itself; between milestones it waits for the page to be
 * closed before it goes on.
 */
#pragma once

#include "engine/reactive/Subject.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBasePage.h"
#include "game/redeem/UIPandaBar.h"
#include "game/upgrade/LevelConfig.h"

#include <optional>

namespace Tesselle::Upgrade {

// The progress from the previous milestone toward a milestone: a bar and "(done/total)"
// levels. Opened with [record, null] the bar fills up (a milestone was reached, and the
// level-up controller replaces the popup by the cash popup once it is full); with [null,
// record] it advances one level and offers the next level.
class UIUpgradeLevelRewardPopup : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr int BarStartDelayMs = 1000;
    static constexpr const char* NativeAdPlacement = "native_levelcompleted";

    Engine::Ref<UI::Common::UIPandaBar> PandaBar;
    Engine::Ref<Engine::Button> tapButton;
    Engine::Ref<Engine::Image> progressMaskImage;
    Engine::Ref<Engine::Image> progressFillImage;
    Engine::Ref<Engine::Image> progressHandleImage;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::GameObject> dollorAnimationObject;
    Engine::Ref<Engine::GameObject> nativePlaceholderImage;
    Engine::Ref<Engine::Button> m_nextLevelBtn;
    Engine::Ref<Engine::Text> m_energyLbl;
    Engine::Ref<Engine::Text> m_energyTimeLbl;
    Engine::Ref<Engine::Button> m_addEnergyBtn;
    Engine::Ref<Engine::GameObject> m_energyIcon;
    Engine::Ref<Engine::GameObject> m_energyPlaceIcon;
    Engine::Ref<Engine::GameObject> EnergyObject;

    // Raised with the popup when the bar reaches 1.
    Engine::Subject<Engine::Ref<UIUpgradeLevelRewardPopup>> OnShouldClose;

    float Progress() const { return m_Progress; }
    // Clamped to 0..1; redraws the bar.
    void SetProgress(float progress);

    void OnCreate(const KorvoFramework::Objects& objects) override;
    Engine::Task<void> InitUI();
    void OnTapAction();
    Engine::Task<void> OnNextLevelAction();
    void OnAddEnergyAction();
    void OnClose() override;

    // The bar's texts.
    static std::string ProgressText(int done, int total);

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields);

protected:
    void Awake() override;
    void Update() override;

private:
    // `self` is a Ref to this page passed by value, so it can be tested after a wait; a bare
    // `this` cannot tell that the page is gone.
    Engine::Task<void> RunBar(Engine::Ref<UIUpgradeLevelRewardPopup> self, int aim, int total);

    // Change it through SetProgress, since a direct write skips the clamp and the redraw.
    float m_Progress = 0;
    float m_progressV = 1;
    int m_currentLevel = 0;
    int m_nextLevel = 0;
    float m_cashReward = 0;
    float m_currentCash = 0;
    float m_finalProgress = 0;
    // These two are optional because UpgradeController passes a null in place of one of the two
    // records at each opening.
    std::optional<LevelConfig> m_lastLevelConfig;
    std::optional<LevelConfig> m_levelConfig;
    bool _progressIsFull = false;
    bool _nextLevelActioning = false;
};

// The body stays in the header because every source file that instantiates it for its own T must
// see it. The strings are the lookup names, so renaming a member does not rename its entry here.
template <class T> void UIUpgradeLevelRewardPopup::DeclareFields(Engine::FieldList<T>& fields) {
    // Declares the inherited fields too; without this call the base page's own entries would be
    // missing from the list.
    UIBasePage::DeclareFields(fields);
    fields.AddRequired("PandaBar", &UIUpgradeLevelRewardPopup::PandaBar);
    fields.AddRequired("tapButton", &UIUpgradeLevelRewardPopup::tapButton);
    fields.AddRequired("progressMaskImage", &UIUpgradeLevelRewardPopup::progressMaskImage);
    fields.AddRequired("progressFillImage", &UIUpgradeLevelRewardPopup::progressFillImage);
    fields.AddRequired("progressHandleImage", &UIUpgradeLevelRewardPopup::progressHandleImage);
    fields.AddRequired("progressText", &UIUpgradeLevelRewardPopup::progressText);
    // Declared with Add while the other references use AddRequired, so code that uses it must
    // allow for an empty Ref.
    fields.Add("dollorAnimationObject", &UIUpgradeLevelRewardPopup::dollorAnimationObject);
    fields.AddRequired("nativePlaceholderImage", &UIUpgradeLevelRewardPopup::nativePlaceholderImage);
    fields.AddRequired("m_nextLevelBtn", &UIUpgradeLevelRewardPopup::m_nextLevelBtn);
    fields.AddRequired("m_energyLbl", &UIUpgradeLevelRewardPopup::m_energyLbl);
    fields.AddRequired("m_energyTimeLbl", &UIUpgradeLevelRewardPopup::m_energyTimeLbl);
    fields.AddRequired("m_addEnergyBtn", &UIUpgradeLevelRewardPopup::m_addEnergyBtn);
    fields.AddRequired("m_energyIcon", &UIUpgradeLevelRewardPopup::m_energyIcon);
    fields.AddRequired("m_energyPlaceIcon", &UIUpgradeLevelRewardPopup::m_energyPlaceIcon);
    fields.AddRequired("EnergyObject", &UIUpgradeLevelRewardPopup::EnergyObject);
    // Registers the method under a string name, so it can be looked up by that name; the page's
    // other actions have no such entry.
    fields.Method("OnAddEnergyAction", &UIUpgradeLevelRewardPopup::OnAddEnergyAction);
}

} // namespace Tesselle::Upgrade
