/*
 * Defines plain data records for the API's JSON answers. Each struct is followed by a macro line
 * that names its fields again for the JSON code, so a field added to a struct has to be added
 * there as well. Records nested by value are declared before those that hold them, as with
 * CrushConfigInfo, CrushInfo and GameInfoResponse. The initialisers give number fields a defined
 * value when a handler leaves them unset.
 */
#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// The records the game API answers with, field for field as the game reads them. Money is
// kept in cents everywhere else on the server; it becomes a float only here, on the way out.
namespace Tesselle::GameServer {

// One shape serves both login and player info, so some fields are filled in only one of the two
// answers.
struct UserInfo {
    int account_type = 0;
    std::string name;
    std::string avatar;
    int level = 0;
    int coins = 0;
    // Currency units, not cents: 1234 cents go out as about 12.34. A float cannot hold most such
    // fractions exactly, so the value is for display and must not be fed back into balance
    // arithmetic.
    float cash = 0;
    int first_login_time = 0;
    // 1 while Accounts::IsNewUser holds for the account, otherwise 0.
    int user_type = 0;
    // Filled by the login answer; empty in the player info answer.
    std::string token;
    std::string invite_code;
    int can_be_invite = 0;
};
TESSELLE_JSON_RECORD(UserInfo, account_type, name, avatar, level, coins, cash, first_login_time, user_type,
                     token, invite_code, can_be_invite)

struct CrushConfigInfo {
    int sp_cd_duration = 0;
    int sp_full_count = 0;
    int sp_add_count = 0;
    int sp_recover_count = 0;
};
TESSELLE_JSON_RECORD(CrushConfigInfo, sp_cd_duration, sp_full_count, sp_add_count, sp_recover_count)

struct CrushInfo {
    int sp = 0;
    bool sp_is_cd = false;
    // Kept at 64 bits, like the server's own time values.
    std::int64_t sp_cd_end_time = 0;
    CrushConfigInfo config;
};
TESSELLE_JSON_RECORD(CrushInfo, sp, sp_is_cd, sp_cd_end_time, config)

struct GameInfoResponse {
    // Built in one read transaction, so the player data and the energy state belong to the same
    // moment.
    UserInfo user_info;
    CrushInfo crush_info;
};
TESSELLE_JSON_RECORD(GameInfoResponse, user_info, crush_info)

struct SPAddResponse {
    int add_sp = 0;
    CrushInfo crush_info;
};
TESSELLE_JSON_RECORD(SPAddResponse, add_sp, crush_info)

struct GameWithdrawConfig {
    // Both texts come unchanged from the withdraw section of the config file.
    std::string description_limit_text;
    std::string dialog_limit_text;
};
TESSELLE_JSON_RECORD(GameWithdrawConfig, description_limit_text, dialog_limit_text)

struct GameAdConfig {
    int public_time = 0;
    int inter_time = 0;
    int inter_start_level = 0;
    int banner_refresh_time = 0;
    int banner_start_level = 0;
};
TESSELLE_JSON_RECORD(GameAdConfig, public_time, inter_time, inter_start_level, banner_refresh_time,
                     banner_start_level)

struct GameConfigResponse {
    GameWithdrawConfig withdraw_config;
    GameAdConfig ad_config;
};
TESSELLE_JSON_RECORD(GameConfigResponse, withdraw_config, ad_config)

struct SignResponse {
    // A random alphanumeric string made anew for each request.
    std::string sign;
};
TESSELLE_JSON_RECORD(SignResponse, sign)

struct BindResponse {
    // The name Bind derives from the payment key's hash, not one the player chose.
    std::string nick_name;
    // Bind sends this empty.
    std::string avatar;
};
TESSELLE_JSON_RECORD(BindResponse, nick_name, avatar)

struct EmptyResponse {};
// A record without fields needs its own macro, as there is no field list to pass.
TESSELLE_JSON_EMPTY_RECORD(EmptyResponse)
using FeedbackResponse = EmptyResponse;

struct ShopItemInfo {
    int id = 0;
    int type = 0;
    float price = 0;
    int count = 0;
};
TESSELLE_JSON_RECORD(ShopItemInfo, id, type, price, count)

struct ShopItemBuyResponse {
    // Currency units, as in the other answers that carry current_cash.
    float current_cash = 0;
    int reward_id = 0;
    int reward_type = 0;
    int reward = 0;
};
TESSELLE_JSON_RECORD(ShopItemBuyResponse, current_cash, reward_id, reward_type, reward)

struct CashRedeemItemInfo {
    int id = 0;
    std::string name;
    float value = 0;
    int price_type = 0;
    float price = 0;
    std::string describe;
    std::string link;
    int type = 0;
};
TESSELLE_JSON_RECORD(CashRedeemItemInfo, id, name, value, price_type, price, describe, link, type)

struct CashRedeemResponse {
    float current_cash = 0;
};
TESSELLE_JSON_RECORD(CashRedeemResponse, current_cash)

struct CashRedeemHistoryItemData {
    int reward_id = 0;
    std::string key;
    std::string name;
    float value = 0;
    std::string link;
    int type = 0;
    int status = 0;
};
TESSELLE_JSON_RECORD(CashRedeemHistoryItemData, reward_id, key, name, value, link, type, status)

struct SlotRewardResponse {
    float current_cash = 0;
    float cash_reward = 0;
};
TESSELLE_JSON_RECORD(SlotRewardResponse, current_cash, cash_reward)
// The red pocket answer has the very same fields.
using RewardResponse = SlotRewardResponse;

struct UpgradeLevelResponse {
    float current_cash = 0;
    float cash_reward = 0;
    int level = 0;
    int next_level = 0;
    int last_level = 0;
};
TESSELLE_JSON_RECORD(UpgradeLevelResponse, current_cash, cash_reward, level, next_level, last_level)

struct RedeemConfig {
    // A record of this name also describes the days of the red pocket section in the config file,
    // so a changed field affects the file's format as well.
    int day = 0;
    float daily_reward_max = 0;
    float reward_min = 0;
    float reward_max = 0;
    int pack_interval = 0;
    float rand_pack_weight = 0;
    float rand_pack_rate = 0;
};
TESSELLE_JSON_RECORD(RedeemConfig, day, daily_reward_max, reward_min, reward_max, pack_interval,
                     rand_pack_weight, rand_pack_rate)

struct WithDrawItemInfo {
    int id = 0;
    float amount = 0;
    float text = 0;
    int type = 0;
    int limit = 0;
};
TESSELLE_JSON_RECORD(WithDrawItemInfo, id, amount, text, type, limit)

struct WithDrawInfoResponse {
    int bind_status = 0;
    std::string nick_name;
    std::string avatar;
    // Empty when there is nothing to list; the field itself is still part of the record.
    std::vector<WithDrawItemInfo> withdraw_list;
};
TESSELLE_JSON_RECORD(WithDrawInfoResponse, bind_status, nick_name, avatar, withdraw_list)

struct LimitResponse {
    int complete = 0;
    int invite_count = 0;
    int standard_count = 0;
};
TESSELLE_JSON_RECORD(LimitResponse, complete, invite_count, standard_count)

struct WithDrawResponse {
    float current_cash = 0;
    std::vector<WithDrawItemInfo> withdraw_list;
};
TESSELLE_JSON_RECORD(WithDrawResponse, current_cash, withdraw_list)

struct LogoutResponse {
    // The id the account had before removal, read before the row was cleared.
    std::string device_id;
};
TESSELLE_JSON_RECORD(LogoutResponse, device_id)

} // namespace Tesselle::GameServer
