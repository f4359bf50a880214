/*
 * Runs the game page: it shows the player's values, starts boards and turns button presses into
 * props, popups and other pages. Awake subscribes to the player record, the game controller and
 * the board's messages, then announces the page; Start builds the first board, or asks first when
 * a score is left from an earlier run. Taps and popups run as tasks that hold a reference to the
 * page and check it after each wait, since the page may be gone by then. Update refreshes the
 * energy meter and the prop buttons, whose state also depends on the clock and the board.
 */
#include "game/home/UIGamePage.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/device/Device.h"
#include "engine/reactive/MessageBroker.h"
#include "engine/scene/RectTransform.h"
#include "engine/task/Waits.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/ExceptionText.h"
#include "framework/res/ResUtility.h"
#include "framework/ui/UIExtensionBinding.h"
#include "framework/ui/UIManager.h"
#include "framework/utility/Utility.h"
#include "game/board/BoardMessages.h"
#include "game/board/CleanBlockItem.h"
#include "game/board/GamePropCounter.h"
#include "game/board/UIGameController.h"
#include "game/data/PlayerData.h"
#include "game/home/GamePageMessages.h"
#include "game/home/UIAddEnergyPopup.h"
#include "game/home/UIGameFailPopup.h"
#include "game/home/UIGamePropPopup.h"
#include "game/home/UserGuide.h"
#include "game/pages/UIToastPopup.h"
#include "game/redeem/UIPandaBar.h"
#include "game/server/ServerManager.h"
#include "sdk/bridge/AnalyticsArgs.h"
#include "sdk/bridge/EventAnalysisUtil.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace Tesselle::UI::Game {

namespace {

using Data::PlayerData;
using Engine::TransformTweens;
using KorvoFramework::UI::UIExtensionBinding;

// Spends one prop of `type` when there is one.
bool Spend(GamePropType type) {
    Engine::IntReactiveProperty& counter = PropCounter(type);
    if (counter.Value() <= 0)
        return false;
    counter.SetValue(counter.Value() - 1);
    return true;
}

// Needs a network connection, a server token and user information that has already arrived; a
// stored token alone does not count as logged in.
bool IsLoggedIn() {
    PlayerData& player = PlayerData::Instance();
    const bool reachable = Engine::MainLoop::Get().Service<Engine::Device>().InternetReachability() !=
                           Engine::NetworkReachability::NotReachable;
    return reachable && !Server::ServerManager::Token().Value().empty() && player.UserInfo.has_value();
}

} // namespace

// ---- creation, start and the per-frame energy meter

void UIGamePage::Awake() {
    PlayerData& player = PlayerData::Instance();
    // Taken before BindTexts subscribes to the level. A subscription reports the current value at
    // once, and OnLevelChanged treats a level above m_OriginLevl as one just gained, so a restored
    // level 3 would otherwise build a board and send the achievement event.
    m_OriginLevl = player.LevelInfo().Value();
    Bg->SetSprite(BgAndroidSprite);
    BindTexts();
    ListenToBoard();
    KorvoFramework::Audio::AudioManager::Instance()->PlayMusic(BackgroundMusic, true);
    player.CurrentLevelSlotCashRewardCount()
        .Subscribe([this](int) { ShowSlotMachineForCashRewards(); })
        .AddTo(GetLifetime());
    // The slot machine's button starts locked in here, so SetSlotProgress has to run later to open
    // it.
    BindButtons();
    CompleteFlagImg->SetSprite(CompleteFlagImgSpriteUS);
    CompleteFlagImg->GetGameObject().SetActive(false);
    BindEnergy();
    // Sent last so that controllers receive a page whose texts, buttons and subscriptions are
    // ready.
    Engine::MessageBroker::Default().Publish(GamePageCreated{this});
}

void UIGamePage::BindTexts() {
    PlayerData& player = PlayerData::Instance();
    Engine::Lifetime& lifetime = GetLifetime();
    UIGameController::Instance()
        ->Level()
        .Subscribe([this](int level) { OnLevelChanged(level); })
        .AddTo(lifetime);
    UIGameController::Instance()
        ->IsEnd()
        .Subscribe([this](bool ended) {
            if (ended)
                EndGame();
        })
        .AddTo(lifetime);
    // Set before subscribing so that the first report of the score is not taken for a gain and
    // does not play the label's bump.
    m_LastScore = player.ScoreInfo().Value();
    player.ScoreInfo().Subscribe([this](int score) { OnScoreChanged(score); }).AddTo(lifetime);
    // The hidden range includes 19.7 and excludes 19.97: at 19.69 and at 19.97 the slot machine
    // shows, at 19.8 it does not. ShowSlotMachineForCashRewards switches the same object, so the
    // latest change of either value decides.
    player.ViewCash()
        .Subscribe([this](float cash) {
            DollorValueText->SetText(KorvoFramework::Utility::GetNumberWithDot(cash, true));
            // Just short of a withdrawal the slot machine steps aside.
            SlotMachineAnimObject->SetActive(!(cash >= 19.7f && cash < 19.97f));
        })
        .AddTo(lifetime);
    for (auto [counter, label] : {std::pair{&player.PropRefreshInfo(), PropRefreshCountLbl},
                                  std::pair{&player.PropHammerInfo(), PropHammerCountLbl},
                                  std::pair{&player.PropChangeInfo(), PropChangeCountLbl}})
        UIExtensionBinding::SubscribeToRichText(*counter, label.Get()).AddTo(lifetime);
}

void UIGamePage::ListenToBoard() {
    // Gives the board the score label's transform as its target; ScoreLabelLanded below then plays
    // the collect effect.
    UIGameController::Instance()->SetScoreTarget(&ScoreLbl->Transform());
    Engine::MessageBroker& broker = Engine::MessageBroker::Default();
    // Each receiver calls into this page, so it is tied to the page's lifetime and ends with it.
    Engine::Lifetime& lifetime = GetLifetime();
    broker.Receive<GuideShown>([this](const GuideShown& guide) { ShowGuide(guide); }).AddTo(lifetime);
    broker.Receive<GuideHidden>([this](const GuideHidden&) { HideGuide(); }).AddTo(lifetime);
    broker.Receive<FirstTapResolved>([this](const FirstTapResolved&) { OfferSlotMachineAfterFirstTap(); })
        .AddTo(lifetime);
    broker.Receive<GroupRemovalStarted>([this](const GroupRemovalStarted&) { PlaySlotMachineAnimation(); })
        .AddTo(lifetime);
    broker.Receive<ScoreLabelLanded>([this](const ScoreLabelLanded&) { PlayScoreAni(); }).AddTo(lifetime);
}

void UIGamePage::BindButtons() {
    UIExtensionBinding::AddButtonClickListenner(
        UserBtn.Get(), [this] { OnUserClicked(); }, this, ClickSkip);
    UserBtn->GetGameObject().SetActive(false);
    PandaBar->GetGameObject().SetActive(true);
    UIExtensionBinding::AddButtonClickListenner(
        PandaBar->PandaButton.Get(), [this] { OnSetting(); }, this, ClickSkip);
    UIExtensionBinding::AddButtonClickListenner(
        PandaBar->PandaDollorButton.Get(), [this] { OnShop(); }, this, ClickSkip);
    UIExtensionBinding::AddButtonClickListenner(
        SlotMachineAnimButton.Get(), [this] { OnSlotMachineClicked(); }, this, ClickSkip);
    // Locked until SetSlotProgress reports a full charge.
    SlotMachineAnimButton->SetInteractable(false);
}

void UIGamePage::BindEnergy() {
    const PlayerData& player = PlayerData::Instance();
    // When the server's data is still missing, the meter is hidden and no energy subscription is
    // made. ShowEnergyMeter reveals the meter and binds its button as soon as the data arrives,
    // and from then on refreshes the numbers itself.
    if (player.SingleMode() || !player.CrushInfo) {
        EnergyObject->SetActive(false);
        return;
    }
    EnergyObject->SetActive(true);
    PlayerData::Instance()
        .SP()
        .Subscribe([this](int sp) {
            m_EnergyCountLbl->SetText(std::to_string(sp));
            const auto& crush = PlayerData::Instance().CrushInfo;
            if (crush && sp >= crush->config.sp_full_count)
                m_EnergyTimeLbl->SetText(FullText);
        })
        .AddTo(GetLifetime());
    BindAddEnergyButton();
}

void UIGamePage::BindAddEnergyButton() {
    // ShowEnergyMeter calls this on every frame with energy data. Without the flag each frame
    // would add another listener, and one click would open many popups.
    if (m_AddEnergyBtnAddActioned)
        return;
    UIExtensionBinding::AddButtonClickListenner(
        m_AddEnergyBtn.Get(), [this] { OnAddEnergyAction(); }, this, ClickSkip);
    m_AddEnergyBtnAddActioned = true;
}

void UIGamePage::Start() {
    // With a score left over, no board is built until the player answers; the popup's action then
    // builds it.
    if (PlayerData::Instance().ScoreInfo().Value() <= 0) {
        BuildBoard();
        return;
    }
    KorvoFramework::Objects arguments = KorvoFramework::BoxAll(UIGameFailPopupType::NewOpen);
    AskToContinue(this, std::move(arguments)).Forget();
}

void UIGamePage::Update() {
    ShowEnergyMeter();
    ShowPropButtons();
}

void UIGamePage::ShowPropButtons() {
    // Greyed while the board cannot take a prop.
    const bool usable = UIGameController::Instance()->CanUseProps();
    for (const Engine::Ref<Engine::Button>& button : {RefreshBtn, HammerBtn, ChangeBtn})
        if (button->Interactable() != usable)
            button->SetInteractable(usable);
}

void UIGamePage::ShowEnergyMeter() {
    const PlayerData& player = PlayerData::Instance();
    if (player.SingleMode() || !player.CrushInfo)
        return;
    EnergyObject->SetActive(true);
    BindAddEnergyButton();
    const int sp = PlayerData::Instance().SP().Value();
    m_EnergyCountLbl->SetText(std::to_string(sp));
    // The server clock is read after HasServerTime has confirmed it, because the remaining time is
    // the cooldown's end minus the server's present time, not the device's.
    if (sp < player.CrushInfo->config.sp_full_count && Server::ServerManager::HasServerTime()) {
        const std::int64_t left =
            PlayerData::Instance().SPCDEndTime().Value() - Server::ServerManager::ServerTime().NowStamp();
        m_EnergyTimeLbl->SetText(EnergyTimeText(left));
    } else {
        m_EnergyTimeLbl->SetText(FullText);
    }
}

std::string UIGamePage::EnergyTimeText(std::int64_t seconds) {
    // The cooldown's end may pass a moment before the recovery tick: that is 00:00, not a
    // negative time.
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[32];
    // 125 seconds read 02:05. Minutes do not roll over into hours, so 3725 seconds read 62:05.
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

// ---- what the player's values change

void UIGamePage::OnLevelChanged(int level) {
    // A rise is what builds the next board. A restart lowers the level and builds nothing here,
    // which is why RestartFromLevelOne builds its own board.
    if (level > m_OriginLevl) {
        BuildBoard();
        Util::EventAnalysisUtil::TraceVEvent("af_level_achieved", Util::LevelAchievedArgs().ToJson(),
                                             SDKBridge::Event::EventPlatform::All);
    }
    LevelLbl->SetText(LevelText(level));
    TargetLbl->SetText(std::to_string(UIGameController::Instance()->TargetScore()));
    // The target is cumulative: a new level's bar starts at the score's share of it.
    SetProgress(ScoreShare());
    // Updated after the comparison above, and also when the level falls, so after a restart
    // reaching level 2 counts as gained again.
    m_OriginLevl = level;
}

void UIGamePage::OnScoreChanged(int score) {
    ScoreLbl->SetText(std::to_string(score));
    // A score that falls or stays the same, as after a restart, updates the text without the bump.
    if (score > m_LastScore) {
        Engine::RectTransform& label = ScoreLbl->Transform();
        Engine::TweenRunner& tweens = Engine::TweenRunner::Current();
        // Ends a bump still under way, so quick gains do not leave two sequences scaling the same
        // label.
        tweens.Kill(&label);
        tweens.NewSequence(label)
            .Append(TransformTweens::Scale(label, {1.2f, 1.2f}, 0.1))
            .Append(TransformTweens::Scale(label, {1, 1}, 0.1));
    }
    SetProgress(ScoreShare());
    m_LastScore = score;
}

float UIGamePage::ScoreShare() {
    // Before the player's level is known (level 0) there is no target to measure against.
    const int target = UIGameController::Instance()->TargetScore();
    const int score = PlayerData::Instance().ScoreInfo().Value();
    // A score of 500 against a target of 2000 gives 0.25. The result can exceed 1 when the score
    // passes the target; SetProgress caps it.
    return target > 0 ? static_cast<float>(score) / static_cast<float>(target) : 0;
}

// Called when the win count changes and again after the slot machine closes. The machine shows
// while the count is below SlotCashRewardLimit and hides once the limit is reached.
void UIGamePage::ShowSlotMachineForCashRewards() {
    SlotMachineAnimObject->SetActive(PlayerData::Instance().CurrentLevelSlotCashRewardCount().Value() <
                                     SlotCashRewardLimit);
}

// ---- the board

void UIGamePage::BuildBoard() {
    // The tap handler stays with the board's content, so it holds a checked reference and ignores
    // taps once the page is gone.
    Engine::Ref<UIGamePage> self(this);
    UIGameController::Instance()
        ->CreateContent(Content,
                        [self](CleanBlockItem& item) {
                            if (self)
                                self->OnClickedAction(item);
                        })
        .Forget();
}

void UIGamePage::OnClickedAction(CleanBlockItem& item) {
    // A tap that arrives while an earlier one is being resolved is dropped, not queued.
    if (IsClicking)
        return;
    // Set before the task starts, because ResolveTap clears it when done, and a resolution that
    // finishes at once would otherwise leave it set.
    IsClicking = true;
    ResolveTap(this, &item).Forget();
}

// Works through references to page and item and not through this, because either may be destroyed
// while the board resolves the tap.
Engine::Task<void> UIGamePage::ResolveTap(Engine::Ref<UIGamePage> page, Engine::Ref<CleanBlockItem> item) {
    try {
        Engine::Task<void> resolving = UIGameController::Instance()->OnClickedAction(item);
        co_await resolving;
    } catch (...) {
        // The page takes taps again whatever went wrong with this one.
        Engine::Log::Error("tap resolution failed: " +
                           KorvoFramework::ExceptionText(std::current_exception()));
    }
    // Reached after success and after a caught exception alike; without it the page would ignore
    // every further tap.
    if (page)
        page->IsClicking = false;
}

void UIGamePage::EndGame() {
    // The empty arguments make the popup open as Fail.
    AskToContinue(this, {}).Forget();
}

// Opens the question and attaches the two answers once the popup exists. The popup can outlive the
// page, so both actions check their page reference first. When the popup cannot be made, the task
// ends and no board is built.
Engine::Task<void> UIGamePage::AskToContinue(Engine::Ref<UIGamePage> page,
                                             KorvoFramework::Objects arguments) {
    Engine::Task<Engine::Ref<UIGameFailPopup>> opening =
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsync<UIGameFailPopup>(
            UIGameFailPopup::Path, nullptr, std::move(arguments));
    Engine::Ref<UIGameFailPopup> popup = co_await opening;
    if (!popup)
        co_return;
    popup->OnContinueAction = [page] {
        if (!page)
            return;
        // Continuing changes neither level nor score, so no subscription would refresh the bar; it
        // is set here by hand.
        page->SetProgress(ScoreShare());
        page->BuildBoard();
    };
    popup->OnRestartAction = [page] {
        if (page)
            page->RestartFromLevelOne();
    };
}

void UIGamePage::RestartFromLevelOne() {
    UIGameController& controller = *UIGameController::Instance();
    // The level goes to 1 through its property, so labels and subscribers follow. As 1 is not a
    // rise, OnLevelChanged builds no board, and the single BuildBoard below does it once both
    // values are reset.
    controller.Level().SetValue(1);
    controller.Score().SetValue(0);
    BuildBoard();
}

void UIGamePage::SetProgress(float p) {
    p = std::min(p, 1.0f);
    // An earlier tween left running would go on writing the fill and undo the value set below.
    m_ProgressTween.Kill();
    // The exact comparison works because the cap above turns anything larger into exactly 1. A
    // full bar is set at once, without a tween, and its animation pauses.
    if (p != 1) {
        m_ProgressTween = Engine::TweenRunner::Current().To(
            *ProgressImg, &Engine::Image::FillAmount, &Engine::Image::SetFillAmount,
            (1 - p) * ProgressMaskScale + ProgressMaskOffset, ProgressTweenSeconds);
        m_ProgressTween.SetEase(Engine::Ease::Linear);
        if (!ProgressAnimation1->hasOnPlay())
            ProgressAnimation1->DOPlay();
    } else {
        ProgressImg->SetFillAmount(0);
        ProgressAnimation1->DOPause();
    }
}

// Shows the charge and unlocks the button when it is full. A p of 0.75 leaves a quarter masked,
// reads 75% and keeps the button locked; a p of 1.3 is treated as 1, clears the mask and reads
// 100%.
void UIGamePage::SetSlotProgress(float p) {
    const bool full = p >= 1;
    if (full)
        p = 1;
    SlotMachineAnimButton->SetInteractable(full);
    SlotScaleAnimateImg->SetActive(!full);
    // The scroll image is made active before its animator is asked to play.
    SlotScrollAnimateImg->SetActive(full);
    if (full)
        if (Engine::Animator* animator = SlotScrollAnimateImg->GetComponent<Engine::Animator>())
            animator->SetBool("AnimPlay", true);
    SlotMachineAnimMaskImage->SetFillAmount(1 - p);
    // The cast cuts off the fraction, so 0.999 reads 99% while the button is still locked.
    SlotMachineAnimProgressText->SetText(std::to_string(static_cast<int>(p * 100)) + "%");
}

void UIGamePage::PlayScoreAni() {
    collectPoint->GetGameObject().SetActive(true);
    collectPoint->PlayScoreAni();
}

// ---- the first-play guide and the slot machine's removal animation

void UIGamePage::ShowGuide(const GuideShown& shown) {
    // Without a target there is nothing to point at, and the guide stays as it was, shown or
    // hidden.
    if (!shown.Target)
        return;
    if (shown.OnTop)
        userGuideArea->Transform().SetAsLastSibling();
    userGuideArea->SetActive(true);
    UserGuide* guide = userGuideArea->GetComponent<UserGuide>();
    if (!guide)
        return;
    if (guide->tipText)
        guide->tipText->SetText(shown.Tip);
    if (guide->fingerImage) {
        // The finger is moved to the target before the guide is told to update its finger
        // position; the reverse order would have it work from the old place.
        guide->fingerImage->Transform().SetPosition(shown.Target->Transform().Position());
        guide->UpdateFingerPosition();
    }
}

void UIGamePage::HideGuide() {
    userGuideArea->SetActive(false);
}

void UIGamePage::OfferSlotMachineAfterFirstTap() {
    // Offered to a logged-in player who has not passed a level yet. When the slot page is not in
    // the game nothing happens; unlike a button press, this brings no notice, since the player did
    // not ask for it.
    if (PlayerData::Instance().CompleteLevel().Value() == 0 && IsLoggedIn() && HasPage(SlotPopupPath))
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsyncForget(SlotPopupPath, {});
}

void UIGamePage::PlaySlotMachineAnimation() {
    if (Engine::Animation* animation = SlotMachineAnimObject->GetComponent<Engine::Animation>())
        animation->Play();
}

// ---- buttons

void UIGamePage::PlayClick() {
    KorvoFramework::Audio::AudioManager::Instance()->PlaySound(ClickSound);
}

// Turns the page path into its asset key and checks that the file exists on disk. Since it touches
// the file system, it suits single events such as a click better than Update.
bool UIGamePage::HasPage(const std::string& path) {
    const std::string key = KorvoFramework::Res::ResUtility::GetAddressTemplatePath(path);
    return std::filesystem::exists(Engine::MainLoop::Get().Service<Engine::AssetSystem>().FileOf(key));
}

void UIGamePage::OpenOrComingSoon(const std::string& path) {
    if (HasPage(path))
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsyncForget(path, {});
    else
        Common::UIToastPopup::Show(ComingSoonText);
}

void UIGamePage::OnUserClicked() {
    OpenOrComingSoon(MePagePath);
    PlayClick();
    Util::MePageSourceArgs source;
    source.CusFrom = Util::MePageSourceArgs::MePageSource::home;
    Util::EventAnalysisUtil::TraceVEvent("cus_me_info_open", source.ToJson());
}

void UIGamePage::OnSetting() {
    PlayClick();
    OpenOrComingSoon(SettingPagePath);
}

void UIGamePage::OnShop() {
    PlayClick();
    OpenOrComingSoon(CashRedeemViewPath);
}

void UIGamePage::OnSlotMachineClicked() {
    // Without the slot machine in the game the charge stays, for when it comes.
    if (!HasPage(SlotPopupPath)) {
        Common::UIToastPopup::Show(ComingSoonText);
        return;
    }
    PlaySlotMachine(this).Forget();
}

// Opens the slot machine, waits until it closes and then brings the page's own display up to date.
Engine::Task<void> UIGamePage::PlaySlotMachine(Engine::Ref<UIGamePage> page) {
    // Published before opening, so the charge starts again even when the popup cannot be made.
    Engine::MessageBroker::Default().Publish(SlotMachineOpened{});
    Engine::Task<Engine::Ref<KorvoFramework::UI::UIBasePage>> opening =
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsync<KorvoFramework::UI::UIBasePage>(SlotPopupPath,
                                                                                               nullptr, {});
    Engine::Ref<KorvoFramework::UI::UIBasePage> slot = co_await opening;
    if (slot) {
        // The wait matters because wins inside the popup can change the win count that is read
        // below.
        Engine::Task<void> closing = slot->WaitForClose();
        co_await closing;
    }
    if (!page)
        co_return;
    page->ShowSlotMachineForCashRewards();
    // Empties the meter and locks the button again, to match the charge that was reset above.
    page->SetSlotProgress(0);
}

void UIGamePage::OnAddEnergyAction() {
    UIAddEnergyPopup::Show().Forget();
}

void UIGamePage::OnRestartClicked() {
    PlayClick();
    // Builds a new board without touching level or score, unlike RestartFromLevelOne.
    BuildBoard();
}

// Takes the prop's type for the counter and a controller method for the effect, so the three props
// share one set of rules. Refused means the board cannot take a prop now, and nothing is spent or
// played; NoneLeft means the count was 0, and the callers answer it with the description popup.
UIGamePage::PropPress UIGamePage::UseProp(GamePropType type, void (UIGameController::*use)()) {
    UIGameController& controller = *UIGameController::Instance();
    // Its button is greyed meanwhile; a prop the board cannot take is not spent.
    if (!controller.CanUseProps())
        return PropPress::Refused;
    PlayClick();
    // The prop is paid for before the board acts. With one left, this press takes the count to 0
    // and returns Used; the next returns NoneLeft.
    if (!Spend(type))
        return PropPress::NoneLeft;
    (controller.*use)();
    return PropPress::Used;
}

void UIGamePage::OnRefreshClicked() {
    // Both Used and Refused end here, so the event and the popup are limited to a press with no
    // prop left.
    if (UseProp(GamePropType::Refresh, &UIGameController::OnRefreshClicked) != PropPress::NoneLeft)
        return;
    Util::EventAnalysisUtil::TraceVEvent("cus_tool_refresh_click");
    ShowPropDescPopup(GamePropType::Refresh).Forget();
}

void UIGamePage::OnHammerClicked() {
    if (UseProp(GamePropType::Hammer, &UIGameController::OnHammerClicked) != PropPress::NoneLeft)
        return;
    Util::EventAnalysisUtil::TraceVEvent("cus_tool_crush_click");
    ShowPropDescPopup(GamePropType::Hammer).Forget();
}

void UIGamePage::OnChangeClicked() {
    if (UseProp(GamePropType::Change, &UIGameController::OnChangeClicked) == PropPress::NoneLeft)
        DescribeChangeProp().Forget();
}

Engine::Task<void> UIGamePage::DescribeChangeProp() {
    Engine::Task<void> describing = ShowPropDescPopup(GamePropType::Change);
    // The event is sent once the popup has finished opening, while the refresh and hammer handlers
    // send theirs before opening it.
    co_await describing;
    Util::EventAnalysisUtil::TraceVEvent("cus_tool_change_color_click");
}

Engine::Task<void> UIGamePage::ShowPropDescPopup(GamePropType type) {
    PlayClick();
    KorvoFramework::Objects arguments = KorvoFramework::BoxAll(type);
    Engine::Task<Engine::Ref<UIGamePropPopup>> opening =
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsync<UIGamePropPopup>(PropPopupPath, {},
                                                                                std::move(arguments));
    Engine::Ref<UIGamePropPopup> popup = co_await opening;
    // The action uses the type the popup hands back and captures nothing from the page, so a prop
    // earned after the page has gone is still counted.
    if (popup)
        popup->OnGetPropAction = [](GamePropType earned) {
            Engine::IntReactiveProperty& counter = PropCounter(earned);
            counter.SetValue(counter.Value() + 1);
        };
}

} // namespace Tesselle::UI::Game
