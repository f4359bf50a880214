/*
 * Shows the player's energy and spends a unit of it to go on to the next level. A spend lowers the
 * local count first, then reports the level start without waiting for the answer, while the icon
 * flies and the popup closes. If the server answers that there is not enough energy, the local
 * count is corrected to zero and the add-energy popup opens.
 */
#include "game/levelup/RewardPopupEnergy.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "game/levelup/CashCollection.h"

#include "engine/task/Waits.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBasePage.h"
#include "game/data/PlayerData.h"
#include "game/home/UIAddEnergyPopup.h"
#include "game/home/UIGamePage.h"
#include "game/server/ResultCode.h"
#include "game/server/ServerManager.h"

#include <string>

namespace Tesselle::Upgrade {

using Data::PlayerData;

void RewardPopupEnergy::Show(Engine::Text& count, Engine::Text& time) {
    PlayerData& player = PlayerData::Instance();
    const int sp = player.SP().Value();
    count.SetText(std::to_string(sp));
    // Energy above the cap also reads as full. Until CrushInfo is there the cap is unknown, and
    // the countdown branch is used.
    if (player.CrushInfo && sp >= player.CrushInfo->config.sp_full_count) {
        time.SetText(UI::Game::UIGamePage::FullText);
        return;
    }
    // Without a server time the label keeps its previous text.
    if (Server::ServerManager::HasServerTime())
        time.SetText(UI::Game::UIGamePage::EnergyTimeText(player.SPCDEndTime().Value() -
                                                          Server::ServerManager::ServerTime().NowStamp()));
}

Engine::Task<void> RewardPopupEnergy::ReportLevelStart() {
    Engine::Task<Server::ServerResponse<Server::CrushInfo>> starting =
        Server::ServerManager::StartLevelAsync();
    const Server::ServerResponse<Server::CrushInfo> answer = co_await starting;
    if (answer.code != Server::ResultCode::NotEnoughEnergy)
        co_return;
    // The server counts the energy: it has none to start a level with.
    PlayerData& player = PlayerData::Instance();
    player.SP().SetValue(0);
    player.CheckSPEnterCD();
    Engine::Task<Engine::Ref<UI::Game::UIAddEnergyPopup>> opening = UI::Game::UIAddEnergyPopup::Show();
    co_await opening;
}

Engine::Task<bool> RewardPopupEnergy::SpendOnNextLevel(KorvoFramework::UI::UIBasePage* popup,
                                                       Engine::Ref<Engine::GameObject> icon,
                                                       Engine::Ref<Engine::GameObject> place) {
    // The popup may be destroyed during the delays, so it is tested through this reference before
    // closing.
    Engine::Ref<KorvoFramework::UI::UIBasePage> page(popup);
    PlayerData& player = PlayerData::Instance();
    if (player.SP().Value() <= 0) {
        Engine::Task<Engine::Ref<UI::Game::UIAddEnergyPopup>> opening = UI::Game::UIAddEnergyPopup::Show();
        co_await opening;
        // False makes NextLevel clear its flag, so the button works again.
        co_return false;
    }
    co_await Engine::Delay(BeforeSpendMs);
    player.SP().SetValue(player.SP().Value() - 1);
    player.CheckSPEnterCD();
    ReportLevelStart().Forget();
    if (icon && place)
        CashCollection::PlayEnergyCostAnimate(*icon, place->Transform(), place->Transform().Parent(), 1,
                                              true);
    // One second outlasts the icon's 0.75 s flight, so the popup is not asked to close before the
    // icon lands.
    co_await Engine::Delay(AfterSpendMs);
    if (page)
        page->CloseAsyncForget();
    co_return true;
}

} // namespace Tesselle::Upgrade
