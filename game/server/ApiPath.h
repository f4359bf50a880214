/*
 * Holds the endpoint paths as compile-time strings. Each begins with a slash, so a base URL that
 * ends in one would double it. Request code such as MeServerManage passes a constant to
 * ServerManager::PostDataAsync instead of spelling the path out, so changing a string here moves
 * every call that uses it.
 */
#pragma once

// The paths of the game API, appended to SERVER_URL.
namespace Tesselle::Server::ApiPath {

inline constexpr const char* Login = "/v1/user/login";
inline constexpr const char* Info = "/v1/info";
inline constexpr const char* Config = "/v1/config";
// MeServerManage posts here to remove the account, not just to end a session.
inline constexpr const char* Logout = "/v1/user/logout";
inline constexpr const char* Feedback = "/v1/user/feedback";
inline constexpr const char* GamePlay = "/v1/game/play";
inline constexpr const char* GamePass = "/v1/game/pass";
inline constexpr const char* SPAdd = "/v1/game/sp/add";
inline constexpr const char* RewardSubmit = "/v1/reward/submit";
inline constexpr const char* RewardRules = "/v1/reward/rules";
inline constexpr const char* SlotReward = "/v1/slot/reward";
inline constexpr const char* ShopCashRewards = "/v1/shop/cash/rewards";
inline constexpr const char* ShopCashBuy = "/v1/shop/cash/buy";
inline constexpr const char* RedeemCashList = "/v1/redeem/cash/list";
// Also the beginning of the list and record paths, though each is a separate endpoint.
inline constexpr const char* RedeemCash = "/v1/redeem/cash";
inline constexpr const char* RedeemCashRecord = "/v1/redeem/cash/record";
inline constexpr const char* WithdrawInfo = "/v1/withdraw/info";
inline constexpr const char* WithdrawLimit = "/v1/withdraw/limit";
inline constexpr const char* WithdrawToAccount = "/v1/withdraw/alipay";
inline constexpr const char* PaymentAccountBind = "/v1/user/alipay/bind";
inline constexpr const char* PaymentAccountSign = "/v1/user/alipay/sign";
inline constexpr const char* InviteBind = "/v1/invite/bind";

} // namespace Tesselle::Server::ApiPath
