#pragma once

#include "engine/json/JsonRecord.h"

#include <string>

// The answer records of the game API (the envelope's "data"), beside the player records of
// PlayerRecords.h and the withdrawal ones of WithDrawRecords.h. Money is in the edition's
// currency unit.
namespace Tesselle::Protocol {

struct GameWithdrawConfig {
    std::string description_limit_text; // the game does not read it
    std::string dialog_limit_text;      // the withdrawal-condition text
};
TESSELLE_JSON_RECORD(GameWithdrawConfig, description_limit_text, dialog_limit_text)

// The ad pacing the server sets at loading.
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
    std::string sign;
};
TESSELLE_JSON_RECORD(SignResponse, sign)

struct BindResponse {
    std::string nick_name;
    std::string avatar;
};
TESSELLE_JSON_RECORD(BindResponse, nick_name, avatar)

struct FeedbackResponse {};
TESSELLE_JSON_EMPTY_RECORD(FeedbackResponse)

struct EmptyResponse {};
TESSELLE_JSON_EMPTY_RECORD(EmptyResponse)

// One offer of the prop shop.
struct ShopItemInfo {
    int id = 0;
    int type = 0;
    float price = 0;
    int count = 0;
};
TESSELLE_JSON_RECORD(ShopItemInfo, id, type, price, count)

struct ShopItemBuyResponse {
    float current_cash = 0;
    int reward_id = 0;
    int reward_type = 0;
    int reward = 0;
};
TESSELLE_JSON_RECORD(ShopItemBuyResponse, current_cash, reward_id, reward_type, reward)

// One gift card on offer.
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

// One redeemed gift card and its claim code.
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

// The red pocket's answer: the slot's fields, but a type of its own for the game's callers.
struct RewardResponse {
    float current_cash = 0;
    float cash_reward = 0;
};
TESSELLE_JSON_RECORD(RewardResponse, current_cash, cash_reward)

struct UpgradeLevelResponse {
    float current_cash = 0;
    float cash_reward = 0;
    int level = 0;
    int next_level = 0; // the game does not read it
    int last_level = 0; // the game does not read it
};
TESSELLE_JSON_RECORD(UpgradeLevelResponse, current_cash, cash_reward, level, next_level, last_level)

// One day's row of the red pocket rules.
struct RedeemConfig {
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

} // namespace Tesselle::Protocol
