#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/PointerHandlers.h"

#include <functional>
#include <memory>
#include <string>

namespace Tesselle::UI::Game {

class CleanBlockConfig;

// One block of the board: its colour, its cell, and the burst it leaves when it goes. A press
// only tells the board; the board decides what the press does.
class CleanBlockItem : public Engine::Component, public Engine::IPointerDownHandler {
public:
    // The names of the burst's five child systems, each coloured like the block.
    static constexpr const char* EffectChildNames[] = {"StarBurst", "Ring", "Glow", "Glow1", "Glow2"};
    static constexpr const char* DestroySound = "Game/Audios/sound_boom.mp3";

    // Called with the block itself when it is pressed; the board sets it to the page's tap handler.
    std::function<void(CleanBlockItem&)> OnClickedAction;
    Engine::Ref<Engine::Image> ContentImage;
    // The colour: one of the board configuration's ImageNames.
    std::string ImageName;
    int RowIndex = 0;
    int ColumnIndex = 0;
    // The burst played when the block is destroyed, and the score label a tap leaves.
    Engine::Ref<Engine::GameObject> effectTemplate;
    Engine::Ref<Engine::GameObject> scoreTemplate;

    // Takes the colour `name` and shows its sprite from `config`.
    void SetColor(const std::string& name, const CleanBlockConfig& config);
    // Takes another block's colour and sprite.
    void CopyColorFrom(const CleanBlockItem& other);

    void OnPointerDown(Engine::PointerEventData& event) override;

    // Bursts: the effect appears where the block is, beside it in its container, the boom
    // sounds and the block is gone at once; the task finishes when the burst has played out and its object is
    // gone.
    Engine::Task<void> OnDestoryContent();
    // Gives the effect's particles the block's burst colour (the template's own when the
    // colour has none) and returns its particle system.
    Engine::ParticleSystem* SetEffectColor(Engine::GameObject& effect) const;

    static void DeclareFields(Engine::FieldList<CleanBlockItem>& fields);

private:
    static Engine::Task<void> FinishBurst(Engine::Ref<Engine::GameObject> effect,
                                          Engine::Ref<Engine::ParticleSystem> burst);
};

} // namespace Tesselle::UI::Game
