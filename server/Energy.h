#pragma once

#include "protocol/PlayerRecords.h"
#include "server/ConfigRecords.h"

#include <cstdint>

namespace Tesselle::GameServer {

// The energy meter as stored: points and the end of the running recovery step (0 when none).
struct EnergyState {
    int sp = 0;
    std::int64_t cdEnd = 0;
};

// Energy recovery computed from the clock, the same way the game counts it down: below full,
// every sp_cd_duration seconds adds sp_recover_count points until full is reached.
class Energy {
public:
    explicit Energy(const EnergyRules& rules) : m_Rules(rules) {}

    EnergyState Full() const { return {m_Rules.sp_full_count, 0}; }
    // The state at `now`, with every recovery step that has ended since applied.
    EnergyState Settle(EnergyState state, std::int64_t now) const;
    // After points were spent or added: a step starts when the meter drops below full and
    // none runs; a meter at or above full has none.
    EnergyState AfterChange(EnergyState state, std::int64_t now) const;
    Protocol::CrushInfo Info(EnergyState state) const;

private:
    EnergyRules m_Rules;
};

} // namespace Tesselle::GameServer
