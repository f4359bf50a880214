/*
 * Maps each progress value to a key in the device store and caches nothing, so getters read the
 * store on each call. Writes take one of two paths: through SetProgress, which also asks for a
 * save, or straight to the store. ResetProgress reuses the public setters inside one store
 * transaction.
 */
#include "game/data/GameLocalStorage.h"

#include "engine/core/MainLoop.h"
#include "engine/storage/DeviceStore.h"

namespace Tesselle::Data {

namespace {

// The key texts, odd spellings included, are part of the saved data: after a rename, existing
// players' values would read as missing.
constexpr const char* LevelKey = "GameLevel";
constexpr const char* ScoreKey = "GameScore";
constexpr const char* CashKey = "UserCash";
constexpr const char* UserNameKey = "UserName";
constexpr const char* UserAvartarKey = "UserAvartar";
constexpr const char* RefreshPropCountKey = "RefreshPropCount";
constexpr const char* HammerPropCountKey = "HammerPropCount";
constexpr const char* ExchangePropCountKey = "ExchangePropCount";
constexpr const char* CompleteTotalLevelKey = "CompleteTotalLevel";
constexpr const char* CurrentLevelSlotCashRewardCountKey = "CurrentLevelSlotCashRewardCount";

// Looked up on each call, so the accessors follow whichever main loop is current and hold no
// reference to an old store.
Engine::DeviceStore& Store() {
    return Engine::MainLoop::Get().Service<Engine::DeviceStore>();
}

// Progress is what a kill must not take back: it is saved in the frame it changes.
void SetProgress(const char* key, int value) {
    Store().SetInt(key, value);
    Store().SaveThisFrame();
}
// The argument's type picks the overload and with it the kind of value stored. Cash has to arrive
// as a float, since a plain 0 passed here directly would be written as an int.
void SetProgress(const char* key, float value) {
    Store().SetFloat(key, value);
    Store().SaveThisFrame();
}

} // namespace

int GameLocalStorage::Level() {
    // The fallback has to match the level that ResetProgress writes, or a fresh install and a
    // reset player would start at different levels.
    return Store().GetInt(LevelKey, 1);
}
void GameLocalStorage::SetLevel(int value) {
    SetProgress(LevelKey, value);
}

int GameLocalStorage::Score() {
    return Store().GetInt(ScoreKey);
}
void GameLocalStorage::SetScore(int value) {
    SetProgress(ScoreKey, value);
}

float GameLocalStorage::Cash() {
    return Store().GetFloat(CashKey);
}
void GameLocalStorage::SetCash(float value) {
    SetProgress(CashKey, value);
}

std::string GameLocalStorage::UserName() {
    return Store().GetString(UserNameKey);
}
void GameLocalStorage::SetUserName(const std::string& value) {
    Store().SetString(UserNameKey, value);
}

std::string GameLocalStorage::UserAvartar() {
    return Store().GetString(UserAvartarKey);
}
void GameLocalStorage::SetUserAvartar(const std::string& value) {
    Store().SetString(UserAvartarKey, value);
}

int GameLocalStorage::RefreshPropCount() {
    return Store().GetInt(RefreshPropCountKey);
}
void GameLocalStorage::SetRefreshPropCount(int value) {
    SetProgress(RefreshPropCountKey, value);
}

int GameLocalStorage::HammerPropCount() {
    return Store().GetInt(HammerPropCountKey);
}
void GameLocalStorage::SetHammerPropCount(int value) {
    SetProgress(HammerPropCountKey, value);
}

int GameLocalStorage::ExchangePropCount() {
    return Store().GetInt(ExchangePropCountKey);
}
void GameLocalStorage::SetExchangePropCount(int value) {
    SetProgress(ExchangePropCountKey, value);
}

int GameLocalStorage::CompleteTotalLevel() {
    return Store().GetInt(CompleteTotalLevelKey);
}
void GameLocalStorage::SetCompleteTotalLevel(int value) {
    Store().SetInt(CompleteTotalLevelKey, value);
}

int GameLocalStorage::CurrentLevelSlotCashRewardCount() {
    return Store().GetInt(CurrentLevelSlotCashRewardCountKey);
}
void GameLocalStorage::SetCurrentLevelSlotCashRewardCount(int value) {
    Store().SetInt(CurrentLevelSlotCashRewardCountKey, value);
}

void GameLocalStorage::ResetProgress() {
    // Each setter finds the store again through Store(), so its write lands in the store whose
    // transaction is open. A new progress value needs its own line here, or it survives the reset.
    Store().Transaction([] {
        SetLevel(1);
        SetScore(0);
        // The parameter turns this 0 into a float before SetProgress sees it, so the key keeps its
        // type.
        SetCash(0);
        SetUserName("");
        SetUserAvartar("");
        SetRefreshPropCount(0);
        SetHammerPropCount(0);
        SetExchangePropCount(0);
    });
}

} // namespace Tesselle::Data
