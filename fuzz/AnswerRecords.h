#pragma once

#include "protocol/PlayerRecords.h"
#include "protocol/ResponseRecords.h"
#include "protocol/WithDrawRecords.h"

#include <tuple>
#include <vector>

namespace Tesselle::Fuzz {

// The payloads the game reads out of the server's answers, lists included.
using AnswerRecords =
    std::tuple<Protocol::UserInfo, Protocol::CrushInfo, Protocol::GameInfoResponse, Protocol::SPAddResponse,
               Protocol::LogoutResponse, Protocol::GameConfigResponse, Protocol::SignResponse,
               Protocol::BindResponse, Protocol::FeedbackResponse, Protocol::EmptyResponse,
               std::vector<Protocol::ShopItemInfo>, Protocol::ShopItemBuyResponse,
               std::vector<Protocol::CashRedeemItemInfo>, Protocol::CashRedeemResponse,
               std::vector<Protocol::CashRedeemHistoryItemData>, Protocol::SlotRewardResponse,
               Protocol::RewardResponse, Protocol::UpgradeLevelResponse, Protocol::RedeemConfig,
               Protocol::WithDrawInfoResponse, Protocol::LimitResponse, Protocol::WithDrawResponse>;

// Calls `visit.template operator()<T>()` once for every type of a tuple of record types.
template <class Records, class Visit> void ForEachRecord(Visit&& visit) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (visit.template operator()<std::tuple_element_t<I, Records>>(), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Records>>());
}

} // namespace Tesselle::Fuzz
