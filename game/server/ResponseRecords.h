#pragma once

#include "game/data/ServerMessages.h"
#include "protocol/PlayerRecords.h"
#include "protocol/ResponseRecords.h"

// The answer records of the game API (the envelope's "data") under the game's names, beside the
// user and energy records of ServerMessages.h and the withdrawal ones of WithDrawRecords.h.
namespace Tesselle::Server {

using Protocol::BindResponse;
using Protocol::CashRedeemHistoryItemData;
using Protocol::CashRedeemItemInfo;
using Protocol::CashRedeemResponse;
using Protocol::EmptyResponse;
using Protocol::FeedbackResponse;
using Protocol::GameAdConfig;
using Protocol::GameConfigResponse;
using Protocol::GameWithdrawConfig;
using Protocol::RedeemConfig;
using Protocol::RewardResponse;
using Protocol::ShopItemBuyResponse;
using Protocol::ShopItemInfo;
using Protocol::SignResponse;
using Protocol::SlotRewardResponse;
using Protocol::SPAddResponse;
using Protocol::UpgradeLevelResponse;

} // namespace Tesselle::Server
