/*
 * Checks how an adapter moves, grows or pads a UI element so that it clears the insets of a
 * full-screen phone: 44 at the top and 34 at the bottom. The adapter tests build a 720 by 100
 * element, set its flags and compare position, size or layout padding afterwards. The test device
 * is no such phone, so running frames changes nothing, and the tests call ApplyFullScreenInsets
 * directly to see the effect.
 */
#include "framework/ui/ScreenAdapter.h"
#include "framework/ui/GameUIUtils.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/framework/support/UiFixture.h"

namespace Tesselle::UI {
namespace {

class ScreenAdapterTest : public KorvoFramework::Testing::UiFixture {
protected:
    ScreenAdapter* MakeAdapter(bool top, bool bottomBar, bool scrollView) {
        Engine::GameObject* object =
            Engine::GameObject::Create("Bar", &MakeCanvas("Canvas")->GetGameObject());
        object->Transform().SetSizeDelta({720, 100});
        auto* adapter = object->AddComponent<ScreenAdapter>();
        adapter->top = top;
        adapter->bottomBar = bottomBar;
        adapter->scrollView = scrollView;
        return adapter;
    }
};

TEST_F(ScreenAdapterTest, FullScreenPhonesAreKnownByModel) {
    for (const char* model : {"iPhone10,3", "iPhone11,2", "iPhone12,5"})
        EXPECT_TRUE(GameUIUtils::IsIPhoneFullScreen(model)) << model;
    // The number before the comma does not decide: iPhone10,1 is refused although iPhone10,3
    // passes, and iPhone12,8 although iPhone12,5 passes. An empty model counts as an ordinary
    // device.
    for (const char* model : {"iPhone10,1", "iPhone12,8", "Linux x86_64", ""})
        EXPECT_FALSE(GameUIUtils::IsIPhoneFullScreen(model)) << model;
}

TEST_F(ScreenAdapterTest, OnThisDeviceNothingMoves) {
    ScreenAdapter* adapter = MakeAdapter(true, false, false);
    loop.RunFrames(2);
    EXPECT_EQ(adapter->Transform().anchoredPosition(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(adapter->Transform().sizeDelta(), (Engine::Vector2{720, 100}));
}

TEST_F(ScreenAdapterTest, TopBarsMoveDownAndOtherElementsUp) {
    struct Case {
        bool top;
        float y;
    };
    // Each case gets a new adapter, because a second call on the same one could add to the first
    // shift.
    for (const Case& c : {Case{true, -44}, Case{false, 34}}) {
        ScreenAdapter* adapter = MakeAdapter(c.top, false, false);
        adapter->ApplyFullScreenInsets();
        EXPECT_EQ(adapter->Transform().anchoredPosition(), (Engine::Vector2{0, c.y})) << "top=" << c.top;
        EXPECT_EQ(adapter->Transform().sizeDelta(), (Engine::Vector2{720, 100}));
    }
}

TEST_F(ScreenAdapterTest, ABottomBarGrowsAndPadsItsRow) {
    ScreenAdapter* adapter = MakeAdapter(false, true, true);
    auto* row = adapter->GetGameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    adapter->ApplyFullScreenInsets();
    // The height takes in the bottom inset, 100 + 34 = 134, and the row's padding keeps its items
    // out of the added strip.
    EXPECT_EQ(adapter->Transform().sizeDelta(), (Engine::Vector2{720, 134}));
    EXPECT_EQ(row->Padding().bottom, 34);
    EXPECT_EQ(adapter->Transform().anchoredPosition(), (Engine::Vector2{0, 0}))
        << "the first matching case only";
}

TEST_F(ScreenAdapterTest, AScrollViewPadsItsContentColumn) {
    // With all three flags set the insets go to the content's column, and the element itself does
    // not take the -44 shift that `top` alone gives.
    ScreenAdapter* adapter = MakeAdapter(true, true, true);
    Engine::GameObject* content = Engine::GameObject::Create("Content", &adapter->GetGameObject());
    auto* column = content->AddComponent<Engine::VerticalLayoutGroup>();
    adapter->GetGameObject().AddComponent<Engine::ScrollRect>()->SetContent(&content->Transform());
    adapter->ApplyFullScreenInsets();
    EXPECT_EQ(column->Padding().top, 44);
    EXPECT_EQ(column->Padding().bottom, 34);
    EXPECT_EQ(adapter->Transform().anchoredPosition(), (Engine::Vector2{0, 0}));
}

} // namespace
} // namespace Tesselle::UI
