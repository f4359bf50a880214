/*
 * Describes the ad configuration as plain structs and gives them their JSON form. An AdsConfig
 * holds one AdsNetWork, which holds the list of units. The macros at the end generate the
 * conversions that AdsConfig::Load and AdUnit::ToString use. They go by name, so member names and
 * enumerator strings are also the format of the asset, and renaming one changes what can be read.
 */
#pragma once

#include "sdk/native/AdType.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::Sdk {

// The SDK's ad configuration: which placements exist, of which type, from which network.
// A built-in resource at "Orvane/" + platform + "/Ads".

struct LocalExtrasNetwork {
    // Has no "unknown" to fall back on, so a missing key reads as this default.
    LocalExtralNetworkAction key = LocalExtralNetworkAction::pangle_sdk_app_id;
    std::string value;
};

struct LocalExtrasAdUnit {
    LocalExtralAdUnitAction key = LocalExtralAdUnitAction::facebook_native;
    std::string value;
};

struct AdUnit {
    // AdsHelper matches this name ignoring case, so of two units named "Shop" and "shop" only the
    // first in the list can be found.
    std::string name;
    // Used for the lookup when a callback's placement is "unknown".
    AdType type = AdType::unknown;
    std::string unit_id;
    NetWorkSource source = NetWorkSource::unknown;
    bool serverCallBack = false;
    // A list of pairs, so unlike localExtras it keeps the file's order and can hold the same key
    // twice.
    std::vector<LocalExtrasAdUnit> temporaryDic;
    std::map<std::string, std::string> localExtras;

    // The unit named "unknown", of unknown type and source.
    static AdUnit getUnKnownAdUnit();
    // The unit as one JSON line, for the log.
    std::string ToString() const;
};

struct AdsNetWork {
    NetWorkSource source = NetWorkSource::unknown;
    std::string app_id;
    // The order matters: lookups by name and by type both return the first match.
    std::vector<AdUnit> units;
    std::vector<LocalExtrasNetwork> temporaryDic;
    std::map<std::string, std::string> localExtras;
};

struct AdsConfig {
    // Where the configuration lives among the built-in resources, for the given platform name.
    static std::string ResourcePath(const std::string& platform) { return "Orvane/" + platform + "/Ads"; }
    // The platform name this build uses.
    static std::string getPlatform() { return "Android"; }
    // The configuration of the current loop's built-in resources; none (logged) when missing.
    static std::shared_ptr<const AdsConfig> Load();

    // Kept when the file has no such key, since the WITH_DEFAULT macros take missing values from a
    // default-made object.
    int app_id = 1;
    int ad_version = 1;
    AdsNetWork ads;
};

// In these tables text that matches no entry is read as the first pair, which is why "unknown"
// leads here although it is the last enumerator. A source of "foo" thus becomes
// NetWorkSource::unknown. The two key enums fall back to their first entries, pangle_sdk_app_id
// and facebook_native. A new enumerator needs a pair here, and a new struct member needs a place
// in its macro's list, or it is neither read nor written.
NLOHMANN_JSON_SERIALIZE_ENUM(AdType, {{AdType::unknown, "unknown"},
                                      {AdType::rewarded, "rewarded"},
                                      {AdType::inter, "inter"},
                                      {AdType::banner, "banner"},
                                      {AdType::offerwall, "offerwall"},
                                      {AdType::native, "native"},
                                      {AdType::splash, "splash"}})
NLOHMANN_JSON_SERIALIZE_ENUM(NetWorkSource, {{NetWorkSource::unknown, "unknown"},
                                             {NetWorkSource::admob, "admob"},
                                             {NetWorkSource::applovin, "applovin"},
                                             {NetWorkSource::facebook, "facebook"},
                                             {NetWorkSource::ironsource, "ironsource"},
                                             {NetWorkSource::mintegral, "mintegral"},
                                             {NetWorkSource::pangle, "pangle"},
                                             {NetWorkSource::snap, "snap"},
                                             {NetWorkSource::unity, "unity"},
                                             {NetWorkSource::vungle, "vungle"},
                                             {NetWorkSource::desktop, "desktop"}})
NLOHMANN_JSON_SERIALIZE_ENUM(LocalExtralNetworkAction,
                             {{LocalExtralNetworkAction::pangle_sdk_app_id, "pangle_sdk_app_id"},
                              {LocalExtralNetworkAction::snap_app_id, "snap_app_id"}})
NLOHMANN_JSON_SERIALIZE_ENUM(LocalExtralAdUnitAction,
                             {{LocalExtralAdUnitAction::facebook_native, "facebook_native"},
                              {LocalExtralAdUnitAction::facebook_native_banner, "facebook_native_banner"}})
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LocalExtrasNetwork, key, value)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LocalExtrasAdUnit, key, value)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdUnit, name, type, unit_id, source, serverCallBack,
                                                temporaryDic, localExtras)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdsNetWork, source, app_id, units, temporaryDic, localExtras)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdsConfig, app_id, ad_version, ads)

} // namespace Orvane::Sdk
