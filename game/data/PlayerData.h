#pragma once

#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subscription.h"
#include "engine/task/Task.h"
#include "framework/core/PlainSingleton.h"
#include "game/data/ServerMessages.h"
#include "game/upgrade/LevelConfig.h"
#include "game/upgrade/UpgradeLevelConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tesselle::Data {

// The player, in memory: profile, cash, level progress, score, props and energy. Every value
// a page shows is observable here; most are mirrored into the device store so they survive a
// restart, and the server's answers overwrite them when they arrive. It also runs the energy
// cooldown and keeps the current level reward record. Main thread only.
class PlayerData : public KorvoFramework::PlainSingleton<PlayerData> {
public:
    static constexpr const char* UpgradeLevelConfigAddress = "Slot/UpgradeLevelConfig.asset";

    PlayerData();

    Engine::FloatReactiveProperty& Cash() { return m_Cash; }         // the server's balance
    Engine::FloatReactiveProperty& ViewCash() { return m_ViewCash; } // the balance as displayed
    Engine::StringReactiveProperty& Name() { return m_Name; }
    Engine::StringReactiveProperty& InviteCode() { return m_InviteCode; }
    Engine::BoolReactiveProperty& HadInputInviteCode() { return m_HadInputInviteCode; }
    Engine::StringReactiveProperty& Avarta() { return m_Avarta; }
    Engine::IntReactiveProperty& PropRefreshInfo() { return m_PropRefreshInfo; }
    Engine::IntReactiveProperty& PropHammerInfo() { return m_PropHammerInfo; }
    Engine::IntReactiveProperty& PropChangeInfo() { return m_PropChangeInfo; }
    Engine::IntReactiveProperty& LevelInfo() { return m_LevelInfo; }         // the level being played
    Engine::IntReactiveProperty& ScoreInfo() { return m_ScoreInfo; }         // the run's accumulated score
    Engine::IntReactiveProperty& CompleteLevel() { return m_completeLevel; } // levels passed
    Engine::IntReactiveProperty& CurrentLevelSlotCashRewardCount() {
        return m_currentLevelSlotCashRewardCount;
    }
    Engine::IntReactiveProperty& SP() { return m_SP; }          // energy
    Engine::BoolReactiveProperty& SPIsCD() { return m_SPIsCD; } // energy is recovering
    // When the running cooldown ends, in Unix seconds of the server clock; 0 when none runs.
    Engine::LongReactiveProperty& SPCDEndTime() { return m_SPCDEndTime; }

    int AccountType = 0;
    // The server's records; none until the user information has arrived (none means offline).
    std::optional<Server::UserInfo> UserInfo;
    std::optional<Server::CrushInfo> CrushInfo;

    // True until the server's game information has arrived: energy is neither shown nor spent.
    bool SingleMode() const { return m_SingleMode; }
    void SetSingleMode(bool value) { m_SingleMode = value; }

    // Fills the values from the device store (run once at loading, before InitStoreMirrors).
    void RestoreStoredValues();
    // Mirrors the stored values into the device store from now on (each writes its current
    // value at once), then loads the level reward table and selects the current record. The
    // task fails when the table cannot be loaded; the mirrors stay.
    Engine::Task<void> InitStoreMirrors();

    // The user information answer: profile, level, cash and energy.
    void InitServerData(const Server::GameInfoResponse& response);
    // An energy answer (level start, energy refill).
    void SyncServerData(const Server::CrushInfo& crushInfo);

    // Starts the cooldown when the energy is below full, stops it otherwise. Call it after
    // every local change of SP. Throws std::logic_error without the server's energy state.
    void CheckSPEnterCD();
    // Start and stop the 1-second real-time timer that runs CutDownCDTime.
    void EnterCD();
    void EndCD();
    bool IsCDTimerRunning() const { return static_cast<bool>(_update); }
    // One tick of the cooldown: a recovery step when the cooldown has ended.
    void CutDownCDTime();

    // One more level passed; re-selects the current level reward record.
    void LevelUp();
    // Selects the current level reward record from CompleteLevel and Cash.
    void GetCurrentLevelConfig();
    // What one slot machine cash win is worth now: a tenth of the current record's reward, all
    // of it for a new player; 0 without a record.
    float GetCurrentLevelCashSlotReward() const;

    // The milestone the player's slot cash wins advance; none before the table is loaded.
    const std::optional<Upgrade::LevelConfig>& CurrentLevelRewardConfig() const {
        return m_currentLevelRewardConfig;
    }
    // A different milestone than the one set starts its slot cash win count afresh.
    void SetCurrentLevelRewardConfig(const Upgrade::LevelConfig& config);

    // Keeps `table` as the level reward table and selects the current record from it (what
    // InitStoreMirrors does once the asset is loaded).
    void UseLevelRewardTable(std::shared_ptr<const Upgrade::UpgradeLevelConfig> table);
    // The level reward table in use; null before one is loaded.
    const std::shared_ptr<const Upgrade::UpgradeLevelConfig>& LevelRewardTable() const {
        return m_upgradeLevelConfig;
    }

private:
    template <class T, class Write> void Mirror(Engine::ReactiveProperty<T>& value, Write write);
    const Server::CrushConfigInfo& RequireEnergyConfig() const;
    void FinishCD();

    Engine::FloatReactiveProperty m_Cash;
    Engine::FloatReactiveProperty m_ViewCash;
    Engine::StringReactiveProperty m_Name;
    Engine::StringReactiveProperty m_InviteCode;
    Engine::BoolReactiveProperty m_HadInputInviteCode;
    Engine::StringReactiveProperty m_Avarta;
    Engine::IntReactiveProperty m_PropRefreshInfo;
    Engine::IntReactiveProperty m_PropHammerInfo;
    Engine::IntReactiveProperty m_PropChangeInfo;
    Engine::IntReactiveProperty m_LevelInfo;
    Engine::IntReactiveProperty m_ScoreInfo;
    Engine::IntReactiveProperty m_completeLevel;
    Engine::IntReactiveProperty m_currentLevelSlotCashRewardCount;
    Engine::IntReactiveProperty m_SP;
    Engine::BoolReactiveProperty m_SPIsCD;
    Engine::LongReactiveProperty m_SPCDEndTime;

    bool m_SingleMode = true;
    std::shared_ptr<const Upgrade::UpgradeLevelConfig> m_upgradeLevelConfig;
    std::optional<Upgrade::LevelConfig> m_currentLevelRewardConfig;
    std::vector<Engine::Subscription> m_StoreMirrors;
    Engine::Subscription _update;
};

} // namespace Tesselle::Data
