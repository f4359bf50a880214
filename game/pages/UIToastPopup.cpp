/*
 * Shows short messages that close on a timer. Show starts ShowFor and does not wait; OnCreate sets
 * the text and picks a position by looking at the other open toasts.
 */
#include "game/pages/UIToastPopup.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/task/Waits.h"
#include "engine/ui/Text.h"
#include "game/pages/CommonPopupMessage.h"

#include <algorithm>
#include <vector>

namespace Tesselle::UI::Common {

void UIToastPopup::Show(std::string message) {
    ShowFor(std::move(message)).Forget();
}

Engine::Task<void> UIToastPopup::ShowFor(std::string message) {
    KorvoFramework::Objects arguments = KorvoFramework::BoxAll(std::move(message));
    Engine::Task<Engine::Ref<UIToastPopup>> opening =
        OpenUIAsync<UIToastPopup>(Address, std::move(arguments));
    Engine::Ref<UIToastPopup> toast = co_await opening;
    // Scaled time follows the game clock, so slowing or pausing the game keeps the toast up
    // longer.
    co_await Engine::Delay(ShowMilliseconds, Engine::TimeKind::Scaled);
    // Closed by other means meanwhile: Close ignores a closed page, and a destroyed one is gone.
    if (UIToastPopup* open = toast.Get())
        open->Close();
}

void UIToastPopup::OnCreate(const KorvoFramework::Objects& objects) {
    UIBasePage::OnCreate(objects);
    ShowMessageArgument(*MessageLbl, objects);
    TakeFreeSlot();
}

void UIToastPopup::TakeFreeSlot() {
    // The template position is saved only on the first call; saving it again later would add the
    // earlier offset to the new one.
    if (m_Slot < 0)
        m_TemplatePosition = Transform().anchoredPosition();
    std::vector<int> taken;
    for (const UIToastPopup* other : GetWorld().FindObjectsOfType<UIToastPopup>())
        if (other != this && !other->IsClosed())
            taken.push_back(other->m_Slot);
    // Takes the lowest free number: with slots 0 and 2 held, it stops at 1 and sits 110 units
    // lower.
    m_Slot = 0;
    while (std::find(taken.begin(), taken.end(), m_Slot) != taken.end())
        ++m_Slot;
    Transform().SetAnchoredPosition(m_TemplatePosition -
                                    Engine::Vector2(0, SlotSpacing * static_cast<float>(m_Slot)));
}

} // namespace Tesselle::UI::Common
