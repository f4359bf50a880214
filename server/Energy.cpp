/*
 * Derives the energy meter from the stored points and a given time, without any running timer.
 */
#include "server/Energy.h"

namespace Tesselle::GameServer {

EnergyState Energy::Settle(EnergyState state, std::int64_t now) const {
    // A stored meter below full with no step gets one here; otherwise the loop would take its
    // cdEnd of 0 as long past.
    state = AfterChange(state, now);
    // Each pass adds points, so this ends after at most sp_full_count steps however long the
    // player was away.
    while (state.sp < m_Rules.sp_full_count && now >= state.cdEnd) {
        state.sp += m_Rules.sp_recover_count;
        // The next step counts from the last one's end, not from now: with 600-second steps and
        // cdEnd 1000, settling at 1700 adds two steps and leaves cdEnd at 2200.
        state.cdEnd = state.sp < m_Rules.sp_full_count ? state.cdEnd + m_Rules.sp_cd_duration : 0;
    }
    return state;
}

EnergyState Energy::AfterChange(EnergyState state, std::int64_t now) const {
    if (state.sp >= m_Rules.sp_full_count) {
        state.cdEnd = 0;
    } else if (state.cdEnd == 0) {
        state.cdEnd = now + m_Rules.sp_cd_duration;
    }
    return state;
}

Protocol::CrushInfo Energy::Info(EnergyState state) const {
    Protocol::CrushInfo info;
    info.sp = state.sp;
    info.sp_is_cd = state.cdEnd != 0;
    info.sp_cd_end_time = state.cdEnd;
    info.config = {m_Rules.sp_cd_duration, m_Rules.sp_full_count, m_Rules.sp_add_count,
                   m_Rules.sp_recover_count};
    return info;
}

} // namespace Tesselle::GameServer
