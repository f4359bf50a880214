/*
 * Checks how typed values are kept in the device store and read back through LocalStorage. Flags
 * are stored as ints and dates as decimal tick counts in strings; the tests look at the raw keys
 * as well as the accessors. The withdraw flags are objects that write their own changes, and the
 * last test follows one of them across two runs on the same store file.
 */
#include "game/data/LocalStorage.h"

#include "engine/core/MainLoop.h"
#include "engine/storage/DeviceStore.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/framework/support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tesselle {
namespace {

using namespace std::chrono;

class LocalStorageTest : public ::testing::Test {
protected:
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    // Must stay below loop, since members are initialised in order of declaration and this one is
    // taken from the loop.
    Engine::DeviceStore& store = loop.Service<Engine::DeviceStore>();
};

TEST_F(LocalStorageTest, BoolsAreIntKeysAndOnlyOneReadsTrue) {
    EXPECT_FALSE(LocalStorage::UserGuideShow());
    LocalStorage::SetUserGuideShow(true);
    EXPECT_EQ(store.GetInt("UserGuideShow"), 1);
    EXPECT_TRUE(LocalStorage::UserGuideShow());
    LocalStorage::SetIsSecondDayLogin(false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("isSecondDayLogin", -1), 0);
    store.SetInt("isSeventhDayLogin", 2);
    EXPECT_FALSE(LocalStorage::IsSeventhDayLogin());
    EXPECT_TRUE(LocalStorage::GetBool("missing", true));
}

TEST_F(LocalStorageTest, DateTimesAreTickCountsSinceYearOne) {
    EXPECT_EQ(LocalStorage::FirstLoginTime(), ZeroDateTime);
    const DateTime evening = sys_days{year{2024} / 3 / 1} + hours(22) + Ticks(5);
    LocalStorage::SetFirstLoginTime(evening);
    // The last digit is the 5 ticks added above, so no precision is lost on the way to text.
    EXPECT_EQ(store.GetString("firstLoginTime"), "638449272000000005");
    EXPECT_EQ(LocalStorage::FirstLoginTime(), evening);
    LocalStorage::SetLastReviewShowTime(UnixEpoch);
    EXPECT_EQ(store.GetString("LastReviewShowTime"), "621355968000000000");
}

TEST_F(LocalStorageTest, ADamagedDateReadsAsTheZeroDateWithAWarning) {
    KorvoFramework::Testing::LogCapture warnings(Engine::LogLevel::Warning);
    // "12ab" must be refused as a whole although it starts with digits, and the long number does
    // not fit in 64 bits. The empty text counts as damaged too, which makes four warnings.
    for (const char* text : {"", "12ab", "yesterday", "99999999999999999999999"}) {
        store.SetString("thisLoginTime", text);
        EXPECT_EQ(LocalStorage::ThisLoginTime(), ZeroDateTime) << '"' << text << '"';
    }
    EXPECT_EQ(warnings.Messages().size(), 4u);
}

TEST_F(LocalStorageTest, WithdrawFlagsStartTrueAndSaveEachChangeAtOnce) {
    TempFolder folder;
    ASSERT_TRUE(store.Open(folder / "store.db"));
    auto& atLevel1 = LocalStorage::IsFirstInWithDrawAtLevel1();
    EXPECT_TRUE(atLevel1.Value());
    EXPECT_TRUE(LocalStorage::IsFirstInWithDrawAtLevel1Return().Value());
    EXPECT_TRUE(LocalStorage::IsFirstInWithDrawAtLevel1ReturnWin().Value());

    atLevel1.SetValue(true); // the value it has: nothing is written
    EXPECT_FALSE(store.HasKey("isFirstInWithDrawAtLevel1"));
    atLevel1.SetValue(false);
    EXPECT_EQ(store.GetInt("isFirstInWithDrawAtLevel1", -1), 0);
    // The change is already saved, without a separate call to save the store.
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(&LocalStorage::IsFirstInWithDrawAtLevel1(), &atLevel1);
}

TEST(LocalStorageRestartTest, WithdrawFlagsAreReadFromTheStoreOfTheRun) {
    TempFolder folder;
    {
        // The inner scope ends this loop before the next one starts, so the second run can get the
        // flag only from the store file.
        Engine::MainLoop loop{Engine::ClockKind::Virtual};
        ASSERT_TRUE(loop.Service<Engine::DeviceStore>().Open(folder / "store.db"));
        LocalStorage::IsFirstInWithDrawAtLevel1Return().SetValue(false);
    }
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    ASSERT_TRUE(loop.Service<Engine::DeviceStore>().Open(folder / "store.db"));
    EXPECT_FALSE(LocalStorage::IsFirstInWithDrawAtLevel1Return().Value());
    // The flag that was not changed still reads its default.
    EXPECT_TRUE(LocalStorage::IsFirstInWithDrawAtLevel1().Value());
}

} // namespace
} // namespace Tesselle
