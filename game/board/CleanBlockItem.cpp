/*
 * Shows one block in its colour, passes presses on through a callback, and plays its end. The end
 * is split in two: a plain function starts the burst, plays the sound and destroys the block at
 * once, then a static coroutine waits for the particles and clears the effect away. Burst colours
 * come from the board controller's configuration, found by the block's colour name.
 */
#include "game/board/CleanBlockItem.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/task/Waits.h"
#include "framework/audio/AudioManager.h"
#include "game/board/CleanBlockConfig.h"
#include "game/board/UIGameController.h"

namespace Tesselle::UI::Game {

void CleanBlockItem::SetColor(const std::string& name, const CleanBlockConfig& config) {
    ImageName = name;
    if (ContentImage)
        ContentImage->SetSprite(config.GetSprite(name));
}

void CleanBlockItem::CopyColorFrom(const CleanBlockItem& other) {
    ImageName = other.ImageName;
    // Takes the sprite straight from the other block's image, so no configuration is needed here.
    if (ContentImage)
        ContentImage->SetSprite(other.ContentImage ? other.ContentImage->GetSprite() : nullptr);
}

void CleanBlockItem::OnPointerDown(Engine::PointerEventData&) {
    if (OnClickedAction)
        OnClickedAction(*this);
}

Engine::Task<void> CleanBlockItem::OnDestoryContent() {
    // Everything that reads the block happens before it is destroyed: what is left to wait
    // for belongs to the effect alone, so the wait runs in a coroutine that holds no block.
    Engine::Ref<Engine::GameObject> effect;
    Engine::Ref<Engine::ParticleSystem> burst;
    if (effectTemplate) {
        // Beside the block, under the board's canvas: only what a canvas holds is drawn.
        Engine::GameObject* made = Engine::Instantiate(*effectTemplate, GetGameObject().Parent());
        // Both objects share a parent, so the local position carries over unchanged.
        made->Transform().SetLocalPosition(Transform().LocalPosition());
        for (const char* name : EffectChildNames)
            if (Engine::GameObject* child = made->FindChild(name))
                SetEffectColor(*child);
        // Only the root's system is waited for, not those of the children.
        burst = SetEffectColor(*made);
        effect = made;
    }
    KorvoFramework::Audio::AudioManager::Instance()->PlaySound(DestroySound);
    Engine::Destroy(GetGameObject());
    return FinishBurst(effect, burst);
}

// The parameters are taken by value because the coroutine can outlive its caller's locals. With no
// template both are empty, so the wait has nothing to hold it and nothing is destroyed.
Engine::Task<void> CleanBlockItem::FinishBurst(Engine::Ref<Engine::GameObject> effect,
                                               Engine::Ref<Engine::ParticleSystem> burst) {
    const std::function<bool()> playing = [burst] { return burst && burst->IsPlaying(); };
    co_await Engine::WaitWhile(playing);
    if (effect)
        Engine::Destroy(*effect);
}

Engine::ParticleSystem* CleanBlockItem::SetEffectColor(Engine::GameObject& effect) const {
    Engine::ParticleSystem* system = effect.GetComponent<Engine::ParticleSystem>();
    const UIGameController* board = UIGameController::Instance();
    const CleanBlockConfig* config = board ? board->GameConfig() : nullptr;
    const int colour = config ? config->IndexOf(ImageName) : -1;
    // Without a controller, a configuration, a known colour or an entry for it in the list, the
    // template's own start colour stays.
    if (system && colour >= 0 && static_cast<std::size_t>(colour) < config->ParticalColorList.size())
        system->SetStartColor(config->ParticalColorList[static_cast<std::size_t>(colour)]);
    return system;
}

void CleanBlockItem::DeclareFields(Engine::FieldList<CleanBlockItem>& fields) {
    fields.Add("ContentImage", &CleanBlockItem::ContentImage);
    fields.Add("ImageName", &CleanBlockItem::ImageName);
    fields.Add("RowIndex", &CleanBlockItem::RowIndex);
    fields.Add("ColumnIndex", &CleanBlockItem::ColumnIndex);
    fields.Add("effectTemplate", &CleanBlockItem::effectTemplate);
    fields.Add("scoreTemplate", &CleanBlockItem::scoreTemplate);
}

} // namespace Tesselle::UI::Game
