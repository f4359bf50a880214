#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Tesselle::Util {

// The parameter records of the analytics events the game pages send, each as the JSON object
// TraceVEvent takes.

// "af_level_achieved": numbers the calls, not the levels. Making one reads the device integer
// "AFLevel" (1 when never stored), stores it plus one, and carries the value read.
struct LevelAchievedArgs {
    static constexpr const char* StoreKey = "AFLevel";

    LevelAchievedArgs();
    std::string af_level;

    nlohmann::ordered_json ToJson() const { return {{"af_level", af_level}}; }
};

// The ad events' record: the placement (named as a type on the wire) and the currency.
struct CommonAdArgs {
    explicit CommonAdArgs(std::string adType) : af_adrev_ad_type(std::move(adType)) {}
    std::string af_adrev_ad_type;
    std::string af_currency = "CNY";

    nlohmann::ordered_json ToJson() const {
        return {{"af_adrev_ad_type", af_adrev_ad_type}, {"af_currency", af_currency}};
    }
};

// Where the profile page was opened from; only the name is sent.
struct MePageSourceArgs {
    enum class MePageSource : std::int32_t { hongbao = 0, home = 1 };

    MePageSource CusFrom = MePageSource::hongbao;

    nlohmann::ordered_json ToJson() const;
};

} // namespace Tesselle::Util
