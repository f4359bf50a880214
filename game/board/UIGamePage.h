#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBasePage.h"
#include "game/board/CollectPoint.h"
#include "game/board/GamePropType.h"

namespace Tesselle::UI::Game {

// The main screen, as far as the board and its props use it: the block container, the score
// the labels fly to with its glow, the first-play guide, the slot machine display and the
// three prop buttons. Found by the page manager under "UIGamePage".
class UIGamePage : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* PropPopupPath = "Game/UIGamePropPopup";
    static constexpr const char* ClickSound = "Game/Audios/sound_click.mp3";

    Engine::Ref<Engine::GameObject> Content;
    Engine::Ref<Engine::Text> ScoreLbl;
    Engine::Ref<CollectPoint> collectPoint;
    Engine::Ref<Engine::GameObject> userGuideArea;
    Engine::Ref<Engine::GameObject> SlotMachineAnimObject;

    // A score label landed: the glow at the score lights up.
    void PlayScoreAni();

    // The prop buttons: spend one and use it, or, with none left, describe it and offer one
    // for a video.
    void OnRefreshClicked();
    void OnHammerClicked();
    void OnChangeClicked();
    // Opens the prop popup for `type`; a reward it pays adds one of that prop.
    Engine::Task<void> ShowPropDescPopup(GamePropType type);

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBasePage::DeclareFields(fields);
        fields.Add("Content", &UIGamePage::Content);
        fields.Add("ScoreLbl", &UIGamePage::ScoreLbl);
        fields.Add("collectPoint", &UIGamePage::collectPoint);
        fields.Add("userGuideArea", &UIGamePage::userGuideArea);
        fields.Add("SlotMachineAnimObject", &UIGamePage::SlotMachineAnimObject);
        fields.Method("OnRefreshClicked", &UIGamePage::OnRefreshClicked);
        fields.Method("OnHammerClicked", &UIGamePage::OnHammerClicked);
        fields.Method("OnChangeClicked", &UIGamePage::OnChangeClicked);
    }

private:
    Engine::Task<void> DescribeChangeProp();
};

} // namespace Tesselle::UI::Game
