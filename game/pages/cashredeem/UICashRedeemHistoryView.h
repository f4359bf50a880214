#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBasePage.h"
#include "game/server/ResponseRecords.h"

namespace Tesselle::UI::CashRedeem {

// The player's cards, newest first as the server lists them; built once, when it first runs.
class UICashRedeemHistoryView : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* Path = "CashRedeem/UICashRedeemHistoryView";
    static constexpr const char* CopiedFormat = "Your {0} claim code has been copied successful";
    static constexpr double TipMilliseconds = 1000;

    Engine::Ref<Engine::GameObject> historyItemTemplate;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::GameObject> tipsObject;
    Engine::Ref<Engine::Text> tipsText;

    // Copies the whole claim code and says so for a second of game time.
    void CopySuccessTip(const Server::CashRedeemHistoryItemData& data);
    void OnCloseAction();

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBasePage::DeclareFields(fields);
        fields.AddRequired("historyItemTemplate", &UICashRedeemHistoryView::historyItemTemplate);
        fields.AddRequired("closeButton", &UICashRedeemHistoryView::closeButton);
        fields.AddRequired("scrollRect", &UICashRedeemHistoryView::scrollRect);
        fields.AddRequired("tipsObject", &UICashRedeemHistoryView::tipsObject);
        fields.AddRequired("tipsText", &UICashRedeemHistoryView::tipsText);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    static Engine::Task<void> BuildList(Engine::Ref<UICashRedeemHistoryView> view);
    // Each copy hides the tip a second after itself, whatever copies came between.
    static Engine::Task<void> HideTipLater(Engine::Ref<UICashRedeemHistoryView> view);
};

} // namespace Tesselle::UI::CashRedeem
