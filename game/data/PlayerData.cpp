/*
 * Holds the player's values as observable properties and carries them between the device store,
 * the server's answers and the screens that subscribe. RestoreStoredValues has to run before
 * InitStoreMirrors: a mirror writes its current value at once, so mirrors started first would
 * replace the stored values with defaults. Server answers overwrite the properties, and the
 * mirrors pass the mirrored ones on to the store. Energy takes its own path: both kinds of server
 * answer go through CheckSPEnterCD, which starts or stops a one-second timer, and the timer's
 * ticks add energy once the cooldown's end has passed.
 */
#include "game/data/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/reactive/Interval.h"
#include "engine/storage/DeviceStore.h"
#include "game/data/GameLocalStorage.h"
#include "game/data/ServerClock.h"
#include "game/upgrade/UpgradeLevelConfigLoader.h"

#include <stdexcept>
#include <utility>

namespace Tesselle::Data {

PlayerData::PlayerData() {
    // The mirrors write into the store until this record is gone, so the store must outlive it.
    Engine::MainLoop::Get().Service<Engine::DeviceStore>();
}

void PlayerData::RestoreStoredValues() {
    m_LevelInfo.SetValue(GameLocalStorage::Level());
    m_ScoreInfo.SetValue(GameLocalStorage::Score());
    m_Name.SetValue(GameLocalStorage::UserName());
    m_Avarta.SetValue(GameLocalStorage::UserAvartar());
    m_completeLevel.SetValue(GameLocalStorage::CompleteTotalLevel());
    m_Cash.SetValue(GameLocalStorage::Cash());
    m_PropHammerInfo.SetValue(GameLocalStorage::HammerPropCount());
    m_PropChangeInfo.SetValue(GameLocalStorage::ExchangePropCount());
    m_PropRefreshInfo.SetValue(GameLocalStorage::RefreshPropCount());
    m_currentLevelSlotCashRewardCount.SetValue(GameLocalStorage::CurrentLevelSlotCashRewardCount());
}

template <class T, class Write> void PlayerData::Mirror(Engine::ReactiveProperty<T>& value, Write write) {
    // The subscription is kept in m_StoreMirrors so that the mirroring lasts as long as this
    // record. A second run of InitStoreMirrors would add a second set of writers.
    m_StoreMirrors.push_back(value.Subscribe([write](const T& current) { write(current); }));
}

Engine::Task<void> PlayerData::InitStoreMirrors() {
    Mirror(m_LevelInfo, &GameLocalStorage::SetLevel);
    Mirror(m_ScoreInfo, &GameLocalStorage::SetScore);
    Mirror(m_Cash, &GameLocalStorage::SetCash);
    Mirror(m_Name, &GameLocalStorage::SetUserName);
    Mirror(m_Avarta, &GameLocalStorage::SetUserAvartar);
    Mirror(m_PropHammerInfo, &GameLocalStorage::SetHammerPropCount);
    Mirror(m_PropChangeInfo, &GameLocalStorage::SetExchangePropCount);
    Mirror(m_PropRefreshInfo, &GameLocalStorage::SetRefreshPropCount);
    Mirror(m_completeLevel, &GameLocalStorage::SetCompleteTotalLevel);
    Mirror(m_currentLevelSlotCashRewardCount, &GameLocalStorage::SetCurrentLevelSlotCashRewardCount);
    // The mirrors are in place before this wait, so changes made while the table loads, or after a
    // failed load, still reach the store.
    std::shared_ptr<const Upgrade::UpgradeLevelConfig> table =
        co_await Upgrade::UpgradeLevelConfigLoader::LoadAsync(UpgradeLevelConfigAddress);
    UseLevelRewardTable(std::move(table));
}

void PlayerData::UseLevelRewardTable(std::shared_ptr<const Upgrade::UpgradeLevelConfig> table) {
    m_upgradeLevelConfig = std::move(table);
    GetCurrentLevelConfig();
}

void PlayerData::InitServerData(const Server::GameInfoResponse& response) {
    const Server::UserInfo& user = response.user_info;
    UserInfo = user;
    AccountType = user.account_type;
    m_Name.SetValue(user.name);
    m_Avarta.SetValue(user.avatar);
    m_completeLevel.SetValue(user.level);
    m_Cash.SetValue(user.cash);
    // ViewCash is neither restored nor mirrored, so the displayed balance is set here together
    // with the real one.
    m_ViewCash.SetValue(user.cash);
    m_InviteCode.SetValue(user.invite_code);
    m_HadInputInviteCode.SetValue(user.can_be_invite == 1);
    // Has to be set before CheckSPEnterCD, which reads the rules from it and throws without them.
    CrushInfo = response.crush_info;
    m_SP.SetValue(CrushInfo->sp);
    m_SPIsCD.SetValue(CrushInfo->sp_is_cd);
    m_SPCDEndTime.SetValue(CrushInfo->sp_cd_end_time);
    CheckSPEnterCD();
    m_SingleMode = false;
}

void PlayerData::SyncServerData(const Server::CrushInfo& crushInfo) {
    m_SP.SetValue(crushInfo.sp);
    m_SPIsCD.SetValue(crushInfo.sp_is_cd);
    m_SPCDEndTime.SetValue(crushInfo.sp_cd_end_time);
    // An energy answer before the user information (a slow /v1/info) still brings the rules.
    if (!CrushInfo)
        CrushInfo = crushInfo;
    // Of an existing record this renews the rules and nothing else; the live energy values are the
    // properties set above.
    CrushInfo->config = crushInfo.config;
    CheckSPEnterCD();
}

// The reference points into CrushInfo, so it must not be kept beyond a reset of that record.
const Server::CrushConfigInfo& PlayerData::RequireEnergyConfig() const {
    if (!CrushInfo)
        throw std::logic_error("the energy cooldown needs the server's energy state");
    return CrushInfo->config;
}

void PlayerData::CheckSPEnterCD() {
    const Server::CrushConfigInfo& config = RequireEnergyConfig();
    if (m_SP.Value() < config.sp_full_count) {
        // A cooldown that is already running keeps its end time, so spending more energy does not
        // postpone the next recovery. A new one ends sp_cd_duration after the server's present
        // time.
        if (!m_SPIsCD.Value()) {
            m_SPIsCD.SetValue(true);
            m_SPCDEndTime.SetValue(Server::ServerClock::Current().NowStamp() + config.sp_cd_duration);
        }
        EnterCD();
    } else {
        m_SPIsCD.SetValue(false);
        m_SPCDEndTime.SetValue(0);
        EndCD();
    }
}

void PlayerData::EnterCD() {
    // The guard keeps a single timer however often the cooldown is checked; two timers would tick
    // twice a second.
    if (!_update)
        _update = Engine::Interval(1.0, [this] { CutDownCDTime(); });
}

void PlayerData::EndCD() {
    _update.Dispose();
}

// Each tick ends in one of three ways: the cooldown is over and a recovery step is added, it is
// still running and nothing changes, or the energy is already full and the cooldown is closed.
// With full at 5 and a step of 2, energy 2 becomes 4 and a new cooldown starts, while energy 4
// becomes 6 and the cooldown finishes.
void PlayerData::CutDownCDTime() {
    const Server::CrushConfigInfo& config = RequireEnergyConfig();
    const std::int64_t now = Server::ServerClock::Current().NowStamp();
    const int full = config.sp_full_count;
    if (m_SPCDEndTime.Value() - now <= 0 && m_SP.Value() < full) {
        // Not capped: recovery may carry the energy past full, like an energy ad does.
        m_SP.SetValue(m_SP.Value() + config.sp_recover_count);
        if (m_SP.Value() < full) {
            // Counted from now and not from the old end, so a late tick brings one step and does
            // not catch up on missed ones.
            m_SPCDEndTime.SetValue(now + config.sp_cd_duration);
            return;
        }
    } else if (m_SP.Value() < full) {
        return;
    }
    FinishCD();
}

void PlayerData::FinishCD() {
    m_SPCDEndTime.SetValue(0);
    m_SPIsCD.SetValue(false);
    // Reached from inside the timer's own callback when a tick completes the recovery.
    EndCD();
}

void PlayerData::LevelUp() {
    // The count goes up first because the selection below reads it.
    m_completeLevel.SetValue(m_completeLevel.Value() + 1);
    GetCurrentLevelConfig();
}

void PlayerData::GetCurrentLevelConfig() {
    if (!m_upgradeLevelConfig) {
        Engine::Log::Error("the level reward table is not loaded; the current level reward stays as it was");
        return;
    }
    // A null result means no record fits the player. The record already selected then stays, and
    // the table's last one, which needs a non-empty table, is taken when none was selected yet.
    const Upgrade::LevelConfig* next =
        m_upgradeLevelConfig->CurrentRecordFor(m_completeLevel.Value(), m_Cash.Value());
    if (next != nullptr)
        SetCurrentLevelRewardConfig(*next);
    else if (!m_currentLevelRewardConfig)
        SetCurrentLevelRewardConfig(m_upgradeLevelConfig->Configs.back());
}

float PlayerData::GetCurrentLevelCashSlotReward() const {
    if (!m_currentLevelRewardConfig)
        return 0;
    const float reward = m_currentLevelRewardConfig->pre_cash_add;
    // For a pre_cash_add of 0.5 a new player gets 0.5 and others get 0.05.
    return Upgrade::UpgradeLevelConfig::IsNewPlayer(m_completeLevel.Value(), m_Cash.Value()) ? reward
                                                                                             : 0.1f * reward;
}

void PlayerData::SetCurrentLevelRewardConfig(const Upgrade::LevelConfig& config) {
    // The first selection after a start has no earlier record to compare with, so the restored win
    // count survives a restart. The comparison must come before the assignment below, which
    // overwrites the old milestone.
    if (m_currentLevelRewardConfig && m_currentLevelRewardConfig->complete_level != config.complete_level)
        m_currentLevelSlotCashRewardCount.SetValue(0);
    m_currentLevelRewardConfig = config;
}

} // namespace Tesselle::Data
