#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

namespace Engine {
class GameObject;
class MainLoop;
} // namespace Engine

namespace Tesselle::App {

class GameProbe;

// The automation protocol (headless or in a window): one JSON object a line in, exactly one JSON object a
// line out per command, each answer carrying "ok" and, when false, "error". Time stands still between
// commands: frames run only inside "advance", "idle" and the input commands.
class Automation {
public:
    using Answer = nlohmann::ordered_json;

    Automation(Engine::MainLoop& loop, GameProbe& game);

    // Reads commands until "quit" or the end of input; returns the process exit status.
    int Run(std::istream& in, std::ostream& out);
    // Runs one command line and gives its answer (never throws).
    Answer Execute(const std::string& line);
    bool QuitRequested() const { return m_Quit; }

private:
    using Command = std::function<void(const nlohmann::json& command, Answer& answer)>;

    void State(const nlohmann::json& command, Answer& answer);
    void Advance(const nlohmann::json& command, Answer& answer);
    void Idle(const nlohmann::json& command, Answer& answer);
    void Tap(const nlohmann::json& command, Answer& answer);
    void Click(const nlohmann::json& command, Answer& answer);
    void ReadText(const nlohmann::json& command, Answer& answer);
    void Type(const nlohmann::json& command, Answer& answer);
    void Board(const nlohmann::json& command, Answer& answer);
    void Buttons(const nlohmann::json& command, Answer& answer);
    void Screenshot(const nlohmann::json& command, Answer& answer);
    void Clipboard(const nlohmann::json& command, Answer& answer);
    void Quit(const nlohmann::json& command, Answer& answer);
    void Back(const nlohmann::json& command, Answer& answer);
    void Window(const nlohmann::json& command, Answer& answer);
    void CloseAd(const nlohmann::json& command, Answer& answer);
    // The full-screen ad on screen (the desktop SDK's), null when none.
    static nlohmann::json AdOnScreen();

    // The object at a path whose first name is an open page (or "UIRoot"); throws when missing.
    Engine::GameObject& Resolve(const std::string& path) const;
    void PressAt(float x, float y, Answer& answer);

    Engine::MainLoop& m_Loop;
    GameProbe& m_Game;
    std::map<std::string, Command> m_Commands;
    bool m_Quit = false;
};

} // namespace Tesselle::App
