/*
 * Describes the config file as nested records, with ConfigFile as the root and one record for each
 * section. The macro line after each struct repeats its fields for the JSON code, so struct and
 * macro must be changed together. Some sections reuse Protocol records, which ties the file's
 * format to that of the API answers.
 */
#pragma once

#include "protocol/ResponseRecords.h"
#include "protocol/WithDrawRecords.h"

#include <string>
#include <vector>

// The records of the server's JSON config file (config/default.json holds every default;
// server/README.md explains each field). Money is written in currency units, as the game
// shows it, and turned into cents when the config is loaded.
namespace Tesselle::GameServer {

struct RequestRules {
    int time_window_seconds = 0;
    int max_body_bytes = 0;
};
TESSELLE_JSON_RECORD(RequestRules, time_window_seconds, max_body_bytes)

struct NewAccountRules {
    // Put before the account id to form a new player's name.
    std::string name_prefix;
    // Passed to InviteCodes::Unused for each new account. A very short code leaves few
    // combinations to choose from.
    int invite_code_length = 0;
    float start_cash = 0; // a welcome balance, paid in the money history like any other
};
TESSELLE_JSON_RECORD(NewAccountRules, name_prefix, invite_code_length, start_cash)

// One milestone of the level reward table; the game's "Slot/UpgradeLevelConfig.asset" must
// carry the same records.
struct LevelConfig {
    int complete_level = 0;
    float pre_cash_add = 0;
    float cash_total = 0;
};
TESSELLE_JSON_RECORD(LevelConfig, complete_level, pre_cash_add, cash_total)

struct PassRules {
    float new_user_bonus = 0;
    int min_interval_seconds = 0;
};
TESSELLE_JSON_RECORD(PassRules, new_user_bonus, min_interval_seconds)

struct EnergyRules {
    // The first four fields carry the same names as those of CrushConfigInfo; the daily limit
    // below has no counterpart there.
    int sp_cd_duration = 0;
    int sp_full_count = 0;
    int sp_add_count = 0;
    int sp_recover_count = 0;
    int sp_add_per_day = 0;
};
TESSELLE_JSON_RECORD(EnergyRules, sp_cd_duration, sp_full_count, sp_add_count, sp_recover_count,
                     sp_add_per_day)

struct SlotRules {
    int cash_wins_per_milestone = 0;
    float jackpot_value = 0;
    int jackpots_per_day = 0;
};
TESSELLE_JSON_RECORD(SlotRules, cash_wins_per_milestone, jackpot_value, jackpots_per_day)

struct RedPocketRules {
    float first_pocket_min = 0;
    float first_pocket_max = 0;
    int double_window_seconds = 0;
    // Uses the API's own record, so a field renamed there also renames the key in the config file.
    std::vector<Protocol::RedeemConfig> days;
};
TESSELLE_JSON_RECORD(RedPocketRules, first_pocket_min, first_pocket_max, double_window_seconds, days)

struct GiftCardOffer {
    int id = 0;
    // The one field CashRedeemItemInfo does not have; the others match it by name and type.
    std::string country;
    std::string name;
    float value = 0;
    int price_type = 0;
    float price = 0;
    std::string describe;
    std::string link;
    int type = 0;
};
TESSELLE_JSON_RECORD(GiftCardOffer, id, country, name, value, price_type, price, describe, link, type)

struct GiftCardRules {
    float min_balance = 0;
    int issue_after_seconds = 0;
    std::vector<GiftCardOffer> cards;
};
TESSELLE_JSON_RECORD(GiftCardRules, min_balance, issue_after_seconds, cards)

struct WithdrawRules {
    // Counted in spans of 86400 seconds from the first login, not in calendar days: 3 means 259200
    // seconds.
    int new_user_days = 0;
    int invites_required = 0;
    float invite_standard_cash = 0;
    // Sent to clients as written, together with the dialog text, by the config endpoint.
    std::string description_limit_text;
    std::string dialog_limit_text;
    std::vector<Protocol::WithDrawItemInfo> items;
};
TESSELLE_JSON_RECORD(WithdrawRules, new_user_days, invites_required, invite_standard_cash,
                     description_limit_text, dialog_limit_text, items)

struct InviteRules {
    int window_days = 0;
    bool invitee_must_bind = false;
    bool inviter_must_bind = false;
};
TESSELLE_JSON_RECORD(InviteRules, window_days, invitee_must_bind, inviter_must_bind)

struct ConfigFile {
    std::vector<std::string> package_names;
    // Must stay out of replies. The config endpoint copies chosen fields and never the whole
    // ConfigFile, and that has to remain so.
    std::string secret;
    RequestRules request;
    NewAccountRules new_account;
    std::vector<LevelConfig> level_rewards;
    PassRules pass;
    EnergyRules energy;
    SlotRules slot;
    RedPocketRules red_pockets;
    std::vector<Protocol::ShopItemInfo> shop;
    GiftCardRules gift_cards;
    WithdrawRules withdraw;
    InviteRules invite;
    // Copied whole into the config answer, which needs no login, so any field added to this record
    // becomes public.
    Protocol::GameAdConfig ad_config;
};
TESSELLE_JSON_RECORD(ConfigFile, package_names, secret, request, new_account, level_rewards, pass, energy,
                     slot, red_pockets, shop, gift_cards, withdraw, invite, ad_config)

} // namespace Tesselle::GameServer
