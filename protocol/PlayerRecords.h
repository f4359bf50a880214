#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <string>

// The answer records about the player and the energy, field for field as they travel. Times are
// whole seconds since 1970-01-01 00:00 UTC; money is in the edition's currency unit (the server
// keeps cents and turns them into floats only here, on the way out).
namespace Tesselle::Protocol {

struct UserInfo {
    int account_type = 0;
    std::string name;
    std::string avatar;
    int level = 0;
    int coins = 0; // the game does not read it
    float cash = 0;
    int first_login_time = 0;
    int user_type = 0; // the game does not read it
    std::string token;
    std::string invite_code;
    int can_be_invite = 0;
};
TESSELLE_JSON_RECORD(UserInfo, account_type, name, avatar, level, coins, cash, first_login_time, user_type,
                     token, invite_code, can_be_invite)

// The server's energy rules.
struct CrushConfigInfo {
    int sp_cd_duration = 0;   // seconds per recovery step
    int sp_full_count = 0;    // energy at which recovery stops
    int sp_add_count = 0;     // energy a rewarded refill adds at once
    int sp_recover_count = 0; // energy each recovery step adds
};
TESSELLE_JSON_RECORD(CrushConfigInfo, sp_cd_duration, sp_full_count, sp_add_count, sp_recover_count)

struct CrushInfo {
    int sp = 0;
    bool sp_is_cd = false;
    std::int64_t sp_cd_end_time = 0; // when the running recovery step ends
    CrushConfigInfo config;
};
TESSELLE_JSON_RECORD(CrushInfo, sp, sp_is_cd, sp_cd_end_time, config)

struct GameInfoResponse {
    UserInfo user_info;
    CrushInfo crush_info;
};
TESSELLE_JSON_RECORD(GameInfoResponse, user_info, crush_info)

struct SPAddResponse {
    int add_sp = 0; // the game does not read it
    CrushInfo crush_info;
};
TESSELLE_JSON_RECORD(SPAddResponse, add_sp, crush_info)

// The answer of removing the account.
struct LogoutResponse {
    std::string device_id; // the game does not read it
};
TESSELLE_JSON_RECORD(LogoutResponse, device_id)

} // namespace Tesselle::Protocol
