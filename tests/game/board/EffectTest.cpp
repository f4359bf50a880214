/*
 * Checks that Effect::Load builds an effect from the template belonging to its type and places it
 * under a parent. The fixture registers the component types first, and LoadCoin then drives the
 * loop until the load is done. The tests cover the placing, the separate lives of two coins and a
 * tree that lacks the template.
 */
#include "game/board/DollorCollect.h"

#include "engine/assets/AssetRoot.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "game/board/GameBoardComponents.h"

#include <gtest/gtest.h>

namespace Tesselle::UI::Effects {
namespace {

class EffectTest : public ::testing::Test {
protected:
    EffectTest() {
        // Registered before the first load, so that the components named in a template are known
        // when it is built.
        auto& registry = m_Loop.Service<Engine::ComponentRegistry>();
        Engine::RegisterUiComponents(registry);
        Game::RegisterGameBoardComponents(registry);
    }

    Engine::Ref<DollorCollect> LoadCoin(Engine::RectTransform* parent, Engine::Vector2 position) {
        Engine::Task<Engine::Ref<DollorCollect>> load = Effect::Load<DollorCollect>(parent, position);
        m_Loop.RunUntil([&] { return load.IsCompleted(); }, 10);
        return load.GetResult();
    }

    Engine::MainLoop m_Loop{Engine::ClockKind::Virtual};
};

TEST_F(EffectTest, TheCoinComesFromItsBuiltInTemplateUnderTheParentAtTheGivenPlace) {
    EXPECT_EQ(Effect::TemplatePath(typeid(DollorCollect)), "Effects/DollorCollect");
    Engine::GameObject* popupCanvas = Engine::GameObject::Create("Canvas_Popup");
    // The parent is turned so that the zero rotation expected below means something: a coin that
    // kept its upright world rotation would have a local rotation other than 0.
    popupCanvas->Transform().SetLocalRotation(30);
    Engine::Ref<DollorCollect> coin = LoadCoin(&popupCanvas->Transform(), {120, -45});
    ASSERT_TRUE(coin);
    Engine::RectTransform& placed = coin->Transform();
    EXPECT_EQ(placed.Parent(), &popupCanvas->Transform());
    EXPECT_EQ(placed.LocalPosition(), Engine::Vector2(120, -45));
    EXPECT_EQ(placed.LocalRotation(), 0);
    EXPECT_TRUE(coin->GetComponent<Engine::Image>()->GetSprite()) << "the template shows the coin";

    // Two coins are two objects; Destroy takes only its own.
    Engine::Ref<DollorCollect> second = LoadCoin(&popupCanvas->Transform(), {0, 0});
    ASSERT_TRUE(second);
    coin->Destroy();
    // The reference reads as null right after Destroy, without another frame, while the second
    // coin is still there.
    EXPECT_FALSE(coin);
    EXPECT_TRUE(second);
}

TEST_F(EffectTest, NoTemplateUnderTheResourcePathGivesNull) {
    m_Loop.Service<Engine::AssetSystem>().SetRoot(Engine::AssetRoot::SourceTree() /
                                                  "Tests"); // a tree without the effect templates
    // The load still completes and yields a null reference, so a caller has to test the result
    // before using it.
    EXPECT_FALSE(LoadCoin(nullptr, {0, 0}));
}

} // namespace
} // namespace Tesselle::UI::Effects
