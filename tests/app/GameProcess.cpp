/*
 * Spawns the game as a child process with two pipes for its stdin and stdout, and exchanges JSON
 * with it one line at a time. Each command is written whole and the next line of output is taken
 * as its answer, so the two sides must stay in step. A pid or input descriptor of -1 means reaped
 * or closed, and the destructor relies on that to skip finished work. The log is read from disk at
 * each search, so it can still be searched after the child is gone.
 */
#include "GameProcess.h"

#include "Command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace Tesselle::App::Testing {

namespace {
constexpr int ReadTimeoutMs = 60'000;
} // namespace

GameProcess::GameProcess(const std::string& dataDir, std::vector<std::string> extraArgs, Display display,
                         GameProgram program)
    : m_LogFile(dataDir + "/stderr.log") {
    // In each pair index 0 is the read end and 1 the write end: the child keeps toChild[0] and
    // fromChild[1], this side the other two.
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0)
        throw std::runtime_error("pipe failed");
    // The list grows at both ends. With a launcher L under Xvfb it becomes L, xvfb-run and its
    // options, the program path, --data-dir and its folder, --automation, then the extra
    // arguments.
    std::vector<std::string> args{program.path, "--data-dir", dataDir};
    std::vector<std::string> environment;
    // The window's kept size goes beside the data, never into the tester's own state folder.
    for (char** entry = environ; *entry; ++entry)
        if (!std::string_view(*entry).starts_with("XDG_STATE_HOME="))
            environment.emplace_back(*entry);
    environment.emplace_back("XDG_STATE_HOME=" + dataDir + "/state");
    if (display == Display::HeadlessAutomation) {
        args.insert(args.end(), {"--headless", "--automation"});
    } else if (display == Display::XvfbAutomation) {
        // A screen larger than the window, as a desktop's would be.
        args.insert(args.begin(), {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"});
        args.emplace_back("--automation");
    } else {
        environment.emplace_back("SDL_VIDEODRIVER=offscreen");
        // The game wants a display before it opens a window; the offscreen driver needs none.
        if (!std::getenv("DISPLAY"))
            environment.emplace_back("DISPLAY=:offscreen");
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    args.insert(args.begin(), program.launcher.begin(), program.launcher.end());
    std::vector<char*> argv = PointersTo(args);
    std::vector<char*> envp = PointersTo(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child performs these actions in the order added. The log is opened before the change of
    // folder, so a relative log path still starts from the test's own folder.
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // The game's log would drown the test output: it goes to a file the test can search.
    posix_spawn_file_actions_addopen(&actions, 2, m_LogFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // If the child kept this write end of its own input, it would never see end of file when Wait
    // closes ours.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    if (!program.workingDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, program.workingDir.c_str());
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // While this side held the write end, read could not report end of output after the child's
    // exit.
    close(fromChild[1]);
    m_In = toChild[1];
    m_Out = fromChild[0];
    if (spawned != 0)
        throw std::runtime_error("cannot start the game program");
    m_Pid = pid;
}

GameProcess::~GameProcess() {
    if (m_In >= 0)
        close(m_In);
    // Still set when neither Wait nor a successful Terminate has reaped the child, for example
    // after Terminate timed out.
    if (m_Pid > 0)
        Kill();
    if (m_Out >= 0)
        close(m_Out);
}

std::vector<std::string> GameProcess::LoggedFailures() const {
    std::vector<std::string> failures;
    // A log that cannot be opened yields no lines, hence an empty list.
    std::ifstream log(m_LogFile);
    for (std::string line; std::getline(log, line);)
        if (line.starts_with("[error]") || line.starts_with("[exception]"))
            failures.push_back(line);
    return failures;
}

nlohmann::json GameProcess::Send(const nlohmann::json& command) {
    std::string line = command.dump() + "\n";
    if (write(m_In, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("the game stopped reading commands");
    return nlohmann::json::parse(ReadLine());
}

std::string GameProcess::ReadLine() {
    for (;;) {
        // Lines already received are served before reading more. If one read brings a full line
        // and half of the next, the half stays in m_Buffer for the following call.
        if (auto end = m_Buffer.find('\n'); end != std::string::npos) {
            std::string line = m_Buffer.substr(0, end);
            m_Buffer.erase(0, end + 1);
            return line;
        }
        pollfd ready{m_Out, POLLIN, 0};
        // Zero is a timeout and a negative result an error. The limit of 60 s starts anew for each
        // chunk, not for the whole line.
        if (poll(&ready, 1, ReadTimeoutMs) <= 0)
            throw std::runtime_error("the game did not answer in time");
        char chunk[65536];
        ssize_t got = read(m_Out, chunk, sizeof chunk);
        if (got <= 0)
            throw std::runtime_error("the game closed its output");
        m_Buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

// Needs a child not yet reaped, and blocks without a deadline until it exits.
int GameProcess::Wait() {
    close(m_In);
    m_In = -1;
    int status = 0;
    waitpid(m_Pid, &status, 0);
    m_Pid = -1;
    return ExitStatus(status);
}

int GameProcess::Terminate(int timeoutMs) {
    kill(m_Pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    // With WNOHANG a result of 0 means the child still runs. On timeout m_Pid is kept, so Kill or
    // the destructor can still end it.
    while (waitpid(m_Pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_Pid = -1;
    return ExitStatus(status);
}

void GameProcess::Kill() {
    kill(m_Pid, SIGKILL);
    waitpid(m_Pid, nullptr, 0);
    m_Pid = -1;
}

// The body runs before the clock is checked, so a timeout of 0 still gives one look at the log.
// The whole content is searched, so the text may include a newline.
bool GameProcess::WaitForLog(const std::string& text, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        std::ifstream log(m_LogFile);
        const std::string content{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
        if (content.find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

} // namespace Tesselle::App::Testing
