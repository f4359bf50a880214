/*
 * Lists the player's redeemed cards and copies a card's code to the clipboard on request. Start
 * launches BuildList, which waits for the server's records and then makes one row per record under
 * the scroll content. A row's copy button leads to CopySuccessTip, which shows a tip and starts
 * HideTipLater to take it down. Both tasks run on after their callers return, so they hold a Ref
 * to the page and test it after the wait.
 */
#include "game/pages/cashredeem/UICashRedeemHistoryView.h"

#include "engine/core/MainLoop.h"
#include "engine/device/Device.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/task/Waits.h"
#include "framework/ui/UIExtensionBinding.h"
#include "game/pages/cashredeem/CashRedeemButtons.h"
#include "game/pages/cashredeem/UICashRedeemHistoryItem.h"
#include "game/server/ServerManager.h"

#include <optional>
#include <string>
#include <vector>

namespace Tesselle::UI::CashRedeem {

using KorvoFramework::UI::UIExtensionBinding;

void UICashRedeemHistoryView::Awake() {
    UIExtensionBinding::AddButtonClickListenner(
        closeButton.Get(), [this] { OnCloseAction(); }, this, CashRedeemButtons::ClickSkip);
}

void UICashRedeemHistoryView::Start() {
    BuildList(this).Forget();
}

Engine::Task<void> UICashRedeemHistoryView::BuildList(Engine::Ref<UICashRedeemHistoryView> view) {
    // Offline the history is not known here: the list stays empty.
    if (Server::ServerManager::Token().Value().empty())
        co_return;
    Engine::Task<std::optional<std::vector<Server::CashRedeemHistoryItemData>>> asking =
        Server::ServerManager::RequestCashRedeemHistory();
    const std::optional<std::vector<Server::CashRedeemHistoryItemData>> history = co_await asking;
    // No value ends the build here, while an empty list passes and makes no rows.
    if (!view || !history)
        co_return;
    int index = 0;
    for (const Server::CashRedeemHistoryItemData& entry : *history) {
        Engine::GameObject* object = Engine::Instantiate(*view->historyItemTemplate, &view->GetGameObject());
        // Each row named by its place, so that a path finds one of them.
        object->SetName(object->Name() + "_" + std::to_string(index++));
        object->Transform().SetParent(view->scrollRect->Content(), false);
        UICashRedeemHistoryItem* row = object->GetComponent<UICashRedeemHistoryItem>();
        row->SetItemData(entry);
        // The callback copies entry, because the loop's reference points into history, which is
        // gone once this coroutine ends, while clicks can come later.
        UIExtensionBinding::AddButtonClickListenner(
            row->copyButton.Get(),
            [view, entry] {
                if (view)
                    view->CopySuccessTip(entry);
            },
            row, CashRedeemButtons::ClickSkip);
    }
}

void UICashRedeemHistoryView::CopySuccessTip(const Server::CashRedeemHistoryItemData& data) {
    Engine::MainLoop::Get().Service<Engine::Device>().SetClipboardText(data.key);
    // The tip names the card, not the code: the name "Gift" gives "Your Gift claim code has been
    // copied successful".
    tipsText->SetText(UIExtensionBinding::FormatWith(CopiedFormat, data.name));
    tipsObject->SetActive(true);
    HideTipLater(this).Forget();
}

Engine::Task<void> UICashRedeemHistoryView::HideTipLater(Engine::Ref<UICashRedeemHistoryView> view) {
    co_await Engine::Delay(TipMilliseconds);
    if (view)
        view->tipsObject->SetActive(false);
}

void UICashRedeemHistoryView::OnCloseAction() {
    CloseAsyncForget();
}

} // namespace Tesselle::UI::CashRedeem
