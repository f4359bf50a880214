/*
 * Converts the configured days to cents once, rejecting a bad record by its day number, then finds
 * a balance's day by adding up the daily maxima in list order.
 */
#include "server/RedPocketSchedule.h"

#include <stdexcept>
#include <string>

namespace Tesselle::GameServer {

RedPocketSchedule::RedPocketSchedule(const std::vector<Protocol::RedeemConfig>& days) {
    if (days.empty()) {
        throw std::invalid_argument("red_pockets days must not be empty");
    }
    for (std::size_t i = 0; i < days.size(); ++i) {
        const std::string what = "red_pockets day " + std::to_string(i + 1);
        RedPocketDay day{Money::FromConfig(days[i].daily_reward_max, what + " daily_reward_max"),
                         Money::FromConfig(days[i].reward_min, what + " reward_min"),
                         Money::FromConfig(days[i].reward_max, what + " reward_max"), days[i].pack_interval};
        if (day.dailyMax <= 0 || day.rewardMin <= 0 || day.rewardMin > day.rewardMax ||
            day.rewardMax > day.dailyMax || day.packInterval < 0) {
            throw std::invalid_argument(what + " needs 0 < reward_min <= reward_max <= daily_reward_max and "
                                               "pack_interval >= 0");
        }
        m_Days.push_back(day);
    }
}

// With daily maxima of 100 and 50 cents, a balance of 99 gives day 1, 100 to 149 give day 2, and
// 150 falls through to the last day.
const RedPocketDay& RedPocketSchedule::DayFor(Cents cash) const {
    Cents target = 0;
    for (const RedPocketDay& day : m_Days) {
        target += day.dailyMax;
        if (cash < target) {
            return day;
        }
    }
    // The constructor refuses an empty list, so back() has an element.
    return m_Days.back();
}

} // namespace Tesselle::GameServer
