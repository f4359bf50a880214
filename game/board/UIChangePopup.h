#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIBasePage.h"
#include "game/board/CleanBlockConfig.h"
#include "game/board/CleanBlockItem.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tesselle::UI::Game {

// The colour choice of the colour-change prop: a row of samples, one per colour other than
// the tapped block's, placed just above the block and kept on the screen.
class UIChangePopup : public KorvoFramework::UI::UIBasePage {
public:
    // How far the row may reach from the popup's centre, and how far above the block it sits.
    static constexpr float HalfReach = 350;
    static constexpr float RaiseAboveBlock = 66;

    Engine::Ref<Engine::RectTransform> ContentTransform;
    std::shared_ptr<const CleanBlockConfig> GameConfig;
    // The samples, one fewer than the colours.
    std::vector<Engine::Ref<CleanBlockItem>> ItemsList;
    // Called with the sample the player picked.
    std::function<void(CleanBlockItem&)> OnSelectedAction;

    Engine::Ref<CleanBlockItem> OriginItem() const { return _originItem; }
    // The tapped block: places the row by it and gives the samples the other colours.
    void SetOriginItem(Engine::Ref<CleanBlockItem> item);
    void SetContentPosition();
    void OnCloseClicked();

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBasePage::DeclareFields(fields);
        fields.AddRequired("ContentTransform", &UIChangePopup::ContentTransform);
        fields.AddRequired("GameConfig", &UIChangePopup::GameConfig);
        fields.Add("ItemsList", &UIChangePopup::ItemsList);
        fields.Method("OnCloseClicked", &UIChangePopup::OnCloseClicked);
    }

private:
    void OnSampleClicked(CleanBlockItem& sample);

    Engine::Ref<CleanBlockItem> _originItem;
};

} // namespace Tesselle::UI::Game
