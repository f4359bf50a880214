#pragma once

#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBasePage.h"
#include "game/server/ResponseRecords.h"

#include <memory>
#include <optional>
#include <string>

namespace Tesselle::UI::CashRedeem {

// Takes the player's name and e-mail address and asks the server for the card. The texts go
// as typed: the server, which sends the card, is the one that checks the address.
class UICashRedeemSubmitView : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* ResultPopupPath = "CashRedeem/UICashRedeemResultPopup";

    std::shared_ptr<const Engine::SpriteAtlas> atlas;
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<Engine::Text> nameTitleText;
    Engine::Ref<Engine::Text> emailTitleText;
    Engine::Ref<Engine::Button> submitButton;
    Engine::Ref<Engine::InputField> nameInputField;
    Engine::Ref<Engine::InputField> emailInputField;
    // The card to redeem, set by the redeem view; none when its list had not arrived.
    std::optional<Server::CashRedeemItemInfo> cashRedeemItemInfo;

    void OnNameInputChanged(const std::string& text);
    void OnEmailInputChanged(const std::string& text);
    void OnNameInputEnd(const std::string&) {}
    void OnEmailInputEnd(const std::string&) {}
    void OnSubmit();
    void OnBack();

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBasePage::DeclareFields(fields);
        fields.AddRequired("atlas", &UICashRedeemSubmitView::atlas);
        fields.AddRequired("backButton", &UICashRedeemSubmitView::backButton);
        fields.AddRequired("nameTitleText", &UICashRedeemSubmitView::nameTitleText);
        fields.AddRequired("emailTitleText", &UICashRedeemSubmitView::emailTitleText);
        fields.AddRequired("submitButton", &UICashRedeemSubmitView::submitButton);
        fields.AddRequired("nameInputField", &UICashRedeemSubmitView::nameInputField);
        fields.AddRequired("emailInputField", &UICashRedeemSubmitView::emailInputField);
    }

protected:
    void Awake() override;

private:
    void ShowInputs();
    static Engine::Task<void> Submit(Engine::Ref<UICashRedeemSubmitView> view,
                                     Server::CashRedeemItemInfo card, std::string name, std::string email);

    Engine::StringReactiveProperty m_name{""};
    Engine::StringReactiveProperty m_email{""};
};

} // namespace Tesselle::UI::CashRedeem
