/*
 * Builds a checked configuration from the built-in JSON, optionally patched by overrides from a
 * caller or a file. Each way in ends in Parse and the private constructor, which derives the
 * tables and cent amounts from the parsed record and then runs Validate, so a ServerConfig that
 * exists has passed the checks. The lookups afterwards just search its lists.
 */
#include "server/ServerConfig.h"

#include "server/DefaultConfigText.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Tesselle::GameServer {

namespace {

// Parsed anew on each call, so WithOverrides can patch its own copy.
nlohmann::ordered_json DefaultDocument() {
    return nlohmann::ordered_json::parse(DefaultConfigText);
}

// Turns the JSON library's exceptions, such as one for a wrong type, into the
// std::invalid_argument that callers expect. The prefix is added here because this runs before the
// constructor that adds it to the other errors.
ConfigFile Parse(const nlohmann::ordered_json& document) {
    try {
        return Engine::Json::FromJson<ConfigFile>(document);
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("config: ") + error.what());
    }
}

void Require(bool condition, const std::string& message) {
    if (!condition) {
        throw std::invalid_argument(message);
    }
}

template <class Item> void RequireUniqueIds(const std::vector<Item>& items, const std::string& what) {
    std::set<int> ids;
    for (const Item& item : items) {
        // insert().second is false for an id already seen, so ids 1, 2, 2 fail at the third item;
        // 0 and negative ids fail before the insert.
        Require(item.id > 0 && ids.insert(item.id).second, what + " ids must be positive and unique");
    }
}

// Returns a pointer into the list itself, valid as long as that list is neither changed nor
// destroyed; null when no item has the id.
template <class Item> const Item* FindById(const std::vector<Item>& items, int id) {
    const auto it =
        std::find_if(items.begin(), items.end(), [id](const Item& item) { return item.id == id; });
    return it == items.end() ? nullptr : &*it;
}

} // namespace

// Every check below throws std::invalid_argument; the function-try-block names the config as
// the culprit in one place.
ServerConfig::ServerConfig(ConfigFile file) try
    : m_File(std::move(file)), m_Levels(m_File.level_rewards), m_RedPockets(m_File.red_pockets.days),
      m_NewUserBonus(Money::FromConfig(m_File.pass.new_user_bonus, "pass new_user_bonus")),
      m_JackpotValue(Money::FromConfig(m_File.slot.jackpot_value, "slot jackpot_value")),
      m_FirstPocketMin(
          Money::FromConfig(m_File.red_pockets.first_pocket_min, "red_pockets first_pocket_min")),
      m_FirstPocketMax(
          Money::FromConfig(m_File.red_pockets.first_pocket_max, "red_pockets first_pocket_max")),
      m_GiftCardMinBalance(Money::FromConfig(m_File.gift_cards.min_balance, "gift_cards min_balance")),
      m_InviteStandardCash(
          Money::FromConfig(m_File.withdraw.invite_standard_cash, "withdraw invite_standard_cash")) {
    // Runs once the members are built, because it compares the converted amounts. Those are
    // initialised from m_File, so m_File has to stay declared first in the class.
    Validate();
} catch (const std::invalid_argument& error) {
    throw std::invalid_argument(std::string("config: ") + error.what());
}

ServerConfig ServerConfig::Defaults() {
    return ServerConfig(Parse(DefaultDocument()));
}

ServerConfig ServerConfig::WithOverrides(const nlohmann::ordered_json& overrides) {
    // merge_patch with anything but an object would replace the whole default document instead of
    // patching it.
    if (!overrides.is_object()) {
        throw std::invalid_argument("config: the config file must hold one JSON object");
    }
    nlohmann::ordered_json document = DefaultDocument();
    // JSON merge patch: {"pass": {"min_interval_seconds": 5}} changes that one key and keeps the
    // rest of `pass`, while a null removes its key from the document.
    document.merge_patch(overrides);
    return ServerConfig(Parse(document));
}

ServerConfig ServerConfig::FromFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("cannot read the config file " + file.string());
    }
    std::stringstream text;
    text << stream.rdbuf();
    // The false asks for a discarded value instead of an exception, so the error below can name
    // the file. An empty file ends up there too.
    nlohmann::ordered_json overrides = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (overrides.is_discarded()) {
        throw std::runtime_error("the config file " + file.string() + " is not valid JSON");
    }
    return WithOverrides(overrides);
}

// Stops at the first rule broken, so one message is reported per load. The red pocket days are not
// repeated here, as their own constructor has checked them.
void ServerConfig::Validate() const {
    const ConfigFile& f = m_File;
    Require(!f.package_names.empty(), "package_names must list at least one package");
    Require(f.request.time_window_seconds > 0, "request time_window_seconds must be positive");
    Require(f.request.max_body_bytes > 0, "request max_body_bytes must be positive");
    Require(f.new_account.invite_code_length >= 4 && f.new_account.invite_code_length <= 16,
            "new_account invite_code_length must be 4 to 16");
    Require(f.new_account.start_cash >= 0 && f.new_account.start_cash <= 100,
            "new_account start_cash must be 0 to 100");
    Require(f.pass.min_interval_seconds >= 0, "pass min_interval_seconds must not be negative");
    const EnergyRules& e = f.energy;
    Require(e.sp_cd_duration > 0 && e.sp_full_count > 0 && e.sp_add_count > 0 && e.sp_recover_count > 0 &&
                e.sp_add_per_day >= 0,
            "energy values must be positive (sp_add_per_day may be 0)");
    Require(f.slot.cash_wins_per_milestone >= 0 && f.slot.jackpots_per_day >= 0,
            "slot limits must not be negative");
    // Equal bounds are allowed and give a fixed amount.
    Require(m_FirstPocketMin <= m_FirstPocketMax,
            "red_pockets first_pocket_min must not exceed first_pocket_max");
    Require(f.red_pockets.double_window_seconds >= 0,
            "red_pockets double_window_seconds must not be negative");
    RequireUniqueIds(f.shop, "shop");
    for (const Protocol::ShopItemInfo& item : f.shop) {
        Require(item.type >= 1 && item.type <= 3 && item.count > 0,
                "shop items need type 1 to 3 and a count");
        // Checked after conversion, so the amount tested is the one in cents that PriceOf gives
        // callers later.
        Require(PriceOf(item) > 0, "shop prices must be positive");
    }
    RequireUniqueIds(f.gift_cards.cards, "gift_cards cards");
    Require(f.gift_cards.issue_after_seconds >= 0, "gift_cards issue_after_seconds must not be negative");
    for (const GiftCardOffer& card : f.gift_cards.cards) {
        Require(PriceOf(card) > 0 && Money::FromConfig(card.value, "gift card value") > 0,
                "gift cards need a positive price and value");
    }
    RequireUniqueIds(f.withdraw.items, "withdraw items");
    for (const Protocol::WithDrawItemInfo& item : f.withdraw.items) {
        Require(AmountOf(item) > 0, "withdraw amounts must be positive");
        // Both fields are flags stored as numbers, so anything but 0 or 1 is refused.
        Require((item.type == 0 || item.type == 1) && (item.limit == 0 || item.limit == 1),
                "withdraw items need type and limit 0 or 1");
    }
    Require(f.withdraw.new_user_days >= 0 && f.withdraw.invites_required >= 0 && f.invite.window_days >= 0,
            "withdraw and invite day counts must not be negative");
}

// Compares the whole name, case included.
bool ServerConfig::AcceptsPackage(const std::string& packageName) const {
    return std::find(m_File.package_names.begin(), m_File.package_names.end(), packageName) !=
           m_File.package_names.end();
}

const Protocol::ShopItemInfo* ServerConfig::FindShopItem(int id) const {
    return FindById(m_File.shop, id);
}

const GiftCardOffer* ServerConfig::FindGiftCard(int id) const {
    return FindById(m_File.gift_cards.cards, id);
}

const Protocol::WithDrawItemInfo* ServerConfig::FindWithdrawItem(int id) const {
    return FindById(m_File.withdraw.items, id);
}

} // namespace Tesselle::GameServer
