/*
 * Gives keyed access to flags and dates in two ways. The plain getters and setters go to the
 * device store on each call through the four generic functions at the end. The three withdraw
 * flags are instead property objects, made together on first access and held by the main loop, so
 * callers on the same loop share them.
 */
#include "game/data/LocalStorage.h"

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/storage/DeviceStore.h"
#include "framework/reactive/LocalPropertyCodec.h"

#include <charconv>
#include <cstdint>

namespace Tesselle {

namespace {

using BoolCodec = KorvoFramework::LocalReactiveProperty::LocalPropertyCodec<bool>;

// These names are the stored format: under a new name, a flag already set on a device would read
// as false and a date as the zero date.
constexpr const char* UserGuideShowKey = "UserGuideShow";
constexpr const char* FirstLoginTimeKey = "firstLoginTime";
constexpr const char* ThisLoginTimeKey = "thisLoginTime";
constexpr const char* IsSecondDayLoginKey = "isSecondDayLogin";
constexpr const char* IsSeventhDayLoginKey = "isSeventhDayLogin";
constexpr const char* IsFifteenthDayLoginKey = "isFifteenthDayLogin";
constexpr const char* LastReviewShowTimeKey = "LastReviewShowTime";

Engine::DeviceStore& Store() {
    return Engine::MainLoop::Get().Service<Engine::DeviceStore>();
}

// The persistent flags of one main loop.
class WithdrawFlags {
public:
    explicit WithdrawFlags(Engine::MainLoop&) {}

    LocalStorage::LocalBoolProperty atLevel1{"isFirstInWithDrawAtLevel1", true};
    LocalStorage::LocalBoolProperty atLevel1Return{"isFirstInWithDrawAtLevel1Return", true};
    LocalStorage::LocalBoolProperty atLevel1ReturnWin{"isFirstInWithDrawAtLevel1ReturnWin", true};
};

WithdrawFlags& Flags() {
    // The flags read the store when made, so it must exist first and outlive them.
    Store();
    return Engine::MainLoop::Get().Service<WithdrawFlags>();
}

} // namespace

bool LocalStorage::UserGuideShow() {
    return GetBool(UserGuideShowKey);
}
void LocalStorage::SetUserGuideShow(bool value) {
    SetBool(UserGuideShowKey, value);
}

DateTime LocalStorage::FirstLoginTime() {
    return GetDateTime(FirstLoginTimeKey);
}
void LocalStorage::SetFirstLoginTime(DateTime value) {
    SetDateTime(FirstLoginTimeKey, value);
}

DateTime LocalStorage::ThisLoginTime() {
    return GetDateTime(ThisLoginTimeKey);
}
void LocalStorage::SetThisLoginTime(DateTime value) {
    SetDateTime(ThisLoginTimeKey, value);
}

bool LocalStorage::IsSecondDayLogin() {
    return GetBool(IsSecondDayLoginKey);
}
void LocalStorage::SetIsSecondDayLogin(bool value) {
    SetBool(IsSecondDayLoginKey, value);
}

bool LocalStorage::IsSeventhDayLogin() {
    return GetBool(IsSeventhDayLoginKey);
}
void LocalStorage::SetIsSeventhDayLogin(bool value) {
    SetBool(IsSeventhDayLoginKey, value);
}

bool LocalStorage::IsFifteenthDayLogin() {
    return GetBool(IsFifteenthDayLoginKey);
}
void LocalStorage::SetIsFifteenthDayLogin(bool value) {
    SetBool(IsFifteenthDayLoginKey, value);
}

DateTime LocalStorage::LastReviewShowTime() {
    // Before the first write this is the zero date, so the time elapsed since then comes out as
    // some two thousand years, not as nothing.
    return GetDateTime(LastReviewShowTimeKey);
}
void LocalStorage::SetLastReviewShowTime(DateTime value) {
    SetDateTime(LastReviewShowTimeKey, value);
}

// The reference leads to the shared object of the current main loop, so it should be fetched again
// after a change of loop, not kept.
LocalStorage::LocalBoolProperty& LocalStorage::IsFirstInWithDrawAtLevel1() {
    return Flags().atLevel1;
}

LocalStorage::LocalBoolProperty& LocalStorage::IsFirstInWithDrawAtLevel1Return() {
    return Flags().atLevel1Return;
}

LocalStorage::LocalBoolProperty& LocalStorage::IsFirstInWithDrawAtLevel1ReturnWin() {
    return Flags().atLevel1ReturnWin;
}

// Reading and writing go through the same codec, so the stored form of a bool is decided in one
// place for both.
bool LocalStorage::GetBool(const std::string& key, bool defaultValue) {
    return BoolCodec::Read(Store(), key, defaultValue);
}

void LocalStorage::SetBool(const std::string& key, bool value) {
    BoolCodec::Write(Store(), key, value);
}

DateTime LocalStorage::GetDateTime(const std::string& key) {
    // The default "0" parses as zero ticks, so a missing key takes the normal path to the zero
    // date without a warning.
    const std::string text = Store().GetString(key, "0");
    std::int64_t ticks = 0;
    // from_chars stops at the first character that does not fit and still reports success: "12x"
    // gives 12 with `end` at the x. Comparing `end` with the end of the text catches that, while
    // `error` covers text without a leading number and counts too large for 64 bits.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (error != std::errc() || end != text.data() + text.size()) {
        // Only this class writes these keys, so this is a damaged store: start the date over.
        Engine::Log::Warning("stored date-time \"" + key + "\" is not a tick count; read as the zero date");
        return ZeroDateTime;
    }
    return FromTicks(ticks);
}

void LocalStorage::SetDateTime(const std::string& key, DateTime value) {
    // Kept as text because tick counts outgrow an int: one second after the zero date is
    // "10000000", and the start of 1970 is already "621355968000000000". GetDateTime needs exactly
    // this form, digits with at most a leading minus.
    Store().SetString(key, std::to_string(ToTicks(value)));
}

} // namespace Tesselle
