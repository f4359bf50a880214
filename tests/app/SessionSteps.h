#pragma once

#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace Tesselle::App::Testing {

// Sends a command and expects it to succeed; gives the answer.
inline nlohmann::json Ok(GameProcess& game, const nlohmann::json& command) {
    nlohmann::json answer = game.Send(command);
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
    return answer;
}

inline bool PageOpen(const nlohmann::json& state, const std::string& name) {
    for (const auto& page : state["pages"])
        if (page["name"] == name && page["active"] == true)
            return true;
    return false;
}

// Advances game time until `done` holds for the state, at most `maxMs`.
template <class Done> nlohmann::json AdvanceUntil(GameProcess& game, Done done, int maxMs) {
    for (int waited = 0;; waited += 250) {
        nlohmann::json state = Ok(game, {{"cmd", "state"}});
        if (done(state) || waited >= maxMs)
            return state;
        Ok(game, {{"cmd", "advance"}, {"ms", 250}});
    }
}

} // namespace Tesselle::App::Testing
