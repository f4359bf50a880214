#pragma once

#include "engine/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class MainLoop;
} // namespace Engine

namespace Tesselle::App {

// What the automation reads of the running game and the few things it may set: the state
// report, whether anything is in flight, where a board cell is, test layouts.
class GameProbe {
public:
    explicit GameProbe(Engine::MainLoop& loop) : m_Loop(loop) {}

    // Adds the game's fields to a "state" answer: level, score, target, cash, energy, props,
    // the board, the open pages and toasts.
    void FillState(nlohmann::ordered_json& state) const;
    // A tap resolution, a drop-in, a request, a page opening or closing, a flying score label
    // or the end of a board (from its clearing up to the failure popup or the next board) is
    // in progress.
    bool Busy() const;
    // Every button shown on the open pages and overlays, the top one first: its `path` for
    // "click", its `text` when it has one, and whether it is `interactable`.
    nlohmann::ordered_json Buttons() const;
    // The screen point of board cell `cell` (0..99), none when the cell is empty or no board exists.
    std::optional<Engine::Vector2> CellScreenPoint(int cell) const;
    // Lays out the current board's colours (null empties a cell) and recomputes the hints.
    // Throws std::invalid_argument for a wrong count or an unknown colour.
    void LayBoard(const std::vector<std::optional<std::string>>& cells);
    // The root object of the open page called `name`, or the UI root for "UIRoot"; null if none.
    Engine::GameObject* FindPageRoot(const std::string& name) const;
    // Saves what the game keeps on the device (the store) before quitting.
    void Save();

private:
    Engine::MainLoop& m_Loop;
};

} // namespace Tesselle::App
