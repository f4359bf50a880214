/*
 * Shows a cash reward and, when asked to close, plays the coin animation before the page really
 * closes. OnCreate reads the amount and picks one of two layouts: the got-it button alone, or the
 * next-level button with the energy display. The next-level path goes through RewardPopupEnergy,
 * which closes the popup after a successful spend. The popup is the owner of the balance count-up,
 * so it has to stay alive until that ends.
 */
#include "game/levelup/UIDollorRewardPopup.h"

#include "engine/scene/Instantiate.h"
#include "engine/task/Waits.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/UIExtensionBinding.h"
#include "framework/utility/Utility.h"
#include "game/board/GameAudio.h"
#include "game/data/PlayerData.h"
#include "game/levelup/CashCollection.h"
#include "game/levelup/RewardPopupEnergy.h"
#include "sdk/bridge/EventAnalysisUtil.h"

namespace Tesselle::UI::Shop {

using Data::PlayerData;
using KorvoFramework::UI::UIExtensionBinding;

namespace {
constexpr double ClickSkip = 0.5;
}

std::string UIDollorRewardPopup::ValueText(float amount) {
    return "+ " + KorvoFramework::Utility::GetNumberWithDot(amount, true);
}

void UIDollorRewardPopup::Awake() {
    UIBasePage::Awake();
    UIExtensionBinding::AddButtonClickListenner(
        gotitButton.Get(), [this] { OnGetIt(); }, this, ClickSkip);
}

void UIDollorRewardPopup::OnCreate(const KorvoFramework::Objects& objects) {
    UIBasePage::OnCreate(objects);
    // A missing amount becomes 0, for which CloseAsync skips the coins.
    m_Reward = KorvoFramework::Unbox<float>(objects, 0).value_or(0.0f);
    m_guideReward = m_Reward >= GuideReward;
    const bool offerNextLevel = !PlayerData::Instance().SingleMode() && !m_guideReward;
    EnergyObject->SetActive(offerNextLevel);
    gotitButton->GetGameObject().SetActive(!offerNextLevel);
    dollarNextButton->GetGameObject().SetActive(offerNextLevel);
    if (offerNextLevel)
        UIExtensionBinding::AddButtonClickListenner(
            dollarNextButton.Get(), [this] { OnNextLevelAction().Forget(); }, this, ClickSkip);
    InitStatus();
    ShowBoomLater(this).Forget();
}

// The reference is held by the task, so a popup destroyed within the half second is noticed and
// gets no burst.
Engine::Task<void> UIDollorRewardPopup::ShowBoomLater(Engine::Ref<UIDollorRewardPopup> self) {
    co_await Engine::Delay(BurstDelayMs);
    if (self)
        self->ShowDollorBoom();
}

void UIDollorRewardPopup::InitStatus() {
    valueText->SetText(ValueText(m_Reward));
}

void UIDollorRewardPopup::ShowDollorBoom() {
    // One burst per popup: while the first instance exists, further calls do nothing.
    if (m_DollorBoomPartical)
        return;
    m_DollorBoomPartical = Engine::Instantiate(*dollorBoomParticalTemplate, &GetGameObject());
    m_DollorBoomPartical->SetActive(true);
}

void UIDollorRewardPopup::Update() {
    // Single mode and guide rewards keep the layout from OnCreate; otherwise each frame reapplies
    // the online layout and refreshes the energy countdown.
    if (PlayerData::Instance().SingleMode() || m_guideReward)
        return;
    gotitButton->GetGameObject().SetActive(false);
    dollarNextButton->GetGameObject().SetActive(true);
    EnergyObject->SetActive(true);
    Upgrade::RewardPopupEnergy::Show(*m_energyLbl, *m_energyTimeLbl);
}

void UIDollorRewardPopup::OnGetIt() {
    KorvoFramework::Audio::AudioManager::Instance()->PlaySound(Game::GameAudio::ClickSound);
    Util::EventAnalysisUtil::TraceVEvent("cus_cash_click");
    CloseAsyncForget();
}

Engine::Task<void> UIDollorRewardPopup::OnNextLevelAction() {
    return Upgrade::RewardPopupEnergy::NextLevel<UIDollorRewardPopup>(
        this, &UIDollorRewardPopup::_nextLevelActioning);
}

Engine::Task<void> UIDollorRewardPopup::CloseAsync() {
    // The coins fly once, however often the popup is asked to close meanwhile.
    if (m_closing)
        co_return;
    // Never reset, so later calls return at once, even while the coins are still flying.
    m_closing = true;
    Engine::Ref<UIDollorRewardPopup> self(this);
    if (m_Reward > 0) {
        Engine::Task<void> collecting = PlayCashCollectionAnimation();
        co_await collecting;
    }
    if (!self)
        co_return;
    // The qualified name calls the base class's version. A plain virtual call would come back to
    // this override and return at the m_closing test without closing the page.
    Engine::Task<void> closing = self->UIBasePage::CloseAsync();
    co_await closing;
}

Engine::Task<void> UIDollorRewardPopup::PlayCashCollectionAnimation() {
    return Upgrade::CashCollection::PlayCashCollectionAnimation(this, m_Reward);
}

} // namespace Tesselle::UI::Shop
