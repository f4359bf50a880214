/*
 * Checks the setters that overwrite a value only when the new one differs, and whose result tells
 * the caller if anything changed. Colours and structs are compared by value, shared pointers by
 * the object they point to.
 */
#include "framework/ui/SetPropertyUtilityExt.h"

#include "engine/core/Vector2.h"

#include <gtest/gtest.h>

#include <memory>

namespace KorvoFramework::UI {
namespace {

TEST(SetPropertyUtilityExtTest, ColoursChangeOnlyWhenAChannelDiffers) {
    Engine::Color current{0.2f, 0.4f, 0.6f, 1};
    EXPECT_FALSE(SetPropertyUtilityExt::SetColor(current, {0.2f, 0.4f, 0.6f, 1}));
    // Alpha alone differs here, which is enough to count as a change.
    EXPECT_TRUE(SetPropertyUtilityExt::SetColor(current, {0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(current.a, 0.5f);
    // Compared with the colour stored by the previous call, so only blue differs now.
    EXPECT_TRUE(SetPropertyUtilityExt::SetColor(current, {0.2f, 0.4f, 0.7f, 0.5f}));
    EXPECT_EQ(current, (Engine::Color{0.2f, 0.4f, 0.7f, 0.5f}));
}

TEST(SetPropertyUtilityExtTest, StructsCompareByValue) {
    Engine::Vector2 size{10, 20};
    EXPECT_FALSE(SetPropertyUtilityExt::SetStruct(size, Engine::Vector2{10, 20}));
    EXPECT_TRUE(SetPropertyUtilityExt::SetStruct(size, Engine::Vector2{10, 21}));
    EXPECT_EQ(size, (Engine::Vector2{10, 21}));
}

TEST(SetPropertyUtilityExtTest, HandlesCompareByIdentityWithTwoNullsUnchanged) {
    auto first = std::make_shared<int>(1);
    // Holds the same number as `first` in a separate object, so a comparison of the pointed-to
    // values would wrongly report no change.
    auto twin = std::make_shared<int>(1);
    std::shared_ptr<int> current;
    EXPECT_FALSE(SetPropertyUtilityExt::SetClass(current, std::shared_ptr<int>()));
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, first));
    EXPECT_FALSE(SetPropertyUtilityExt::SetClass(current, first));
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, twin))
        << "an equal value in another object is a change";
    EXPECT_EQ(current, twin);
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, std::shared_ptr<int>()));
    EXPECT_EQ(current, nullptr);
}

} // namespace
} // namespace KorvoFramework::UI
