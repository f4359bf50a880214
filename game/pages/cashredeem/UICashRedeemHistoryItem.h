#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBase.h"
#include "game/server/ResponseRecords.h"

#include <string>

namespace Tesselle::UI::CashRedeem {

// One card of the history: pending until the server has issued it, then its value and code.
class UICashRedeemHistoryItem : public KorvoFramework::UI::UIBase {
public:
    static constexpr int IssuedStatus = 1;
    // Codes longer than this are shown shortened around an ellipsis.
    static constexpr std::size_t ShownKeyLength = 18;

    Engine::Ref<Engine::Text> cardValueText;
    Engine::Ref<Engine::Text> cardCodeText;
    Engine::Ref<Engine::Button> copyButton;
    Engine::Ref<Engine::GameObject> pendingObject;
    Engine::Ref<Engine::GameObject> contentObject;

    const Server::CashRedeemHistoryItemData& ItemData() const { return m_itemData; }
    void SetItemData(const Server::CashRedeemHistoryItemData& data);

    // The code as the row shows it: whole up to 18 characters, else the first 8, "…", the last 8.
    static std::string ShownKey(const std::string& key);

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBase::DeclareFields(fields);
        fields.AddRequired("cardValueText", &UICashRedeemHistoryItem::cardValueText);
        fields.AddRequired("cardCodeText", &UICashRedeemHistoryItem::cardCodeText);
        fields.AddRequired("copyButton", &UICashRedeemHistoryItem::copyButton);
        fields.AddRequired("pendingObject", &UICashRedeemHistoryItem::pendingObject);
        fields.AddRequired("contentObject", &UICashRedeemHistoryItem::contentObject);
    }

private:
    Server::CashRedeemHistoryItemData m_itemData;
};

} // namespace Tesselle::UI::CashRedeem
