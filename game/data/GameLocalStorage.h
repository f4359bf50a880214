#pragma once

#include <string>

namespace Tesselle::Data {

// The game's progress and counters in the device store, mirrored from PlayerData. A missing
// key reads as the default noted. The progress setters (level, score, cash, props) have the
// store save within the frame, so a kill right after a move keeps it; the others leave the
// flush to the store.
class GameLocalStorage {
public:
    static int Level(); // 1
    static void SetLevel(int value);
    static int Score();
    static void SetScore(int value);
    static float Cash();
    static void SetCash(float value);
    static std::string UserName();
    static void SetUserName(const std::string& value);
    static std::string UserAvartar();
    static void SetUserAvartar(const std::string& value);
    static int RefreshPropCount();
    static void SetRefreshPropCount(int value);
    static int HammerPropCount();
    static void SetHammerPropCount(int value);
    static int ExchangePropCount();
    static void SetExchangePropCount(int value);
    static int CompleteTotalLevel();
    static void SetCompleteTotalLevel(int value);
    static int CurrentLevelSlotCashRewardCount();
    static void SetCurrentLevelSlotCashRewardCount(int value);

    // Back to a new player's progress after the account is removed: level 1, no score, cash,
    // name, avatar or props, committed as one step so a kill cannot leave half of it. The passed
    // level count and the slot win count stay: they belong to the server's account history.
    static void ResetProgress();
};

} // namespace Tesselle::Data
