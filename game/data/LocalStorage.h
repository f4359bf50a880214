#pragma once

#include "framework/reactive/LocalBoolProperty.h"
#include "game/data/DateTime.h"

#include <string>

namespace Tesselle {

// First-play and retention flags and dates in the device store. Bools are int keys (1 is
// true); date-times are UTC, kept as the decimal count of ticks since 0001-01-01, and a
// missing one reads as that zero date. The plain setters leave the flush to the store.
class LocalStorage {
public:
    using LocalBoolProperty = KorvoFramework::LocalReactiveProperty::LocalBoolProperty;

    static bool UserGuideShow();
    static void SetUserGuideShow(bool value);
    static DateTime FirstLoginTime();
    static void SetFirstLoginTime(DateTime value);
    static DateTime ThisLoginTime();
    static void SetThisLoginTime(DateTime value);
    static bool IsSecondDayLogin();
    static void SetIsSecondDayLogin(bool value);
    static bool IsSeventhDayLogin();
    static void SetIsSeventhDayLogin(bool value);
    static bool IsFifteenthDayLogin();
    static void SetIsFifteenthDayLogin(bool value);
    static DateTime LastReviewShowTime();
    static void SetLastReviewShowTime(DateTime value);

    // Persistent flags, true until cleared, each saved at once when it changes. They are made
    // on first access, from the store of the current main loop.
    static LocalBoolProperty& IsFirstInWithDrawAtLevel1();
    static LocalBoolProperty& IsFirstInWithDrawAtLevel1Return();
    static LocalBoolProperty& IsFirstInWithDrawAtLevel1ReturnWin();

    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetBool(const std::string& key, bool value);
    static DateTime GetDateTime(const std::string& key);
    static void SetDateTime(const std::string& key, DateTime value);
};

} // namespace Tesselle
