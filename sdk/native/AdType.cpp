/*
 * Turns ad types and callback actions into names by using the enumerator's value as a table index.
 */
#include "sdk/native/AdType.h"

#include <array>

namespace Orvane::Sdk {

// The table must follow the enumerators' order and stay lower case, because AdsHelper compares
// lowered text with these names.
std::string ToString(AdType type) {
    static constexpr std::array<const char*, 7> names{"rewarded", "inter",  "banner", "offerwall",
                                                      "native",   "splash", "unknown"};
    // The cast turns a negative value into a huge index, which also ends as "unknown".
    const auto index = static_cast<std::size_t>(type);
    return index < names.size() ? names[index] : "unknown";
}

std::string ToString(AdAction action) {
    static constexpr std::array<const char*, 9> names{"ready", "shown",     "opened",   "clicked", "closed",
                                                      "error", "playended", "rewarded", "unknown"};
    const auto index = static_cast<std::size_t>(action);
    return index < names.size() ? names[index] : "unknown";
}

} // namespace Orvane::Sdk
