/*
 * Fills one history row from a server record, as pending or issued, with a long code shortened.
 */
#include "game/pages/cashredeem/UICashRedeemHistoryItem.h"

#include "engine/ui/Utf8.h"
#include "game/pages/cashredeem/CashRedeemButtons.h"

namespace Tesselle::UI::CashRedeem {

namespace {

constexpr std::size_t KeyEndLength = 8;

} // namespace

std::string UICashRedeemHistoryItem::ShownKey(const std::string& key) {
    const std::size_t length = Engine::Utf8::CodepointCount(key);
    if (length <= ShownKeyLength)
        return key;
    // The length is at least 19 here, so the subtraction can't wrap. It counts code points but
    // substr wants bytes, hence the prefix's size: of 20 code points the first 12 are skipped.
    const std::size_t tailStart = Engine::Utf8::Prefix(key, length - KeyEndLength).size();
    return std::string(Engine::Utf8::Prefix(key, KeyEndLength)) + "\u2026" + key.substr(tailStart);
}

void UICashRedeemHistoryItem::SetItemData(const Server::CashRedeemHistoryItemData& data) {
    m_itemData = data;
    const bool issued = data.status == IssuedStatus;
    contentObject->SetActive(issued);
    pendingObject->SetActive(!issued);
    if (!issued)
        return;
    cardValueText->SetText(CashRedeemButtons::DollarText(data.value));
    cardCodeText->SetText(ShownKey(data.key));
}

} // namespace Tesselle::UI::CashRedeem
