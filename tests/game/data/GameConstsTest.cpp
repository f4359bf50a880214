/*
 * Checks how the game's online settings are gathered, validated and read. GameSettingsLoader
 * merges a JSON file, the environment and the command line into a GameSettings;
 * GameConsts::Configure accepts or refuses such a value, and the getters then serve it. The tests
 * cover the two halves separately: the first ones build settings by hand, the later ones look only
 * at what the loader returns.
 */
#include "game/data/GameConsts.h"

#include "engine/core/MainLoop.h"
#include "game/data/GameSettingsError.h"
#include "game/data/GameSettingsLoader.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace Tesselle {
namespace {

// Thirty-two letters, a key that Configure accepts; the refused ones below are missing, too short
// or contain a dash.
const std::string Secret(32, 'Q');

// Leaves the clock address and the package name at their defaults, so a test can see what is
// derived from the server address.
GameSettings Online(std::string serverUrl) {
    GameSettings settings;
    settings.serverUrl = std::move(serverUrl);
    settings.serverSecret = Secret;
    return settings;
}

TEST(GameConstsTest, ConfiguredSettingsAreWhatTheGameReads) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    EXPECT_FALSE(GameConsts::IsConfigured());
    // Reading a setting before Configure throws instead of returning an empty value.
    EXPECT_THROW(GameConsts::SERVER_SECRET(), GameSettingsError);
    GameConsts::Configure(Online("https://api.example.com/"));
    // The trailing slash is dropped, so the clock path can be appended without a double slash.
    EXPECT_EQ(GameConsts::SERVER_URL(), "https://api.example.com");
    EXPECT_EQ(GameConsts::SERVER_TIME_URL(), "https://api.example.com/dev/v1/now");
    EXPECT_EQ(GameConsts::SERVER_SECRET(), Secret);
    EXPECT_EQ(GameConsts::PACKAGE_NAME(), "com.tesselle.game");

    // Plain http is accepted for this loopback address, while the cases below refuse it for
    // another machine.
    GameSettings separateClock = Online("http://127.0.0.1:8080");
    separateClock.serverTimeUrl = "https://gateway.example.com/dev/v1/now";
    separateClock.packageName = "com.example.other";
    // A second Configure in the same loop replaces the earlier values.
    GameConsts::Configure(separateClock);
    EXPECT_EQ(GameConsts::SERVER_TIME_URL(), "https://gateway.example.com/dev/v1/now");
    EXPECT_EQ(GameConsts::PACKAGE_NAME(), "com.example.other");
}

// Online play cannot start with settings it cannot use; the error names the setting and
// never shows the key.
TEST(GameConstsTest, UnusableSettingsAreAStartUpError) {
    struct Case {
        // Labels the case in failure messages, while named is the setting that the error text has
        // to mention.
        const char* what;
        GameSettings settings;
        const char* named;
    };
    // Each variant starts from settings that are accepted and spoils one field, so a refusal can
    // only come from that field.
    GameSettings noSecret = Online("https://api.example.com");
    noSecret.serverSecret.clear();
    GameSettings shortSecret = Online("https://api.example.com");
    shortSecret.serverSecret = "abc123";
    GameSettings oddSecret = Online("https://api.example.com");
    // Has the full 32 characters, so the dash is the only reason to refuse it.
    oddSecret.serverSecret = std::string(31, 'a') + "-";
    GameSettings plainTimeUrl = Online("https://api.example.com");
    plainTimeUrl.serverTimeUrl = "http://gateway.example.com/dev/v1/now";
    GameSettings noPackage = Online("https://api.example.com");
    noPackage.packageName.clear();
    const Case cases[] = {
        {"no secret", noSecret, "SERVER_SECRET"},
        {"short secret", shortSecret, "SERVER_SECRET"},
        {"secret with a dash", oddSecret, "SERVER_SECRET"},
        {"no address", Online(""), "SERVER_URL"},
        {"plain http to another machine", Online("http://api.example.com"), "SERVER_URL"},
        {"not a web address", Online("ftp://api.example.com"), "SERVER_URL"},
        {"plain http clock", plainTimeUrl, "SERVER_TIME_URL"},
        {"no package", noPackage, "PACKAGE_NAME"},
    };
    for (const Case& c : cases) {
        // Each case gets its own loop, so the check at the end concerns this case's Configure
        // alone.
        Engine::MainLoop loop{Engine::ClockKind::Virtual};
        // Caught by hand rather than with EXPECT_THROW because the message is examined too.
        try {
            GameConsts::Configure(c.settings);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const GameSettingsError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << c.what << ": " << message;
            // Searching for an empty string succeeds at position 0, so without this condition the
            // case with no key would fail.
            if (!c.settings.serverSecret.empty()) {
                EXPECT_EQ(message.find(c.settings.serverSecret), std::string::npos) << c.what;
            }
        }
        // A refused Configure must not leave the settings half applied.
        EXPECT_FALSE(GameConsts::IsConfigured()) << c.what;
    }
}

class GameSettingsLoaderTest : public ::testing::Test {
protected:
    std::filesystem::path WriteConfig(const std::string& text) {
        const auto file = folder / "game.json";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned. A later call overwrites the same file.
        std::ofstream(file) << text;
        return file;
    }
    // The returned function looks in the fixture's map at the time of each call, so it must not
    // outlive the fixture. A name not in the map gives nullopt, which is different from an empty
    // value.
    GameSettingsLoader::Environment Environment() const {
        return [this](const std::string& name) -> std::optional<std::string> {
            const auto it = variables.find(name);
            return it == variables.end() ? std::nullopt : std::optional(it->second);
        };
    }

    TempFolder folder;
    std::map<std::string, std::string> variables;
};

TEST_F(GameSettingsLoaderTest, CommandLineBeatsEnvironmentBeatsConfigFile) {
    const auto file =
        WriteConfig(R"({"SERVER_URL":"https://file.example","SERVER_TIME_URL":"https://file.example/t",
                                      "SERVER_SECRET":"from-file","PACKAGE_NAME":"com.file","unrelated":3})");
    variables = {{"SERVER_TIME_URL", "https://env.example/t"}, {"SERVER_SECRET", "from-env"}};
    GameSettingsOverrides commandLine;
    commandLine.serverSecret = "from-command-line";
    // The key is in all three sources and the command line wins; the clock address is in two and
    // the environment wins; the rest comes from the file. The unrelated number is ignored.
    const GameSettings settings = GameSettingsLoader::Load(file, commandLine, Environment());
    EXPECT_EQ(settings.serverUrl, "https://file.example");
    EXPECT_EQ(settings.serverTimeUrl, "https://env.example/t");
    EXPECT_EQ(settings.serverSecret, "from-command-line");
    EXPECT_EQ(settings.packageName, "com.file");
}

TEST_F(GameSettingsLoaderTest, WithoutAnySourceOnlyThePackageHasADefault) {
    // Naming no config file is allowed, whereas naming one that does not exist is an error in the
    // next test.
    const GameSettings settings = GameSettingsLoader::Load(std::nullopt, {}, Environment());
    EXPECT_EQ(settings.serverUrl, "");
    EXPECT_EQ(settings.serverSecret, "");
    EXPECT_EQ(settings.packageName, "com.tesselle.game");
}

TEST_F(GameSettingsLoaderTest, AConfigFileThatCannotBeReadIsAnError) {
    // One text is not JSON, one is valid JSON but not an object, and one gives a known setting as
    // a number instead of a string.
    for (const char* text : {"not json", "[1, 2]", R"({"SERVER_SECRET": 12345})"})
        EXPECT_THROW(GameSettingsLoader::Load(WriteConfig(text), {}, Environment()), GameSettingsError)
            << text;
    EXPECT_THROW(GameSettingsLoader::Load(folder / "missing.json", {}, Environment()), GameSettingsError);
}

TEST(GameSettingsEnvironmentTest, ReadsTheProcessEnvironment) {
    ::setenv("SERVER_URL", "https://env.example", 1);
    ::setenv("SERVER_SECRET", "", 1);
    const GameSettingsLoader::Environment environment = GameSettingsLoader::ProcessEnvironment();
    EXPECT_EQ(environment("SERVER_URL"), "https://env.example");
    EXPECT_EQ(environment("SERVER_SECRET"), std::nullopt); // empty counts as unset
    ::unsetenv("SERVER_URL");
    ::unsetenv("SERVER_SECRET");
    // The same function object now reports the variable as gone, so it reads the environment on
    // each call and keeps no snapshot.
    EXPECT_EQ(environment("SERVER_URL"), std::nullopt);
}

} // namespace
} // namespace Tesselle
