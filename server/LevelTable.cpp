/*
 * Splits the reward records into two parallel arrays, m_Levels and m_Rewards, and answers lookups
 * by binary search over the levels. The constructor's checks are what the searches rely on: the
 * levels ascend and there is at least one. SlotShare and PassReward both pick the current record
 * through CurrentIndex, so what a slot win paid is what a later pass deducts.
 */
#include "server/LevelTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Tesselle::GameServer {

LevelTable::LevelTable(const std::vector<LevelConfig>& configs) {
    if (configs.empty() || configs.front().complete_level != 1) {
        throw std::invalid_argument("level_rewards must start with the record of level 1");
    }
    for (const LevelConfig& config : configs) {
        if (!m_Levels.empty() && config.complete_level <= m_Levels.back()) {
            throw std::invalid_argument("level_rewards levels must strictly ascend");
        }
        const std::string what =
            "level_rewards pre_cash_add of level " + std::to_string(config.complete_level);
        const Cents reward = Money::FromConfig(config.pre_cash_add, what);
        if (reward % 10 != 0) {
            throw std::invalid_argument(what + " must be a multiple of 0.1 (a slot win is a tenth of it)");
        }
        m_Levels.push_back(config.complete_level);
        m_Rewards.push_back(reward);
    }
    // Only the last record's cash_total is used, as the cap for the whole table.
    m_Cap = Money::FromConfig(configs.back().cash_total, "level_rewards cash_total");
    if (m_Cap <= 0) {
        throw std::invalid_argument("the last level_rewards record needs a positive cash_total");
    }
}

std::size_t LevelTable::CurrentIndex(int completeLevel, Cents cash) const {
    if (completeLevel == 0 && cash == 0) {
        return 0;
    }
    // The search skips the first record, which belongs to new players. With levels 1, 5 and 10,
    // completeLevel 0 with some cash gives index 1, 5 gives index 2, and 10 runs off the end and
    // stays at index 2.
    const auto later = std::upper_bound(m_Levels.begin() + 1, m_Levels.end(), completeLevel);
    return later == m_Levels.end() ? m_Levels.size() - 1 : static_cast<std::size_t>(later - m_Levels.begin());
}

Cents LevelTable::SlotShare(int completeLevel, Cents cash) const {
    const Cents reward = m_Rewards[CurrentIndex(completeLevel, cash)];
    return completeLevel == 0 && cash == 0 ? reward : reward / 10;
}

std::optional<std::size_t> LevelTable::MilestoneAt(int level) const {
    const auto it = std::lower_bound(m_Levels.begin(), m_Levels.end(), level);
    if (it == m_Levels.end() || *it != level) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - m_Levels.begin());
}

Cents LevelTable::PassReward(int completeLevel, Cents cash, int slotWins, Cents newUserBonus) const {
    const int passed = completeLevel + 1;
    const std::optional<std::size_t> milestone = MilestoneAt(passed);
    if (!milestone || m_Rewards[*milestone] <= 0) {
        return 0;
    }
    const Cents reward = m_Rewards[*milestone];
    // For a milestone worth 100 cents that is also the current record, a slot win paid 10, so
    // three wins leave 70 to pay. The max keeps many wins from making the pass negative.
    const Cents amount = passed == 1 && cash <= 0
                             ? reward + newUserBonus
                             : std::max<Cents>(0, reward - SlotShare(completeLevel, cash) * slotWins);
    // The inner max keeps the upper bound at 0 when cash is already over the cap, since std::clamp
    // needs its bounds in order.
    return std::clamp<Cents>(amount, 0, std::max<Cents>(0, m_Cap - cash));
}

int LevelTable::NextMilestone(int level) const {
    const auto it = std::upper_bound(m_Levels.begin(), m_Levels.end(), level);
    return it == m_Levels.end() ? 0 : *it;
}

// With levels 1, 5 and 10, level 7 gives 5, and level 5 gives 5 itself.
int LevelTable::LastMilestone(int level) const {
    const auto it = std::upper_bound(m_Levels.begin(), m_Levels.end(), level);
    return it == m_Levels.begin() ? 0 : *(it - 1);
}

} // namespace Tesselle::GameServer
