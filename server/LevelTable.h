#pragma once

#include "server/ConfigRecords.h"
#include "server/Money.h"

#include <optional>
#include <vector>

namespace Tesselle::GameServer {

// The level reward table with the lookups the game makes on its copy of it, so both sides
// agree on what a pass and a slot cash win are worth.
class LevelTable {
public:
    // Throws std::invalid_argument unless the table is usable: not empty, starting at level 1,
    // strictly ascending, rewards in multiples of 0.1 (a slot win is a tenth of one, in whole
    // cents), a positive cash cap on the last record.
    explicit LevelTable(const std::vector<LevelConfig>& configs);

    // The record whose reward the slot machine advances: the first one for a new player
    // (nothing passed, no cash), otherwise the first later record above `completeLevel`, and
    // the last record past the end of the table.
    std::size_t CurrentIndex(int completeLevel, Cents cash) const;
    int MilestoneLevel(std::size_t index) const { return m_Levels[index]; }
    // One slot cash win: a tenth of the current record's reward, all of it for a new player.
    Cents SlotShare(int completeLevel, Cents cash) const;
    // What passing level completeLevel + 1 pays: a milestone's reward less the slot wins already
    // paid toward the current record (plus the new-player bonus on a first pass with no cash),
    // nothing between milestones, and never beyond the cash cap.
    Cents PassReward(int completeLevel, Cents cash, int slotWins, Cents newUserBonus) const;
    // The first milestone above `level`, or 0.
    int NextMilestone(int level) const;
    // The last milestone at or below `level`, or 0.
    int LastMilestone(int level) const;
    Cents Cap() const { return m_Cap; }

private:
    std::optional<std::size_t> MilestoneAt(int level) const;

    std::vector<int> m_Levels;
    std::vector<Cents> m_Rewards;
    Cents m_Cap = 0;
};

} // namespace Tesselle::GameServer
