#pragma once

#include "engine/reactive/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "framework/core/ModuleController.h"
#include "game/server/ResponseRecords.h"
#include "game/slot/SlotCashRewardConfig.h"
#include "game/upgrade/LevelConfig.h"
#include "game/upgrade/UpgradeLevelConfig.h"

#include <memory>
#include <optional>

namespace Tesselle::UI::Game {
class UIGamePage;
}

namespace Tesselle::UI::Shop {
class UIDollorRewardPopup;
}

namespace Tesselle::Upgrade {

class UIUpgradeLevelRewardPopup;

// Turns a passed board into a level-up: a reached milestone is paid through the level reward
// popups, a level between two milestones shows the progress toward the next one, a level past
// the last milestone simply advances. Rewarded and in-between passes are reported to the
// server, whose answer sets the level and the cash. It also loads the reward economy's two
// tables and counts the cleared blocks that charge the slot machine. It hears the board and
// the game page through the loop's MessageBroker.
class UpgradeController : public KorvoFramework::ModuleController<UpgradeController> {
public:
    static constexpr const char* UpgradeLevelConfigAddress = "Slot/UpgradeLevelConfig.asset";
    static constexpr const char* SlotCashRewardConfigAddress = "Slot/SlotCashRewardConfig.asset";
    static constexpr const char* LevelRewardPopupPath = "Slot/UIUpgradeLevelRewardPopup";
    static constexpr const char* DollorRewardPopupPath = "Slot/UIDollorRewardPopup";
    static constexpr const char* AutoInterstitialPlacement = "ad_int_auto";
    // A new player's first level pays the milestone and this much more.
    static constexpr float NewPlayerBonus = 5;
    // After the full bar, before the cash popup; after the cash popup, before the ad.
    static constexpr int ShouldCloseDelayMs = 850;
    static constexpr int AfterCashPopupMs = 2000;

    // Loads both tables in order, without waiting.
    void OnGameStart() override;
    // The loading OnGameStart starts; a failure leaves the tables unset.
    Engine::Task<void> LoadConfigsAsync();
    // Uses these tables (what loading does).
    void UseConfigs(std::shared_ptr<const Upgrade::UpgradeLevelConfig> levels,
                    std::shared_ptr<const UI::Slot::SlotCashRewardConfig> slots);

    const Upgrade::UpgradeLevelConfig* UpgradeLevelConfig() const { return m_upgradeLevelConfig.get(); }
    const UI::Slot::SlotCashRewardConfig* SlotCashRewardConfig() const {
        return m_slotCashRewardConfig.get();
    }
    int CurCompleteLevel() const { return m_curCompleteLevel; }

    void OnBindingGamePage(Engine::Ref<UI::Game::UIGamePage> page);
    // `level` was just passed (levels passed + 1).
    void OnLevelUp(int level);
    Engine::Task<void> OnUpgrade(int curLevel, Upgrade::LevelConfig config);
    Engine::Task<void> OnNormalUpgrade(std::optional<Upgrade::LevelConfig> nextConfig);
    Engine::Task<void> OnUpgradeLevelRewardPopupShouldClose(Engine::Ref<UIUpgradeLevelRewardPopup> popup);
    // Logs the cash popup's event and opens it with `amount`.
    Engine::Task<Engine::Ref<UI::Shop::UIDollorRewardPopup>> OpenCashPopup(float amount);
    // Reports the pass; the answer's level and cash replace the local ones. None without a
    // login or for a refused answer.
    Engine::Task<std::optional<Server::UpgradeLevelResponse>> PostPassLevel(bool isNewUser, bool withBlock);
    // One more level passed, locally.
    void LevelUp();

    int CrushTotalCount() const { return m_crushTotalCount; }
    // Ignored while logged out or while counting is paused.
    void SetCrushTotalCount(int value);
    bool ShouldStopIncrease() const { return m_shouldStopIncrease; }
    void SetShouldStopIncrease(bool value) { m_shouldStopIncrease = value; }
    // Shows the charge on the game page.
    void OnCrushCountIncrease();

    int LevelUpRequestFailedCount() const { return levelUpRequestFailedCount; }
    // A positive count is a refused level-up: it is shown at once as the network popup.
    void SetLevelUpRequestFailedCount(int value);

protected:
    void Awake() override;

private:
    // The checks both rewarded and in-between level-ups pass; false when refused or when the
    // cash cap is reached. `countRefusal` false keeps a refusal from being shown.
    bool PassGate(bool countRefusal);
    const Upgrade::LevelConfig& TheMaxLevelConfig() const { return m_upgradeLevelConfig->Configs.back(); }
    float MilestoneCashLessSlotWins() const;
    void ShowSlotMachineObject();
    void ShowReviewOrInterstitial();
    static void ShowAutoInterstitial();
    Engine::Task<void> PostPassAndLevelUp();

    std::shared_ptr<const Upgrade::UpgradeLevelConfig> m_upgradeLevelConfig;
    std::shared_ptr<const UI::Slot::SlotCashRewardConfig> m_slotCashRewardConfig;
    int m_curCompleteLevel = 0;
    float m_upgradeReward = 0;
    int m_crushTotalCount = 0;
    bool m_shouldStopIncrease = false;
    bool m_completeLastLevelUpRequest = true;
    int levelUpRequestFailedCount = 0;
    Engine::Ref<UI::Game::UIGamePage> m_gamePage;
    Engine::Subscription m_shouldCloseSubscription;
};

} // namespace Tesselle::Upgrade
