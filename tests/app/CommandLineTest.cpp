/*
 * Runs the game program through the shell and judges it from outside, by its exit status and what
 * it prints. RunGame builds the command line and gathers both; the tests go through tables of
 * refusals, missing assets and a start from an unrelated folder. A bounded frame count keeps a
 * game that does start from running on.
 */
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Outcome {
    // Stays -1 when the shell can't be started, and is also -1 when it was ended by a signal, so
    // neither passes for an exit status.
    int status = -1;
    std::string output;
};

// Runs the game program through the shell with `arguments` (and any environment settings
// put before it), standard error joined to the output; in `folder` when one is given.
Outcome RunGame(const std::string& environment, const std::string& arguments,
                const std::string& folder = "") {
    // Quoted, so a folder with spaces stays one word, and joined with `&&`, so the game doesn't
    // run if the change of folder fails.
    const std::string enter = folder.empty() ? "" : "cd '" + folder + "' && ";
    const std::string command = enter + environment + " " + TESSELLE_PROGRAM + " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    char chunk[4096];
    // Reads until fread returns 0 at the end of the output. Closing the pipe earlier could cut the
    // program off in the middle of a write.
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe))
        outcome.output.append(chunk, got);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(CommandLineTest, AnswersAndRefusalsBeforeTheGameStarts) {
    struct Case {
        const char* what;
        const char* environment;
        const char* arguments;
        bool succeeds;
        const char* says;
    };
    const Case cases[] = {
        {"version", "", "--version", true, TESSELLE_VERSION},
        {"help names the run modes", "", "--help", true, "--headless"},
        {"no display and no --headless", "env -u DISPLAY -u WAYLAND_DISPLAY", "--offline", false,
         "no display"},
        {"offline excludes a server", "", "--headless --offline --server http://127.0.0.1:9", false,
         "excludes"},
        {"frames must be positive", "", "--headless --frames 0", false, "--frames"},
        {"a server must be https or loopback", "", "--headless --server http://example.com --secret x", false,
         "SERVER_URL"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunGame(c.environment, c.arguments);
        // Only success or failure is compared, as refusals may use different non-zero codes. The
        // text looked for tells whether it was the expected refusal.
        EXPECT_EQ(outcome.status == 0, c.succeeds) << c.what << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.what << ": " << outcome.output;
    }
}

// Without its assets the game would only open an empty window: it names the folder and stops.
TEST(CommandLineTest, WithoutItsAssetsTheGameSaysWhereItLookedAndStops) {
    using Tesselle::App::Testing::TempDir;
    TempDir data;
    TempDir emptyAssets;
    // A name inside a fresh temporary folder, so it can't exist already.
    const std::string missing = (std::filesystem::path(data.Path()) / "no-such-folder").string();
    struct Case {
        const char* what;
        std::string folder;
        const char* says;
    };
    const Case cases[] = {
        {"no such folder", missing, "no asset folder"},
        {"a folder without the boot scene", emptyAssets.Path(), "no boot scene"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunGame("", "--headless --offline --frames 1 --data-dir " + data.Path() +
                                                " --assets " + c.folder);
        EXPECT_EQ(outcome.status, 1) << c.what << ": " << outcome.output;
        // Exactly one line of output: the message and nothing else, no log lines around it.
        EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1)
            << c.what << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.what << ": " << outcome.output;
        // The message must name the folder that was tried, not just say that something is missing.
        EXPECT_NE(outcome.output.find(c.folder), std::string::npos) << c.what << ": " << outcome.output;
    }
}

// The program finds its assets from its own place, not from the folder it was started in.
TEST(CommandLineTest, PlaysStartedFromAnUnrelatedFolder) {
    using Tesselle::App::Testing::TempDir;
    TempDir elsewhere;
    // The temporary folder is the working directory and also holds the data, so assets looked up
    // relative to it would not be found.
    const Outcome outcome = RunGame(
        "", "--headless --offline --frames 120 --data-dir " + elsewhere.Path() + "/data", elsewhere.Path());
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // Checked besides the exit status, because a game missing some of its assets might still run
    // its 120 frames and end with 0.
    EXPECT_EQ(outcome.output.find("not found"), std::string::npos) << outcome.output;
}

} // namespace
