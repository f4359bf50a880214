#pragma once

#include "server/ConfigRecords.h"
#include "server/Money.h"

#include <vector>

namespace Tesselle::GameServer {

// One day of the red pocket schedule in cents.
struct RedPocketDay {
    Cents dailyMax = 0;
    Cents rewardMin = 0;
    Cents rewardMax = 0;
    int packInterval = 0;
};

// The red pocket schedule: which day record applies to a balance, as the game picks it.
class RedPocketSchedule {
public:
    // Throws std::invalid_argument unless every day has a positive daily maximum and
    // 0 < reward_min <= reward_max <= daily_reward_max.
    explicit RedPocketSchedule(const std::vector<Protocol::RedeemConfig>& days);

    // The record of the simulated day for `cash`: day d is the first whose cumulative
    // daily_reward_max (days 1..d) is above the balance; days past the end reuse the last one.
    const RedPocketDay& DayFor(Cents cash) const;

private:
    std::vector<RedPocketDay> m_Days;
};

} // namespace Tesselle::GameServer
