/*
 * Keeps the configured units and the queue of SDK callbacks in one static state, and translates a
 * callback's text into units and enum values. Sessions enter at the back and leave from the front,
 * so they are handled in the order they arrived. Lookups compare and log on a copy of the units,
 * without holding the lock.
 */
#include "sdk/native/AdsHelper.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Orvane::Sdk {
namespace {

std::string Lower(std::string text) {
    // The letter is taken as unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return text;
}

// Empty text counts as blank, since all_of is true for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char letter) { return std::isspace(letter); });
}

// The enumerator whose name matches `text` ignoring case.
template <class E> std::optional<E> ParseName(const std::string& text, int count) {
    // Only the wanted text is lowered, so this relies on ToString giving lower-case names:
    // "Rewarded" becomes "rewarded" and matches value 0.
    const std::string wanted = Lower(text);
    for (int value = 0; value < count; ++value)
        if (ToString(static_cast<E>(value)) == wanted)
            return static_cast<E>(value);
    return std::nullopt;
}

} // namespace

AdsHelper::State& AdsHelper::Shared() {
    // Made on first use; the language guarantees that threads arriving together still make just
    // one.
    static State state;
    return state;
}

void AdsHelper::SetAds(std::vector<AdUnit> units) {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.ads = std::move(units);
}

std::vector<AdUnit> AdsHelper::ads() {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    return state.ads;
}

void AdsHelper::Enqueue(CallBackSession session) {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.callDelegate.push_back(std::move(session));
}

// Hands out one session per call and releases the lock on return, so handling a callback doesn't
// block threads that enqueue more.
std::optional<CallBackSession> AdsHelper::TakeOldest() {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    if (state.callDelegate.empty())
        return std::nullopt;
    // Moved out first, because pop_front destroys the element.
    CallBackSession oldest = std::move(state.callDelegate.front());
    state.callDelegate.pop_front();
    return oldest;
}

void AdsHelper::ClearCallbacks() {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.callDelegate.clear();
}

std::optional<AdUnit> AdsHelper::parseAdPlacementName(const std::string& adType,
                                                      const std::string& adPlacement) {
    const std::string type = Lower(adType);
    const std::string placement = Lower(adPlacement);
    Engine::Log::Info("adType:" + type + " adPlacement:" + placement);
    if (IsBlank(type))
        throw std::invalid_argument("adType can't be null or empty");
    const std::vector<AdUnit> units = ads();
    // A named placement is matched by name alone. With adType "inter" and the name of a rewarded
    // unit, the rewarded unit is returned, and an unmatched name doesn't fall back to the type.
    if (placement != "unknown") {
        for (const AdUnit& unit : units)
            if (Lower(unit.name) == placement) {
                Engine::Log::Info("ads find unit is:" + unit.ToString());
                return unit;
            }
        return std::nullopt;
    }
    // Unrecognised text becomes AdType::unknown, which can still match a unit whose own type is
    // unknown.
    const AdType wanted = GetAdType(type);
    for (const AdUnit& unit : units)
        if (unit.type == wanted)
            return unit;
    return std::nullopt;
}

AdType AdsHelper::GetAdType(const std::string& text) {
    // The count covers the values 0 to 6, so "unknown" itself parses without an error; it must
    // grow with the enum.
    if (std::optional<AdType> type = ParseName<AdType>(text, 7)) {
        Engine::Log::Info("adType:" + ToString(*type));
        return *type;
    }
    Engine::Log::Error("unknown adType: " + text);
    return AdType::unknown;
}

AdAction AdsHelper::GetAdAction(const std::string& text) {
    // Likewise 9 covers each AdAction value from 0 to 8.
    if (std::optional<AdAction> action = ParseName<AdAction>(text, 9)) {
        Engine::Log::Info("adAction:" + ToString(*action));
        return *action;
    }
    Engine::Log::Error("unknown adAction: " + text);
    return AdAction::unknown;
}

} // namespace Orvane::Sdk
