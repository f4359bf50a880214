/*
 * Runs the level-up flow from broker messages: a passed level is matched against the milestone
 * table, goes through PassGate, shows its popups and is then reported to the server while the
 * local level advances. PassGate closes the latch m_completeLastLevelUpRequest and an accepted
 * answer in PostPassLevel opens it again, so two level-ups cannot be in progress at once.
 * m_upgradeReward carries the milestone's cash from OnUpgrade to the later close handler.
 * Separately, crushed blocks are counted and drawn as slot machine progress on the bound game
 * page. Both tables must be loaded before either path has an effect.
 */
#include "game/levelup/UpgradeController.h"

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/device/Device.h"
#include "engine/reactive/MessageBroker.h"
#include "engine/task/Waits.h"
#include "framework/core/BoxedValues.h"
#include "framework/ui/UIManager.h"
#include "game/board/BoardMessages.h"
#include "game/data/PlayerData.h"
#include "game/home/GamePageMessages.h"
#include "game/home/UIGamePage.h"
#include "game/levelup/ReviewController.h"
#include "game/levelup/UIDollorRewardPopup.h"
#include "game/levelup/UIUpgradeLevelRewardPopup.h"
#include "game/pages/UINetworkPopup.h"
#include "game/server/ApiPath.h"
#include "game/server/RequestRecords.h"
#include "game/server/ServerManager.h"
#include "game/upgrade/UpgradeLevelConfigLoader.h"
#include "sdk/bridge/Bridge.h"
#include "sdk/bridge/EventAnalysisUtil.h"

#include <string>
#include <utility>

namespace Tesselle::Upgrade {

using Data::PlayerData;
using KorvoFramework::UI::UIManager;

namespace {

// Level-ups need a reachable network, a session token and loaded user info together, because the
// pass is reported to the server and paid from its answer.
bool IsOnline() {
    return Engine::MainLoop::Get().Service<Engine::Device>().InternetReachability() !=
               Engine::NetworkReachability::NotReachable &&
           !Server::ServerManager::Token().Value().empty() && PlayerData::Instance().UserInfo.has_value();
}

// Leaves out the reachability test of IsOnline, so blocks crushed while the network is down still
// count toward the slot charge.
bool IsLoggedIn() {
    return !Server::ServerManager::Token().Value().empty() && PlayerData::Instance().UserInfo.has_value();
}

void Trace(const char* key) {
    Util::EventAnalysisUtil::TraceVEvent(key);
}

} // namespace

// The handlers capture `this`, so each subscription is tied to the controller's lifetime and must
// not outlive it. Crushed blocks go through the setter rather than the field, which applies the
// login and pause checks and redraws the progress.
void UpgradeController::Awake() {
    Engine::MessageBroker& broker = Engine::MessageBroker::Default();
    Engine::Lifetime& lifetime = GetLifetime();
    broker
        .Receive<UI::Game::BlockCrushed>(
            [this](const UI::Game::BlockCrushed&) { SetCrushTotalCount(m_crushTotalCount + 1); })
        .AddTo(lifetime);
    broker
        .Receive<UI::Game::LevelPassed>(
            [this](const UI::Game::LevelPassed& passed) { OnLevelUp(passed.Level); })
        .AddTo(lifetime);
    broker
        .Receive<UI::Game::GamePageCreated>(
            [this](const UI::Game::GamePageCreated& created) { OnBindingGamePage(created.Page); })
        .AddTo(lifetime);
    broker
        .Receive<UI::Game::SlotMachineOpened>([this](const UI::Game::SlotMachineOpened&) {
            SetCrushTotalCount(0);
            SetShouldStopIncrease(false);
        })
        .AddTo(lifetime);
}

void UpgradeController::OnGameStart() {
    LoadConfigsAsync().Forget();
}

Engine::Task<void> UpgradeController::LoadConfigsAsync() {
    std::shared_ptr<const Upgrade::UpgradeLevelConfig> levels =
        co_await UpgradeLevelConfigLoader::LoadAsync(UpgradeLevelConfigAddress);
    std::shared_ptr<const UI::Slot::SlotCashRewardConfig> slots =
        co_await UI::Slot::SlotCashRewardConfig::LoadAsync(SlotCashRewardConfigAddress);
    // Both tables are handed over together after the second wait, so a message handled during
    // loading never finds one table without the other.
    UseConfigs(std::move(levels), std::move(slots));
}

void UpgradeController::UseConfigs(std::shared_ptr<const Upgrade::UpgradeLevelConfig> levels,
                                   std::shared_ptr<const UI::Slot::SlotCashRewardConfig> slots) {
    m_upgradeLevelConfig = std::move(levels);
    m_slotCashRewardConfig = std::move(slots);
}

// The page is kept for later progress updates, and the slot machine is refreshed at once because
// the page may be created long after the last level-up.
void UpgradeController::OnBindingGamePage(Engine::Ref<UI::Game::UIGamePage> page) {
    m_gamePage = std::move(page);
    ShowSlotMachineObject();
}

void UpgradeController::ShowSlotMachineObject() {
    if (m_gamePage)
        m_gamePage->ShowSlotMachineForCashRewards();
}

// ---- the level-up

void UpgradeController::OnLevelUp(int level) {
    // A named empty vector lets the reference below bind without copying the table and stay valid
    // for the whole loop.
    const std::vector<LevelConfig> none;
    const std::vector<LevelConfig>& configs = m_upgradeLevelConfig ? m_upgradeLevelConfig->Configs : none;
    // Rows must be in ascending order of complete_level. With milestones 1, 5 and 10, level 5
    // equals a row and is paid, level 7 lies between 5 and 10 and shows progress toward 10, and
    // level 12 runs to the last row and only advances.
    for (std::size_t i = 0; i < configs.size(); ++i) {
        const LevelConfig& config = configs[i];
        if (level == config.complete_level) {
            Engine::Log::Info("服务器校验获奖");
            // The record is passed by value, so the coroutine keeps its own copy across its waits
            // even if the table is replaced.
            OnUpgrade(level, config).Forget();
            return;
        }
        // Tested after the equality check, so the last milestone itself is still paid, and before
        // reading row i + 1, which would be out of range here.
        if (i + 1 == configs.size()) {
            Engine::Log::Error("到达当前关卡配置的峰值");
            LevelUp();
            return;
        }
        const LevelConfig& next = configs[i + 1];
        if (config.complete_level < level && level < next.complete_level) {
            Engine::Log::Info("找到当前关卡配置");
            OnNormalUpgrade(next).Forget();
            return;
        }
    }
    // Reached only when the table is empty or not loaded. OnNormalUpgrade returns at once on an
    // empty record, so no popup opens and no level is added.
    OnNormalUpgrade(std::nullopt).Forget();
}

// Call it once for each level-up, because passing it has a side effect: it closes the latch.
// `countRefusal` matters only for the offline refusal; a level-up that arrives while the latch is
// closed is counted either way. The table must be loaded and not empty, since the cash cap is read
// from its last row.
bool UpgradeController::PassGate(bool countRefusal) {
    if (!IsOnline()) {
        if (countRefusal)
            SetLevelUpRequestFailedCount(levelUpRequestFailedCount + 1);
        return false;
    }
    if (!m_completeLastLevelUpRequest) {
        SetLevelUpRequestFailedCount(levelUpRequestFailedCount + 1);
        return false;
    }
    m_completeLastLevelUpRequest = false;
    // At the cash cap nothing more is paid, and the latch stays closed for the rest of the run.
    return PlayerData::Instance().Cash().Value() < TheMaxLevelConfig().cash_total;
}

// Takes off what the slot machine has already paid during this level. With a reward of 10, a slot
// reward of 0.5 and 4 wins, the result is 10 - 0.5 * 4 = 8.
float UpgradeController::MilestoneCashLessSlotWins() const {
    PlayerData& player = PlayerData::Instance();
    return m_upgradeReward - player.GetCurrentLevelCashSlotReward() *
                                 static_cast<float>(player.CurrentLevelSlotCashRewardCount().Value());
}

Engine::Task<void> UpgradeController::OnUpgrade(int curLevel, LevelConfig config) {
    if (!PassGate(curLevel > 0))
        co_return;
    // Stored in a member because the close handler needs it after this coroutine has ended.
    m_upgradeReward = config.pre_cash_add;
    // Level 1 skips the progress popup and goes straight to the cash popup below. For other levels
    // this coroutine ends once the popup is open, and OnUpgradeLevelRewardPopupShouldClose carries
    // on when the bar is full.
    if (curLevel != 1) {
        Trace("cus_level_complete_popup");
        Engine::Task<Engine::Ref<UIUpgradeLevelRewardPopup>> opening =
            UIManager::Instance()->OpenUIAsync<UIUpgradeLevelRewardPopup>(
                LevelRewardPopupPath, nullptr, KorvoFramework::BoxAll(config, nullptr));
        Engine::Ref<UIUpgradeLevelRewardPopup> popup = co_await opening;
        if (!popup)
            co_return;
        m_shouldCloseSubscription =
            popup->OnShouldClose.Subscribe([this](const Engine::Ref<UIUpgradeLevelRewardPopup>& full) {
                OnUpgradeLevelRewardPopupShouldClose(full).Forget();
            });
        co_return;
    }
    // A player with no cash yet gets the full reward plus the bonus: a reward of 10 gives 10 + 5 =
    // 15. With cash already present, the slot wins are taken off instead.
    const float amount = PlayerData::Instance().Cash().Value() > 0 ? MilestoneCashLessSlotWins()
                                                                   : m_upgradeReward + NewPlayerBonus;
    Engine::Task<Engine::Ref<UI::Shop::UIDollorRewardPopup>> opening = OpenCashPopup(amount);
    Engine::Ref<UI::Shop::UIDollorRewardPopup> cash = co_await opening;
    // If the popup could not be opened there is nothing to wait for, but the pass is still
    // reported below.
    if (cash) {
        Engine::Task<void> closing = cash->WaitForClose();
        co_await closing;
    }
    if (!ReviewController::TodayIfShowedReview())
        ReviewController::ShowReview();
    PostPassAndLevelUp().Forget();
}

Engine::Task<Engine::Ref<UI::Shop::UIDollorRewardPopup>> UpgradeController::OpenCashPopup(float amount) {
    Trace("cus_level_complete_cash_popup");
    Engine::Task<Engine::Ref<UI::Shop::UIDollorRewardPopup>> opening =
        UIManager::Instance()->OpenUIAsync<UI::Shop::UIDollorRewardPopup>(DollorRewardPopupPath, nullptr,
                                                                          KorvoFramework::BoxAll(amount));
    co_return co_await opening;
}

Engine::Task<void>
UpgradeController::OnUpgradeLevelRewardPopupShouldClose(Engine::Ref<UIUpgradeLevelRewardPopup> popup) {
    co_await Engine::Delay(ShouldCloseDelayMs);
    if (m_upgradeReward > 0) {
        // The cash popup is opened before the progress popup is closed, so the page underneath
        // does not show between them.
        Engine::Task<Engine::Ref<UI::Shop::UIDollorRewardPopup>> opening =
            OpenCashPopup(MilestoneCashLessSlotWins());
        Engine::Ref<UI::Shop::UIDollorRewardPopup> cash = co_await opening;
        m_shouldCloseSubscription.Dispose();
        // The popup may have gone during the waits above, so the Ref is tested again before use.
        if (popup)
            popup->CloseAsyncForget();
        if (cash) {
            Engine::Task<void> closing = cash->WaitForClose();
            co_await closing;
        }
        co_await Engine::Delay(AfterCashPopupMs);
        ShowReviewOrInterstitial();
        PostPassAndLevelUp().Forget();
        co_return;
    }
    m_shouldCloseSubscription.Dispose();
    if (popup) {
        Engine::Task<void> closing = popup->CloseAsync();
        co_await closing;
    }
    ShowAutoInterstitial();
}

// Nothing is paid here; the popup only shows progress toward `nextConfig`. The ad and the report
// wait until the player has closed it, and both still happen when the popup fails to open.
Engine::Task<void> UpgradeController::OnNormalUpgrade(std::optional<LevelConfig> nextConfig) {
    if (!nextConfig || !PassGate(true))
        co_return;
    Trace("cus_level_complete_popup");
    Engine::Task<Engine::Ref<UIUpgradeLevelRewardPopup>> opening =
        UIManager::Instance()->OpenUIAsync<UIUpgradeLevelRewardPopup>(
            LevelRewardPopupPath, nullptr, KorvoFramework::BoxAll(nullptr, *nextConfig));
    Engine::Ref<UIUpgradeLevelRewardPopup> popup = co_await opening;
    if (popup) {
        Engine::Task<void> closing = popup->WaitForClose();
        co_await closing;
    }
    ShowAutoInterstitial();
    PostPassAndLevelUp().Forget();
}

// Shows either the review prompt or the ad, so the player does not get both after one cash popup.
void UpgradeController::ShowReviewOrInterstitial() {
    if (ReviewController::TodayIfShowedReview())
        ShowAutoInterstitial();
    else
        ReviewController::ShowReview();
}

void UpgradeController::ShowAutoInterstitial() {
    // Shown directly: the helper's pacing is for the fallback interstitials, not this one.
    if (SDKBridge::Bridge* bridge = SDKBridge::Bridge::Instance())
        bridge->ShowAd(AutoInterstitialPlacement, SDKBridge::BridgeAdType::Interstitial);
}

Engine::Task<void> UpgradeController::PostPassAndLevelUp() {
    // The pass is sent first and the local level moves on meanwhile; the answer's level wins.
    Engine::Task<std::optional<Server::UpgradeLevelResponse>> pass = PostPassLevel(false, false);
    LevelUp();
    co_await pass;
}

// Without a token nothing is sent. A non-zero code or an answer without data returns early,
// leaving the level, the cash and the latch as they were.
Engine::Task<std::optional<Server::UpgradeLevelResponse>> UpgradeController::PostPassLevel(bool isNewUser,
                                                                                           bool withBlock) {
    if (Server::ServerManager::Token().Value().empty())
        co_return std::nullopt;
    Server::UpgradeLevelRequest request;
    request.type = isNewUser ? 1 : 0;
    nlohmann::ordered_json record = request;
    Engine::Task<Server::ServerResponse<Server::UpgradeLevelResponse>> posting =
        Server::ServerManager::PostDataAsync<Server::UpgradeLevelResponse>(Server::ApiPath::GamePass,
                                                                           std::move(record), withBlock);
    Server::ServerResponse<Server::UpgradeLevelResponse> answer = co_await posting;
    if (answer.code != 0 || !answer.data)
        co_return std::nullopt;
    const Server::UpgradeLevelResponse& data = *answer.data;
    // An accepted answer opens the latch for the next level-up. The level and cash are then
    // overwritten, not added to, which corrects any difference from the local LevelUp.
    m_completeLastLevelUpRequest = true;
    m_curCompleteLevel = data.level;
    PlayerData& player = PlayerData::Instance();
    player.CompleteLevel().SetValue(data.level);
    player.Cash().SetValue(data.current_cash);
    player.CheckSPEnterCD();
    co_return data;
}

// The slot machine is refreshed after the player's level has moved, so the page reads the new
// level.
void UpgradeController::LevelUp() {
    PlayerData::Instance().LevelUp();
    ShowSlotMachineObject();
}

// ---- the slot charge

void UpgradeController::SetCrushTotalCount(int value) {
    if (!IsLoggedIn() || m_shouldStopIncrease)
        return;
    m_crushTotalCount = value;
    OnCrushCountIncrease();
}

// Does nothing until the table is loaded, a page is bound and the completed level has a charge
// row.
void UpgradeController::OnCrushCountIncrease() {
    if (!m_slotCashRewardConfig || !m_gamePage)
        return;
    const UI::Slot::SlotCashConfig* row =
        m_slotCashRewardConfig->ChargeRowFor(PlayerData::Instance().CompleteLevel().Value());
    if (!row)
        return;
    // The casts keep the fraction that integer division would drop: 15 blocks of 30 needed give
    // 0.5. The value is not clamped here, so 45 blocks would give 1.5.
    m_gamePage->SetSlotProgress(static_cast<float>(m_crushTotalCount) / static_cast<float>(row->blocks_need));
}

// A positive count is reset before the popup opens, so it never adds up: each refusal goes from 0
// to 1, back to 0, and shows one popup.
void UpgradeController::SetLevelUpRequestFailedCount(int value) {
    levelUpRequestFailedCount = value;
    if (levelUpRequestFailedCount <= 0)
        return;
    levelUpRequestFailedCount = 0;
    UI::Common::UINetworkPopup::Show().Forget();
}

} // namespace Tesselle::Upgrade
