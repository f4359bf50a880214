/*
 * Asks the player whether to continue or restart and passes the answer to actions supplied by the
 * opener. OnCreate picks the text from the boxed argument, and Awake wires the buttons. The
 * restart button and the rewarded video both lead to OnRestartClicked, and each answer goes
 * through Answer, which plays the click, runs the action and closes the popup.
 */
#include "game/home/UIGameFailPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/BoxedValues.h"
#include "framework/ui/UIExtensionBinding.h"
#include "game/data/PlayerData.h"
#include "sdk/bridge/AdsButton.h"

namespace Tesselle::UI::Game {
namespace {

constexpr double ClickSkip = 0.5;

void Show(const Engine::Ref<Engine::Text>& text, bool shown) {
    text->GetGameObject().SetActive(shown);
}

void Dress(const Engine::Ref<Engine::Button>& button, const std::shared_ptr<const Engine::Sprite>& sprite) {
    // A button without an Image keeps its look.
    if (Engine::Image* face = button->GetComponent<Engine::Image>())
        face->SetSprite(sprite);
}

} // namespace

void UIGameFailPopup::Awake() {
    using KorvoFramework::UI::UIExtensionBinding;
    UIExtensionBinding::AddButtonClickListenner(
        RestartBtn.Get(), [this] { OnRestartClicked(); }, this, ClickSkip);
    UIExtensionBinding::AddButtonClickListenner(
        ContinueBtn.Get(), [this] { OnContinueClicked(); }, this, ClickSkip);
    Dress(RestartBtn, ButtonRestartSpriteUS);
    Dress(ContinueBtn, ButtonContinueSpriteUS);
    // Replaces any reward handler the template set; the reward does exactly what the restart
    // button does.
    RestartAdsBtn->OnAdRewarded = [this] { OnRestartClicked(); };
}

void UIGameFailPopup::OnCreate(const KorvoFramework::Objects& objects) {
    UIBasePage::OnCreate(objects);
    // Without a first argument the type falls back to Fail, which is how the page opens this popup
    // after a failed board.
    SetCurrentType(
        KorvoFramework::Unbox<UIGameFailPopupType>(objects, 0).value_or(UIGameFailPopupType::Fail));
}

// A score of 1200 reads "Won 1200 points last time, continue?", with "1200 points" coloured and
// enlarged by the rich text tags.
std::string UIGameFailPopup::NewOpenLine(int score) {
    return "Won <color=#FAEC4E><size=60>" + std::to_string(score) +
           " points</size></color> last time, continue?";
}

void UIGameFailPopup::SetCurrentType(UIGameFailPopupType type) {
    _type = type;
    const bool newOpen = type == UIGameFailPopupType::NewOpen;
    // The score is read at this moment, so the line does not follow later changes. The Fail text
    // needs no filling in.
    if (newOpen)
        NewOpenTextUS->SetText(NewOpenLine(Data::PlayerData::Instance().ScoreInfo().Value()));
    Show(NewOpenTextUS, newOpen);
    Show(FailTextUS, !newOpen);
    Show(NewOpenText, false);
    Show(FailText, false);
}

void UIGameFailPopup::OnRestartClicked() {
    Answer(OnRestartAction);
}

void UIGameFailPopup::OnContinueClicked() {
    Answer(OnContinueAction);
}

void UIGameFailPopup::Answer(const std::function<void()>& action) {
    KorvoFramework::Audio::AudioManager::Instance()->PlaySound(ClickSound);
    // The opener sets its actions after the popup has opened, so an empty one is allowed here; the
    // popup then just closes.
    if (action)
        action();
    CloseAsyncForget();
}

void UIGameFailPopup::DeclareFields(Engine::FieldList<UIGameFailPopup>& fields) {
    // The base page declares its own fields first; leaving this out would drop them from the list.
    UIBasePage::DeclareFields(fields);
    fields.AddRequired("RestartBtn", &UIGameFailPopup::RestartBtn);
    fields.AddRequired("ContinueBtn", &UIGameFailPopup::ContinueBtn);
    fields.AddRequired("RestartAdsBtn", &UIGameFailPopup::RestartAdsBtn);
    fields.AddRequired("NewOpenText", &UIGameFailPopup::NewOpenText);
    fields.AddRequired("FailText", &UIGameFailPopup::FailText);
    fields.AddRequired("NewOpenTextUS", &UIGameFailPopup::NewOpenTextUS);
    fields.AddRequired("FailTextUS", &UIGameFailPopup::FailTextUS);
    fields.Add("ButtonContinueSpriteUS", &UIGameFailPopup::ButtonContinueSpriteUS);
    fields.Add("ButtonRestartSpriteUS", &UIGameFailPopup::ButtonRestartSpriteUS);
    fields.Add("_type", &UIGameFailPopup::_type);
}

} // namespace Tesselle::UI::Game
