/*
 * Runs the loading page: creating it resets the bar, restores the player and starts the store
 * notice and the login beside the bar's own routine. Only the bar decides when the game scene
 * loads, so the server's configuration may arrive before or after that. Login passes the
 * configuration to InitConfig, which copies it into the ads and redeem objects.
 */
#include "game/startup/UILoading.h"
#include "game/startup/StoreNotice.h"

#include "engine/core/Time.h"
#include "engine/scene/RectTransform.h"
#include "engine/task/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/res/AddressResTools.h"
#include "game/data/GameConsts.h"
#include "game/data/PlayerData.h"
#include "game/redeem/RedeemController.h"
#include "game/server/ResponseRecords.h"
#include "game/server/ServerManager.h"
#include "sdk/bridge/AdsConfig.h"

#include <algorithm>
#include <optional>

namespace Tesselle {

void UILoading::Awake() {
    catImage->GetGameObject().SetActive(false);
    catFootCloudImage->GetGameObject().SetActive(false);
    bgImage->SetSprite(bgSprite);
    titleImage->SetSprite(titleSprite);
    // Sizes the image by its sprite, so it has to follow SetSprite.
    titleImage->SetNativeSize();
}

void UILoading::OnCreate(const KorvoFramework::Objects& objects) {
    UIBasePage::OnCreate(objects);
    // Has to come before OnAgree: the routine started there adds to whatever progress it finds.
    SetProgress(0);
    OnAgree(true);
    descAppleText->GetGameObject().SetActive(false);
}

void UILoading::OnAgree(bool) {
    // Owned by the page: it stops if the page goes before the bar is full.
    m_ProgressRoutine = ProgressRoutine();
    // The stored values are restored by a plain call, so that is done before Login starts; only
    // the mirrors run on unawaited.
    InitPlayerData();
    StoreNotice::Watch().Forget();
    Login().Forget();
}

void UILoading::SetProgress(float value) {
    // The clamp absorbs the last step's overshoot: 0.995 plus 0.013 is kept as 1, which is the
    // value that ends ProgressRoutine.
    m_Progress = std::clamp(value, 0.0f, 1.0f);
    // With a width of 400, a progress of 0.25 puts the bar at x = 100; y is set back to 0 on each
    // call.
    progressImage->SetAnchoredPosition({m_Progress * progressImage->rect().width, 0});
}

Engine::Task<void> UILoading::ProgressRoutine() {
    while (true) {
        // At 60 frames per second a step is about 0.8 / 60 = 0.0133, so the bar takes some 75
        // frames; a slow frame makes a larger step, and a zero delta leaves the bar where it is.
        SetProgress(m_Progress + static_cast<float>(Engine::Time::deltaTime()) * ProgressSpeed);
        if (m_Progress >= 1)
            break;
        co_await Engine::NextFrame();
    }
    // The break above skips the loop's wait, so this one gives the full bar a frame before the
    // load is started.
    co_await Engine::NextFrame();
    KorvoFramework::Res::AddressResTools::LoadScene(GameSceneAddress).Forget();
}

void UILoading::InitPlayerData() {
    Data::PlayerData& player = Data::PlayerData::Instance();
    player.RestoreStoredValues();
    player.InitStoreMirrors().Forget();
}

Engine::Task<void> UILoading::Login() {
    Engine::Task<void> clock = Server::ServerManager::Initialize();
    // Awaited in offline play too, because the configured check comes after it.
    co_await clock;
    // Offline play: there is nobody to log in to.
    if (!GameConsts::IsConfigured())
        co_return;
    Engine::Task<void> login = Server::ServerManager::LoginUntilSuccessAsync();
    // Resumes only after a successful login, so the configuration is never requested before one.
    co_await login;
    Engine::Task<std::optional<Server::GameConfigResponse>> configuration =
        Server::ServerManager::GetGameConfigInfo();
    std::optional<Server::GameConfigResponse> gameConfig = co_await configuration;
    // Without a configuration, the ads and redeem objects keep the values they already have.
    if (gameConfig)
        InitConfig(*gameConfig);
}

void UILoading::InitConfig(const Server::GameConfigResponse& gameConfig) {
    // Each target is checked on its own, so a missing ads object does not stop the redeem text
    // from being set.
    if (SDK::Ads::AdsConfig* ads = SDK::Ads::AdsConfig::Instance()) {
        ads->PublicAdCdTime = gameConfig.ad_config.public_time;
        ads->InterAdCdTime = gameConfig.ad_config.inter_time;
        ads->InterAdStartLevel = gameConfig.ad_config.inter_start_level;
        ads->BannerAdRefreshTime = gameConfig.ad_config.banner_refresh_time;
        ads->BannerAdStartLevel = gameConfig.ad_config.banner_start_level;
    }
    if (Redeem::RedeemController* redeem = Redeem::RedeemController::Instance())
        redeem->dialog_limit_text = gameConfig.withdraw_config.dialog_limit_text;
}

void UILoading::DeclareFields(Engine::FieldList<UILoading>& fields) {
    UIBasePage::DeclareFields(fields);
    fields.Add("bgSprite", &UILoading::bgSprite);
    fields.Add("titleSprite", &UILoading::titleSprite);
    // Awake, OnCreate and SetProgress dereference these six references without a null check, so
    // they must be filled in before the page runs.
    fields.AddRequired("progressImage", &UILoading::progressImage);
    fields.AddRequired("bgImage", &UILoading::bgImage);
    fields.AddRequired("titleImage", &UILoading::titleImage);
    fields.AddRequired("catImage", &UILoading::catImage);
    fields.AddRequired("catFootCloudImage", &UILoading::catFootCloudImage);
    fields.AddRequired("descAppleText", &UILoading::descAppleText);
}

} // namespace Tesselle
