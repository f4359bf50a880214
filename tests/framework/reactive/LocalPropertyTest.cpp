/*
 * Checks values that live in the device store: a property reads its key when constructed, and a
 * change is written and saved at once, then told to subscribers. The typed tests run the same
 * steps for int, float, string and bool, with Values supplying two sample values and a raw read
 * that bypasses the property. The fixture can end its loop and open the same store file in a new
 * one, which shows what a later launch would find.
 */
#include "engine/core/MainLoop.h"
#include "engine/storage/DeviceStore.h"
#include "framework/reactive/LocalBoolProperty.h"
#include "framework/reactive/LocalFloatProperty.h"
#include "framework/reactive/LocalIntProperty.h"
#include "framework/reactive/LocalStringProperty.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvoFramework::LocalReactiveProperty {
namespace {

using Engine::DeviceStore;
using Engine::MainLoop;

// A game session over a store file that outlives it: Relaunch() ends the session as a clean
// exit would and starts the next one on the same file.
class LocalPropertyTest : public ::testing::Test {
protected:
    LocalPropertyTest() { Relaunch(); }

    void Relaunch() {
        // The old loop must be gone before the new one is built. Assigning alone would construct
        // the second loop first, and both would exist for a moment.
        m_Loop.reset();
        m_Loop = std::make_unique<MainLoop>(Engine::ClockKind::Virtual);
        ASSERT_TRUE(Store().Open(m_Folder / "store.db"));
    }

    // Looked up on each call because Relaunch() replaces the loop; a reference kept from before it
    // would dangle.
    DeviceStore& Store() { return m_Loop->Service<DeviceStore>(); }

    // Declared before the loop, so it is destroyed after it and the folder is still there while
    // the store shuts down.
    TempFolder m_Folder;
    std::unique_ptr<MainLoop> m_Loop;
};

// Per type: the property, a default, another value, and how to read the key back raw.
template <class P, class T> struct Kind {
    using Property = P;
    using Value = T;
};
using Kinds = ::testing::Types<Kind<LocalIntProperty, int>, Kind<LocalFloatProperty, float>,
                               Kind<LocalStringProperty, std::string>, Kind<LocalBoolProperty, bool>>;

// Only declared, so a type added to Kinds without its own specialisation fails to compile.
// Default() and Other() must differ, or the tests would change nothing.
template <class T> struct Values;
template <> struct Values<int> {
    static int Default() { return 1; }
    static int Other() { return -40; }
    static std::optional<int> Raw(const DeviceStore& s, const std::string& k) {
        // Asks for the key first, since a fallback value could not be told from a stored one. An
        // empty result means that nothing was written.
        return s.HasKey(k) ? std::optional(s.GetInt(k)) : std::nullopt;
    }
};
template <> struct Values<float> {
    static float Default() { return 1.0f; }
    static float Other() { return 0.05f; }
    static std::optional<float> Raw(const DeviceStore& s, const std::string& k) {
        // The fallback is neither of the two sample values, so a read that falls back cannot pass
        // for a stored one.
        return s.HasKey(k) ? std::optional(s.GetFloat(k, -1)) : std::nullopt;
    }
};
template <> struct Values<std::string> {
    static std::string Default() { return ""; }
    static std::string Other() { return "token-7f3a"; }
    static std::optional<std::string> Raw(const DeviceStore& s, const std::string& k) {
        return s.HasKey(k) ? std::optional(s.GetString(k, "?")) : std::nullopt;
    }
};
template <> struct Values<bool> {
    static bool Default() { return true; }
    static bool Other() { return false; }
    static std::optional<bool> Raw(const DeviceStore& s, const std::string& k) {
        // Bools are kept as ints, so this reads the int and applies the same rule as the property:
        // 1 is true, other numbers are false.
        return s.HasKey(k) ? std::optional(s.GetInt(k, -1) == 1) : std::nullopt;
    }
};

// The tests on this fixture reach its members through this->, because their base class depends on
// the type parameter.
template <class K> class LocalPropertyTypedTest : public LocalPropertyTest {};
TYPED_TEST_SUITE(LocalPropertyTypedTest, Kinds);

TYPED_TEST(LocalPropertyTypedTest, StartsAsStoredWritesAndSavesEachChangeAtOnce) {
    using Property = typename TypeParam::Property;
    using V = Values<typename TypeParam::Value>;
    {
        // The inner block ends this property before Relaunch() destroys the store it works on.
        Property property("key", V::Default());
        EXPECT_EQ(property.Value(), V::Default()); // missing key: the default, and nothing written
        EXPECT_FALSE(V::Raw(this->Store(), "key"));

        property.SetValue(V::Other());
        EXPECT_EQ(V::Raw(this->Store(), "key"), V::Other());
        EXPECT_FALSE(this->Store().HasUnsavedChanges());
    }
    // Killed right now, the next launch would see the same: nothing was left unsaved.
    this->Relaunch();
    Property restored("key", V::Default());
    EXPECT_EQ(restored.Value(), V::Other());
    std::vector<typename TypeParam::Value> heard;
    auto subscription = restored.Subscribe([&](const auto& value) { heard.push_back(value); });
    restored.SetValue(V::Default());
    // Two entries for one change: subscribing delivers the current value at once, and the change
    // follows.
    EXPECT_EQ(heard, (std::vector<typename TypeParam::Value>{V::Other(), V::Default()}));
    EXPECT_EQ(V::Raw(this->Store(), "key"), V::Default());
}

TYPED_TEST(LocalPropertyTypedTest, SettingTheValueItHasWritesNothing) {
    using Property = typename TypeParam::Property;
    using V = Values<typename TypeParam::Value>;
    Property property("key", V::Default());
    property.SetValue(V::Other());
    // The key changes behind the property's back; a write of the unchanged value would undo it.
    this->Store().DeleteKey("key");
    ASSERT_TRUE(this->Store().Save());
    property.SetValue(V::Other());
    EXPECT_FALSE(this->Store().HasKey("key"));
}

TEST_F(LocalPropertyTest, BoolIsAnIntThatReadsTrueExactlyWhenOne) {
    struct Case {
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    // A stored number beats the default even when it is neither 0 nor 1: 2 and -1 read false
    // although the default is true. The default counts only when nothing is stored.
    const Case cases[] = {
        {1, false, true},  {0, true, false},           {2, true, false},
        {-1, true, false}, {std::nullopt, true, true}, {std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing")
                                        << ", default " << c.defaultValue);
        // The cases share one key, so it is cleared first, and the property is constructed after
        // the key is set because it takes its value then.
        Store().DeleteAll();
        if (c.stored)
            Store().SetInt("isFirstInWithDrawAtLevel1", *c.stored);
        LocalBoolProperty flag("isFirstInWithDrawAtLevel1", c.defaultValue);
        EXPECT_EQ(flag.Value(), c.expected);
    }
    LocalBoolProperty flag("UserGuideShow", false);
    flag.SetValue(true);
    EXPECT_EQ(Store().GetInt("UserGuideShow", -1), 1);
    flag.SetValue(false);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Store().GetInt("UserGuideShow", -1), 0);
}

TEST_F(LocalPropertyTest, AChangeAlsoCommitsThePlainSetsBeforeIt) {
    // A persistent value's save is the store's save: plain sets made earlier go with it.
    Store().SetInt("GameScore", 120);
    // Constructing the property writes nothing, so the score above is saved by the SetValue() that
    // follows.
    LocalStringProperty token("token", "");
    token.SetValue("abc");
    EXPECT_FALSE(Store().HasUnsavedChanges());
}

} // namespace
} // namespace KorvoFramework::LocalReactiveProperty
