#pragma once

#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace Tesselle::App::Testing {

// Sends a command that must succeed; the answer either way.
inline nlohmann::json Ok(GameProcess& game, const nlohmann::json& command) {
    nlohmann::json answer = game.Send(command);
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
    return answer;
}

// Whether the state lists the page `name` as open and active.
inline bool PageOpen(const nlohmann::json& state, const std::string& name) {
    for (const auto& page : state["pages"])
        if (page["name"] == name && page["active"] == true)
            return true;
    return false;
}

} // namespace Tesselle::App::Testing
