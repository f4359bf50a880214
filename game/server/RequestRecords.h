#pragma once

#include "protocol/RequestRecords.h"

// The request records of the game API under the game's names. The pipeline adds "t",
// "package_name", "token", "version_code" and "digest" to their fields.
namespace Tesselle::Server {

using Protocol::BindRequest;
using Protocol::CashRedeemListRequest;
using Protocol::CashRedeemRequest;
using Protocol::EmptyRequest;
using Protocol::FeedbackRequest;
using Protocol::LimitRequest;
using Protocol::LoginRequest;
using Protocol::RewardRequest;
using Protocol::ShopItemBuyRequest;
using Protocol::SlotRewardRequest;
using Protocol::UpgradeLevelRequest;
using Protocol::WithDrawRequest;

} // namespace Tesselle::Server
