/*
 * Shows progress between two level milestones and animates the bar one level forward, or to the
 * end when a milestone pays cash. OnCreate takes the milestone and picks the buttons, then InitUI
 * finds the milestone before it and works out the start and the goal of the bar. RunBar moves the
 * bar frame by frame through SetProgress, which publishes OnShouldClose when it is full. When the
 * next-level button is on offer, Update keeps the energy display current.
 */
#include "game/levelup/UIUpgradeLevelRewardPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/RectTransform.h"
#include "engine/task/Waits.h"
#include "framework/ui/UIExtensionBinding.h"
#include "framework/utility/Utility.h"
#include "game/data/PlayerData.h"
#include "game/home/UIAddEnergyPopup.h"
#include "game/levelup/RewardPopupEnergy.h"
#include "game/levelup/UpgradeController.h"
#include "sdk/bridge/AdsHelper.h"

#include <algorithm>
#include <functional>

namespace Tesselle::Upgrade {

using Data::PlayerData;
using KorvoFramework::UI::UIExtensionBinding;

namespace {
constexpr double ClickSkip = 0.5;
}

std::string UIUpgradeLevelRewardPopup::ProgressText(int done, int total) {
    return "(" + std::to_string(done) + "/" + std::to_string(total) + ")";
}

void UIUpgradeLevelRewardPopup::Awake() {
    UIBasePage::Awake();
    // The cash text follows the displayed balance, including its count-up in CashCollection. The
    // callback captures this popup, so the subscription is tied to its lifetime.
    PlayerData::Instance()
        .ViewCash()
        .Subscribe([this](float cash) {
            PandaBar->DollorText->SetText(KorvoFramework::Utility::GetNumberWithDot(cash, true));
        })
        .AddTo(GetLifetime());
    UIExtensionBinding::AddButtonClickListenner(
        tapButton.Get(), [this] { OnTapAction(); }, this, ClickSkip);
}

void UIUpgradeLevelRewardPopup::OnCreate(const KorvoFramework::Objects& objects) {
    UIBasePage::OnCreate(objects);
    PlayerData& player = PlayerData::Instance();
    // The first argument is a milestone just reached, the second the one being worked toward. The
    // first wins when both are given, and only it brings a cash reward.
    const std::optional<LevelConfig> reached = KorvoFramework::Unbox<LevelConfig>(objects, 0);
    const std::optional<LevelConfig> toward = KorvoFramework::Unbox<LevelConfig>(objects, 1);
    m_levelConfig = reached ? reached : toward;
    m_currentLevel = player.CompleteLevel().Value();
    m_nextLevel = m_levelConfig ? m_levelConfig->complete_level : 0;
    m_cashReward = reached ? reached->pre_cash_add : 0;
    m_currentCash = player.Cash().Value();
    _progressIsFull = reached.has_value();
    // A reached milestone shows no buttons: the full bar publishes OnShouldClose instead.
    // Otherwise single mode offers the tap button, and online play the next-level button with the
    // energy display.
    if (_progressIsFull) {
        tapButton->GetGameObject().SetActive(false);
        EnergyObject->SetActive(false);
        m_nextLevelBtn->GetGameObject().SetActive(false);
    } else if (player.SingleMode()) {
        EnergyObject->SetActive(false);
        tapButton->GetGameObject().SetActive(true);
        m_nextLevelBtn->GetGameObject().SetActive(false);
    } else {
        tapButton->GetGameObject().SetActive(false);
        m_nextLevelBtn->GetGameObject().SetActive(true);
        UIExtensionBinding::AddButtonClickListenner(
            m_nextLevelBtn.Get(), [this] { OnNextLevelAction().Forget(); }, this, ClickSkip);
        EnergyObject->SetActive(true);
    }
    InitUI().Forget();
}

Engine::Task<void> UIUpgradeLevelRewardPopup::InitUI() {
    if (!m_levelConfig)
        co_return;
    const UpgradeController* controller = UpgradeController::Instance();
    const Upgrade::UpgradeLevelConfig* table = controller ? controller->UpgradeLevelConfig() : nullptr;
    if (table) {
        const std::vector<LevelConfig>& configs = table->Configs;
        // Starts at 1 because the first milestone has none before it; if that is the one shown,
        // the search finds nothing and the warning below is logged.
        for (std::size_t i = 1; i < configs.size(); ++i)
            if (configs[i].complete_level == m_levelConfig->complete_level)
                m_lastLevelConfig = configs[i - 1];
    }
    if (!m_lastLevelConfig) {
        Engine::Log::Warning("the level reward popup has no milestone before level " +
                             std::to_string(m_levelConfig->complete_level));
        co_return;
    }
    // With milestones at 10 and 15 and level 12 completed, done is 2, total 5 and aim 3: the bar
    // goes from 0.4 to 0.6 and the text from (2/5) to (3/5). Neighbouring milestones must differ,
    // since total is a divisor.
    const int done = m_currentLevel - m_lastLevelConfig->complete_level;
    const int total = m_levelConfig->complete_level - m_lastLevelConfig->complete_level;
    const int aim = done + 1;
    m_finalProgress = m_cashReward > 0 ? 1.0f : static_cast<float>(aim) / static_cast<float>(total);
    nativePlaceholderImage->SetActive(m_cashReward > 0);
    SetProgress(static_cast<float>(done) / static_cast<float>(total));
    progressText->SetText(ProgressText(done, total));
    // The speed is the whole remaining distance per second, so the run takes about a second
    // whatever its length. SetProgress has to come first, as it sets m_Progress.
    m_progressV = m_finalProgress - m_Progress;
    Engine::Task<void> bar = RunBar(this, aim, total);
    co_await bar;
}

Engine::Task<void> UIUpgradeLevelRewardPopup::RunBar(Engine::Ref<UIUpgradeLevelRewardPopup> self, int aim,
                                                     int total) {
    // The routine belongs to the popup: it ends with the popup's object.
    co_await Engine::Delay(BarStartDelayMs);
    // The test against 1 is needed for a full bar: progress is clamped to 1, so with a goal of 1
    // the second test alone would stay true forever. For a lower goal, the last step may pass it
    // slightly.
    while (self && self->m_Progress < 1 && self->m_Progress <= self->m_finalProgress) {
        self->SetProgress(self->m_Progress +
                          static_cast<float>(Engine::Time::deltaTime()) * self->m_progressV);
        co_await Engine::NextFrame();
    }
    // The text moves on to the new count only after the bar has stopped.
    if (self)
        self->progressText->SetText(ProgressText(aim, total));
}

// Fill and handle share one width taken from the mask: at 0.6 of a 400-wide mask the fill is 240
// wide and the handle sits at x 240.
void UIUpgradeLevelRewardPopup::SetProgress(float progress) {
    m_Progress = std::clamp(progress, 0.0f, 1.0f);
    Engine::RectTransform& fill = progressFillImage->Transform();
    const float width = m_Progress * progressMaskImage->Transform().rect().width;
    fill.SetSizeDelta({width, fill.sizeDelta().y});
    Engine::RectTransform& handle = progressHandleImage->Transform();
    handle.SetLocalPosition({width, handle.LocalPosition().y});
    if (m_Progress >= 1)
        OnShouldClose.Publish(this);
}

void UIUpgradeLevelRewardPopup::Update() {
    // A reached milestone keeps its buttons hidden, as OnCreate left them.
    if (PlayerData::Instance().SingleMode() || _progressIsFull)
        return;
    tapButton->GetGameObject().SetActive(false);
    m_nextLevelBtn->GetGameObject().SetActive(true);
    EnergyObject->SetActive(true);
    RewardPopupEnergy::Show(*m_energyLbl, *m_energyTimeLbl);
}

void UIUpgradeLevelRewardPopup::OnTapAction() {
    CloseAsyncForget();
}

Engine::Task<void> UIUpgradeLevelRewardPopup::OnNextLevelAction() {
    // Tests the same energy condition as SpendOnNextLevel, so the placeholder is already up when
    // the add-energy popup opens. A press during a running spend changes nothing.
    if (!_nextLevelActioning && PlayerData::Instance().SP().Value() <= 0)
        nativePlaceholderImage->SetActive(true);
    return RewardPopupEnergy::NextLevel<UIUpgradeLevelRewardPopup>(
        this, &UIUpgradeLevelRewardPopup::_nextLevelActioning);
}

void UIUpgradeLevelRewardPopup::OnAddEnergyAction() {
    UI::Game::UIAddEnergyPopup::Show().Forget();
}

// The ad is removed by its placement on every close, whether or not the placeholder was shown.
void UIUpgradeLevelRewardPopup::OnClose() {
    UIBasePage::OnClose();
    // What NativeAdsView.RemoveAds forwards to; the template holds no view page of its own.
    SDK::Ads::AdsHelper::Instance().RemoveNativeAdiOS(NativeAdPlacement);
}

} // namespace Tesselle::Upgrade
