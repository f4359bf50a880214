#pragma once

#include "engine/json/JsonRecord.h"

#include <string>

// The request records of the game API. Every field goes out as a form field under its own name,
// in declaration order; the client adds "t", "package_name", "token", "version_code" and
// "digest", so no record may use those names.
namespace Tesselle::Protocol {

struct EmptyRequest {};
TESSELLE_JSON_EMPTY_RECORD(EmptyRequest)

struct LoginRequest {
    std::string device_id;
};
TESSELLE_JSON_RECORD(LoginRequest, device_id)

struct FeedbackRequest {
    std::string name;
    std::string phone;
    std::string content;
};
TESSELLE_JSON_RECORD(FeedbackRequest, name, phone, content)

struct ShopItemBuyRequest {
    int reward_id = 0;
};
TESSELLE_JSON_RECORD(ShopItemBuyRequest, reward_id)

struct CashRedeemListRequest {
    std::string country;
};
TESSELLE_JSON_RECORD(CashRedeemListRequest, country)

struct CashRedeemRequest {
    int reward_id = 0;
    std::string name;
    std::string email;
};
TESSELLE_JSON_RECORD(CashRedeemRequest, reward_id, name, email)

struct BindRequest {
    std::string auth_code;
};
TESSELLE_JSON_RECORD(BindRequest, auth_code)

struct BindInviteRequest {
    std::string code;
};
TESSELLE_JSON_RECORD(BindInviteRequest, code)

struct SlotRewardRequest {
    float reward = 0;
};
TESSELLE_JSON_RECORD(SlotRewardRequest, reward)

struct RewardRequest {
    float reward = 0;
    int source = 0;
};
TESSELLE_JSON_RECORD(RewardRequest, reward, source)

struct UpgradeLevelRequest {
    int type = 0;
};
TESSELLE_JSON_RECORD(UpgradeLevelRequest, type)

struct LimitRequest {
    int id = 0;
};
TESSELLE_JSON_RECORD(LimitRequest, id)

struct WithDrawRequest {
    int id = 0;
};
TESSELLE_JSON_RECORD(WithDrawRequest, id)

} // namespace Tesselle::Protocol
