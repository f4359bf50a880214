#pragma once

#include "server/ConfigRecords.h"
#include "server/Energy.h"
#include "server/LevelTable.h"
#include "server/Money.h"
#include "server/RedPocketSchedule.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace Tesselle::GameServer {

// The server's tables and rules: the defaults of config/default.json (built into the program),
// overridden key by key by a config file. Validated once when loaded.
class ServerConfig {
public:
    // The built-in defaults.
    static ServerConfig Defaults();
    // The defaults with every key present in `overrides` replaced (objects merge key by key,
    // lists replace whole). Throws std::invalid_argument with the reason when a value is wrong.
    static ServerConfig WithOverrides(const nlohmann::ordered_json& overrides);
    // The defaults overridden by a JSON file. Throws std::runtime_error when the file cannot be
    // read or parsed, std::invalid_argument when a value is wrong.
    static ServerConfig FromFile(const std::filesystem::path& file);

    const ConfigFile& File() const { return m_File; }
    const LevelTable& Levels() const { return m_Levels; }
    const RedPocketSchedule& RedPockets() const { return m_RedPockets; }
    Energy EnergyMeter() const { return Energy(m_File.energy); }

    bool AcceptsPackage(const std::string& packageName) const;
    const Protocol::ShopItemInfo* FindShopItem(int id) const;
    const GiftCardOffer* FindGiftCard(int id) const;
    const Protocol::WithDrawItemInfo* FindWithdrawItem(int id) const;

    // Config amounts in cents (validated on load).
    Cents NewUserBonus() const { return m_NewUserBonus; }
    Cents JackpotValue() const { return m_JackpotValue; }
    Cents FirstPocketMin() const { return m_FirstPocketMin; }
    Cents FirstPocketMax() const { return m_FirstPocketMax; }
    Cents GiftCardMinBalance() const { return m_GiftCardMinBalance; }
    Cents InviteStandardCash() const { return m_InviteStandardCash; }
    static Cents PriceOf(const Protocol::ShopItemInfo& item) {
        return Money::FromConfig(item.price, "shop price");
    }
    static Cents PriceOf(const GiftCardOffer& card) {
        return Money::FromConfig(card.price, "gift card price");
    }
    static Cents AmountOf(const Protocol::WithDrawItemInfo& item) {
        return Money::FromConfig(item.amount, "withdraw amount");
    }

private:
    explicit ServerConfig(ConfigFile file);
    void Validate() const;

    ConfigFile m_File;
    LevelTable m_Levels;
    RedPocketSchedule m_RedPockets;
    Cents m_NewUserBonus;
    Cents m_JackpotValue;
    Cents m_FirstPocketMin;
    Cents m_FirstPocketMax;
    Cents m_GiftCardMinBalance;
    Cents m_InviteStandardCash;
};

} // namespace Tesselle::GameServer
