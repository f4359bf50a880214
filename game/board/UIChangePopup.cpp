/*
 * Offers the colours that the tapped block doesn't have and reports the one picked. SetOriginItem
 * places the row by the block, then colours the samples and hooks up their clicks; a click goes
 * through OnSampleClicked to the owner's callback and then closes the popup.
 */
#include "game/board/UIChangePopup.h"

#include "engine/scene/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "framework/audio/AudioManager.h"
#include "game/board/GameAudio.h"

#include <string>

namespace Tesselle::UI::Game {

void UIChangePopup::SetOriginItem(Engine::Ref<CleanBlockItem> item) {
    _originItem = item;
    if (!item)
        return;
    SetContentPosition();
    std::vector<std::string> others;
    for (const std::string& name : GameConfig->ImageNames)
        if (name != item->ImageName)
            others.push_back(name);
    Engine::Ref<UIChangePopup> self = this;
    // Stops at the shorter list, so samples beyond the available colours are left as they were.
    for (std::size_t k = 0; k < ItemsList.size() && k < others.size(); ++k) {
        CleanBlockItem* sample = ItemsList[k].Get();
        if (!sample)
            continue;
        sample->SetColor(others[k], *GameConfig);
        // Captures a Ref rather than this, so a click that arrives after the popup is gone does
        // nothing.
        sample->OnClickedAction = [self](CleanBlockItem& picked) {
            if (self)
                self->OnSampleClicked(picked);
        };
    }
}

void UIChangePopup::SetContentPosition() {
    if (!_originItem)
        return;
    Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>();
    if (!canvas)
        return;
    // The block may sit under another canvas, so its position goes through screen coordinates into
    // this popup's local ones.
    const Engine::Vector2 world = _originItem->Transform().Position();
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    const Engine::Vector2 screen = camera ? camera->WorldToScreenPoint(world) : canvas->WorldToScreen(world);
    Engine::Vector2 local = canvas->ScreenToLocal(Transform(), screen);
    const float halfWidth = ContentTransform->rect().width / 2;
    // Shifts the row so that its edge stops at the limit. A row 300 wide at x = -280 would reach
    // -430, so x becomes 150 - 350 = -200 and the edge lies at -350.
    if (local.x - halfWidth < -HalfReach)
        local.x = halfWidth - HalfReach;
    else if (local.x + halfWidth > HalfReach)
        local.x = HalfReach - halfWidth;
    local.y += RaiseAboveBlock;
    ContentTransform->SetLocalPosition(local);
}

void UIChangePopup::OnSampleClicked(CleanBlockItem& sample) {
    KorvoFramework::Audio::AudioManager::Instance()->PlaySound(GameAudio::ClickSound);
    // The callback runs before the popup closes, while the sample still belongs to an open page.
    if (OnSelectedAction)
        OnSelectedAction(sample);
    OnCloseClicked();
}

void UIChangePopup::OnCloseClicked() {
    KorvoFramework::Audio::AudioManager::Instance()->PlaySound(GameAudio::ClickSound);
    Close();
}

} // namespace Tesselle::UI::Game
