/*
 * Checks that an image shows the sprite matching its toggle, both on activation and after each
 * later change. The object is built inactive, filled in and then switched on, after which the
 * toggle is flipped there and back. Running this from both starting states covers each direction
 * of change.
 */
#include "game/board/ChangeBGToggle.h"

#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h" // Toggle.h needs it for its declared fields

#include <gtest/gtest.h>

#include <memory>

namespace Tesselle::UI {
namespace {

std::shared_ptr<const Engine::Sprite> NamedSprite(const char* name) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    return sprite;
}

TEST(ChangeBGToggleTest, TheBackgroundFollowsTheToggleFromTheStart) {
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    for (bool startOn : {true, false}) {
        SCOPED_TRACE(startOn ? "starts on" : "starts off");
        Engine::GameObject* object = Engine::GameObject::Create("SoundToggle");
        object->SetActive(false); // as an instantiated template: fields first, then Awake
        Engine::Image* background = object->AddComponent<Engine::Image>();
        Engine::Toggle* toggle = object->AddComponent<Engine::Toggle>();
        // Set before ChangeBGToggle is added, so no change event can tell it the state. The first
        // expectation holds only if the component reads the toggle when it comes alive.
        toggle->SetIsOnWithoutNotify(startOn);
        ChangeBGToggle* change = object->AddComponent<ChangeBGToggle>();
        change->OnSprite = NamedSprite("switch_on");
        change->OffSprite = NamedSprite("switch_off");
        object->SetActive(true);
        EXPECT_EQ(background->GetSprite(), startOn ? change->OnSprite : change->OffSprite);

        toggle->SetIsOn(!startOn);
        EXPECT_EQ(background->GetSprite(), startOn ? change->OffSprite : change->OnSprite);
        // Going back to the start rules out a component that reacts to the first change only.
        toggle->SetIsOn(startOn);
        EXPECT_EQ(background->GetSprite(), startOn ? change->OnSprite : change->OffSprite);
    }
}

} // namespace
} // namespace Tesselle::UI
