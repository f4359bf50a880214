#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/core/BoxedValues.h"
#include "framework/ui/UIBasePage.h"
#include "game/board/CollectPoint.h"
#include "game/board/GameAudio.h"
#include "game/board/GamePropType.h"
#include "game/board/TweenAnimation.h"
#include "game/redeem/UIPandaBar.h"

#include <memory>
#include <string>

namespace Tesselle::UI::Game {

class CleanBlockItem;
class UIGameController;
struct GuideShown;

// The main screen of the game scene, found by the page manager under "UIGamePage": the board,
// the score with its bar toward the level's target, the level, the cash, the prop buttons and
// their counts, the energy meter and the slot machine charge. It keeps its texts bound to the
// player's values, hands taps to the board one at a time, builds every new board (at start,
// after a passed level, after the end-of-board question) and asks that question when a
// board ends below its target.
class UIGamePage : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* PropPopupPath = "Game/UIGamePropPopup";
    static constexpr const char* ClickSound = GameAudio::ClickSound;
    static constexpr const char* BackgroundMusic = "Game/Audios/music_bg.mp3";
    static constexpr const char* MePagePath = "Me/UIMePage";
    static constexpr const char* SettingPagePath = "Me/UISettingPage";
    static constexpr const char* CashRedeemViewPath = "CashRedeem/UICashRedeemView";
    static constexpr const char* SlotPopupPath = "Slot/UISlotPopup";
    // What a button says while the page it leads to is not in the game yet.
    static constexpr const char* ComingSoonText = "Coming soon!";
    // The energy meter's time text at the cap.
    static constexpr const char* FullText = "FULL";
    // Further clicks of a button within this many seconds of real time are ignored.
    static constexpr double ClickSkip = 0.5;
    // The score bar's mask covers (1 - p) of it, scaled so that its visible part runs between
    // 1/152 and 151/152 of the bar's length.
    static constexpr float ProgressMaskScale = 0.9868421f;
    static constexpr float ProgressMaskOffset = 0.0065789474f;
    static constexpr double ProgressTweenSeconds = 0.08;
    // From this many slot cash wins in the current level reward record on, the slot machine hides.
    static constexpr int SlotCashRewardLimit = 5;

    Engine::Ref<Engine::Image> Bg;
    std::shared_ptr<const Engine::Sprite> BgAndroidSprite;
    // The block container: the board's blocks are its children.
    Engine::Ref<Engine::GameObject> Content;
    // The score; score labels fly to it.
    Engine::Ref<Engine::Text> ScoreLbl;
    Engine::Ref<Engine::Text> LevelLbl;
    Engine::Ref<Engine::Text> TargetLbl;
    // The level the page last showed.
    int m_OriginLevl = 0;
    // The profile button, kept hidden.
    Engine::Ref<Engine::Button> UserBtn;
    Engine::Ref<Common::UIPandaBar> PandaBar;
    Engine::Ref<Engine::Text> DollorValueText;
    Engine::Ref<Engine::Text> PropRefreshCountLbl;
    Engine::Ref<Engine::Text> PropHammerCountLbl;
    Engine::Ref<Engine::Text> PropChangeCountLbl;
    // Wired to their handlers in the template; the prop buttons are greyed while the board
    // cannot take a prop.
    Engine::Ref<Engine::Button> RefreshBtn;
    Engine::Ref<Engine::Button> HammerBtn;
    Engine::Ref<Engine::Button> ChangeBtn;
    Engine::Ref<Engine::Button> RestartBtn;
    // The score bar's mask: fill 1 is an empty bar, fill 0 a full one.
    Engine::Ref<Engine::Image> ProgressImg;
    // The bar's shine.
    Engine::Ref<TweenAnimation> ProgressAnimation1;
    Engine::Ref<CollectPoint> collectPoint;
    // The first-play guide (a UserGuide).
    Engine::Ref<Engine::GameObject> userGuideArea;
    // The slot machine charge display; its default animation plays at every removal.
    Engine::Ref<Engine::GameObject> SlotMachineAnimObject;
    // Covers the uncharged part: fill 1 - charge.
    Engine::Ref<Engine::Image> SlotMachineAnimMaskImage;
    // The charging look and the fully charged look (the latter with an animator).
    Engine::Ref<Engine::GameObject> SlotScaleAnimateImg;
    Engine::Ref<Engine::GameObject> SlotScrollAnimateImg;
    Engine::Ref<Engine::Text> SlotMachineAnimProgressText;
    // Opens the slot machine; only when fully charged.
    Engine::Ref<Engine::Button> SlotMachineAnimButton;
    Engine::Ref<Engine::Image> CompleteFlagImg;
    std::shared_ptr<const Engine::Sprite> CompleteFlagImgSpriteUS;
    Engine::Ref<Engine::GameObject> EnergyObject;
    Engine::Ref<Engine::Button> m_AddEnergyBtn;
    Engine::Ref<Engine::Text> m_EnergyCountLbl;
    Engine::Ref<Engine::Text> m_EnergyTimeLbl;
    bool m_AddEnergyBtnAddActioned = false;
    // Shows the slot machine while fewer than SlotCashRewardLimit slot cash wins were taken
    // toward the current level reward record.
    void ShowSlotMachineForCashRewards();
    // A tap is being resolved; taps meanwhile are dropped.
    bool IsClicking = false;

    // The blocks' press callback: resolves the tap unless one is being resolved.
    void OnClickedAction(CleanBlockItem& item);
    // The board ended below its target: continue at the same level and score, or restart.
    void EndGame();
    // The score bar at `p` = score / target.
    void SetProgress(float p);
    // The slot machine charge, 0..1 (more counts as full).
    void SetSlotProgress(float p);
    // A score label landed: the glow at the score lights up.
    void PlayScoreAni();

    void OnUserClicked();
    void OnSetting();
    void OnShop();
    void OnSlotMachineClicked();
    void OnAddEnergyAction();
    // A new board at once, at the same level and score.
    void OnRestartClicked();
    // The prop buttons: spend one and use it, or, with none left, describe it and offer one
    // for a video; nothing while the board cannot take a prop.
    void OnRefreshClicked();
    void OnHammerClicked();
    void OnChangeClicked();
    // Opens the prop popup for `type`; a reward it pays adds one of that prop.
    Engine::Task<void> ShowPropDescPopup(GamePropType type);

    // The energy's countdown text: "MM:SS" of `seconds` (none below 0), or "FULL".
    static std::string EnergyTimeText(std::int64_t seconds);
    static std::string LevelText(int level) { return "~" + std::to_string(level) + "~"; }

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields);

    // Whether the game holds a page template at `path` (pages of features still to come do not).
    static bool HasPage(const std::string& path);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BindTexts();
    // What the board tells the page: the guide, the slot machine's removal animation, landed
    // scores; and where score labels fly.
    void ListenToBoard();
    void ShowGuide(const GuideShown& guide);
    void HideGuide();
    // After the first tap of a first play, a logged-in player meets the slot machine.
    void OfferSlotMachineAfterFirstTap();
    void PlaySlotMachineAnimation();
    void BindButtons();
    void BindEnergy();
    void ShowEnergyMeter();
    void ShowPropButtons();
    void BindAddEnergyButton();
    void OnLevelChanged(int level);
    void OnScoreChanged(int score);
    // The score over the level's target, what the bar shows.
    static float ScoreShare();
    // A new board in the container, its blocks' presses coming here.
    void BuildBoard();
    // Level 1, score 0, a new board.
    void RestartFromLevelOne();
    // Opens the page at `path`, or says it is coming soon while the game has no such page.
    static void OpenOrComingSoon(const std::string& path);
    static void PlayClick();
    enum class PropPress { Used, NoneLeft, Refused };
    // Unless the board refuses props now: the click, then one prop of `type` spent and `use`d.
    static PropPress UseProp(GamePropType type, void (UIGameController::*use)());

    static Engine::Task<void> AskToContinue(Engine::Ref<UIGamePage> page, KorvoFramework::Objects arguments);
    static Engine::Task<void> ResolveTap(Engine::Ref<UIGamePage> page, Engine::Ref<CleanBlockItem> item);
    static Engine::Task<void> PlaySlotMachine(Engine::Ref<UIGamePage> page);
    Engine::Task<void> DescribeChangeProp();

    int m_LastScore = 0;
    Engine::Tween m_ProgressTween;
};

template <class T> void UIGamePage::DeclareFields(Engine::FieldList<T>& fields) {
    UIBasePage::DeclareFields(fields);
    fields.AddRequired("Bg", &UIGamePage::Bg);
    fields.Add("BgAndroidSprite", &UIGamePage::BgAndroidSprite);
    fields.AddRequired("Content", &UIGamePage::Content);
    fields.AddRequired("ScoreLbl", &UIGamePage::ScoreLbl);
    fields.AddRequired("LevelLbl", &UIGamePage::LevelLbl);
    fields.AddRequired("TargetLbl", &UIGamePage::TargetLbl);
    fields.AddRequired("UserBtn", &UIGamePage::UserBtn);
    fields.AddRequired("PandaBar", &UIGamePage::PandaBar);
    fields.AddRequired("DollorValueText", &UIGamePage::DollorValueText);
    fields.AddRequired("PropRefreshCountLbl", &UIGamePage::PropRefreshCountLbl);
    fields.AddRequired("PropHammerCountLbl", &UIGamePage::PropHammerCountLbl);
    fields.AddRequired("PropChangeCountLbl", &UIGamePage::PropChangeCountLbl);
    fields.AddRequired("RefreshBtn", &UIGamePage::RefreshBtn);
    fields.AddRequired("HammerBtn", &UIGamePage::HammerBtn);
    fields.AddRequired("ChangeBtn", &UIGamePage::ChangeBtn);
    fields.AddRequired("RestartBtn", &UIGamePage::RestartBtn);
    fields.AddRequired("ProgressImg", &UIGamePage::ProgressImg);
    fields.AddRequired("ProgressAnimation1", &UIGamePage::ProgressAnimation1);
    fields.AddRequired("collectPoint", &UIGamePage::collectPoint);
    fields.AddRequired("userGuideArea", &UIGamePage::userGuideArea);
    fields.AddRequired("SlotMachineAnimObject", &UIGamePage::SlotMachineAnimObject);
    fields.AddRequired("SlotMachineAnimMaskImage", &UIGamePage::SlotMachineAnimMaskImage);
    fields.AddRequired("SlotScaleAnimateImg", &UIGamePage::SlotScaleAnimateImg);
    fields.AddRequired("SlotScrollAnimateImg", &UIGamePage::SlotScrollAnimateImg);
    fields.AddRequired("SlotMachineAnimProgressText", &UIGamePage::SlotMachineAnimProgressText);
    fields.AddRequired("SlotMachineAnimButton", &UIGamePage::SlotMachineAnimButton);
    fields.AddRequired("CompleteFlagImg", &UIGamePage::CompleteFlagImg);
    fields.Add("CompleteFlagImgSpriteUS", &UIGamePage::CompleteFlagImgSpriteUS);
    fields.AddRequired("EnergyObject", &UIGamePage::EnergyObject);
    fields.AddRequired("m_AddEnergyBtn", &UIGamePage::m_AddEnergyBtn);
    fields.AddRequired("m_EnergyCountLbl", &UIGamePage::m_EnergyCountLbl);
    fields.AddRequired("m_EnergyTimeLbl", &UIGamePage::m_EnergyTimeLbl);
    fields.Method("OnRefreshClicked", &UIGamePage::OnRefreshClicked);
    fields.Method("OnHammerClicked", &UIGamePage::OnHammerClicked);
    fields.Method("OnChangeClicked", &UIGamePage::OnChangeClicked);
    fields.Method("OnRestartClicked", &UIGamePage::OnRestartClicked);
}

} // namespace Tesselle::UI::Game
