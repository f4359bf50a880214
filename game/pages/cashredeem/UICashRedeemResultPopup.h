/*
 * Declares a popup that its opener fills through SetValueString once the page is open, rather than
 * through arguments to the open call.
 */
#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBasePage.h"

#include <string>

namespace Tesselle::UI::CashRedeem {

// Confirms a redeemed card by its value.
class UICashRedeemResultPopup : public KorvoFramework::UI::UIBasePage {
public:
    Engine::Ref<Engine::Text> valueText;
    Engine::Ref<Engine::Button> okButton;

    const std::string& ValueString() const { return m_valueString; }
    // Shown as "$" and the value.
    void SetValueString(std::string value);
    void OnOkAction();

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        // Called explicitly because this function hides the base's one of the same name; leaving
        // it out would drop the base page's fields.
        UIBasePage::DeclareFields(fields);
        fields.AddRequired("valueText", &UICashRedeemResultPopup::valueText);
        fields.AddRequired("okButton", &UICashRedeemResultPopup::okButton);
    }

protected:
    void Awake() override;

private:
    // The value as passed in, without the sign; empty until SetValueString is first called.
    std::string m_valueString;
};

} // namespace Tesselle::UI::CashRedeem
