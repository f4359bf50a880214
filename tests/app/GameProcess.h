#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Tesselle::App::Testing {

// The program a GameProcess starts and the folder it starts in: by default the game built
// here, in the test's own folder.
struct GameProgram {
    std::string path = TESSELLE_PROGRAM;
    std::string workingDir;
    // A command that runs the game (its path and arguments follow), when the game must run
    // under other conditions: another user, a file-size limit. It must exec the game, so the
    // process the test drives is the game's own.
    std::vector<std::string> launcher;
};

// The game program started headless with automation, spoken to over its standard input and
// output. Every read has a deadline, so a stuck game fails the test instead of hanging it.
class GameProcess {
public:
    // Headless with automation; playing in a window of SDL's offscreen video driver (no
    // display needed; stdin and stdout then go unused); or automation in a window on an X
    // server of its own (xvfb-run), where the window can be resized and hidden.
    enum class Display { HeadlessAutomation, OffscreenWindow, XvfbAutomation };
    GameProcess(const std::string& dataDir, std::vector<std::string> extraArgs,
                Display display = Display::HeadlessAutomation, GameProgram program = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends one command and returns its answer.
    nlohmann::json Send(const nlohmann::json& command);
    // Closes the input and waits for the exit status.
    int Wait();
    // Asks the game to stop as the system does (SIGTERM) and waits at most `timeoutMs`; the
    // exit status, or -1 when it is still running.
    int Terminate(int timeoutMs);
    // Kills the game at once (SIGKILL), as a crash or the system's task killer would: nothing
    // of it runs after this, and it is reaped.
    void Kill();
    int Pid() const { return m_Pid; }
    // Waits at most `timeoutMs` for a log line containing `text`.
    bool WaitForLog(const std::string& text, int timeoutMs) const;
    // The errors and exceptions the game logged so far, with those of earlier runs on the
    // same data folder.
    std::vector<std::string> LoggedFailures() const;

private:
    std::string ReadLine();

    std::string m_LogFile;
    int m_Pid = -1;
    int m_In = -1;
    int m_Out = -1;
    std::string m_Buffer;
};

} // namespace Tesselle::App::Testing
