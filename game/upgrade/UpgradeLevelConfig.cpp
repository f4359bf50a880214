/*
 * Turns the level reward table's JSON into a checked table and finds the milestone a player is
 * heading for. Parse returns a table only once Validate has accepted it, and CurrentRecordFor
 * relies on that when it takes the first record unchecked.
 */
#include "game/upgrade/UpgradeLevelConfig.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Tesselle::Upgrade {

void UpgradeLevelConfig::Validate() const {
    // Must come first, since front() on an empty vector is undefined.
    if (Configs.empty())
        throw std::invalid_argument("the level reward table is empty");
    if (Configs.front().complete_level != 1)
        throw std::invalid_argument("the level reward table must start at level 1, not " +
                                    std::to_string(Configs.front().complete_level));
    // Using >= also catches duplicates: levels 1, 5, 5 stop at the second pair and report that
    // level 5 follows 5.
    const auto unordered =
        std::adjacent_find(Configs.begin(), Configs.end(),
                           [](const auto& a, const auto& b) { return a.complete_level >= b.complete_level; });
    if (unordered != Configs.end())
        throw std::invalid_argument("the level reward table must ascend: level " +
                                    std::to_string(std::next(unordered)->complete_level) + " follows " +
                                    std::to_string(unordered->complete_level));
}

UpgradeLevelConfig UpgradeLevelConfig::Parse(std::string_view json) {
    const nlohmann::json document = nlohmann::json::parse(json);
    auto table = Engine::Json::FromJson<UpgradeLevelConfig>(document);
    table.Validate();
    return table;
}

const LevelConfig* UpgradeLevelConfig::CurrentRecordFor(int completeLevel, float cash) const {
    if (IsNewPlayer(completeLevel, cash))
        return &Configs.front();
    // With levels 1, 5 and 10, a completeLevel of 5 gives the record for 10, and 10 gives null.
    // The pointer refers into Configs, so it must not outlive the table.
    const auto next =
        std::find_if(std::next(Configs.begin()), Configs.end(), [completeLevel](const LevelConfig& config) {
            return config.complete_level > completeLevel;
        });
    return next == Configs.end() ? nullptr : &*next;
}

} // namespace Tesselle::Upgrade
