/*
 * Tests the Device service of a MainLoop: data folder, device id, model, clipboard, quit request,
 * opening web addresses and reachability. The fixture points the device at a temporary folder
 * before each test. Addresses go to a small recording script in place of a browser, which runs as
 * a separate process, so the tests wait for the file it writes and compare that with what was
 * passed in.
 */
#include "TemporaryFolder.h"

#include "engine/device/Device.h"
#include "tests/engine/audio/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace Engine {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    // Has to come before anything uses the folder, since the path is fixed from the first use on.
    void SetUp() override { m_Device.SetDataFolder(m_Root.Path() / "data"); }

    // Members are destroyed in reverse order, so the folder outlives the loop and the Device that
    // the loop owns; m_Device is only a reference to that service.
    TemporaryFolder m_Root;
    MainLoop m_Loop{ClockKind::Virtual};
    Device& m_Device = m_Loop.Service<Device>();
};

TEST_F(DeviceTest, DataFolderIsMadeOnFirstUseAndThenFixed) {
    // Setting the path creates nothing; the folder appears when DataFolder() is first called.
    EXPECT_FALSE(std::filesystem::exists(m_Root.Path() / "data"));
    EXPECT_EQ(m_Device.DataFolder(), m_Root.Path() / "data");
    EXPECT_TRUE(std::filesystem::is_directory(m_Root.Path() / "data"));
    EXPECT_THROW(m_Device.SetDataFolder(m_Root.Path() / "elsewhere"), std::logic_error);
}

TEST_F(DeviceTest, DeviceIdSurvivesARestart) {
    std::string first = m_Device.DeviceId();
    // A second loop has a Device of its own that has not loaded an id yet, so an equal id must
    // come from the shared data folder.
    MainLoop nextRun(ClockKind::Virtual);
    Device& again = nextRun.Service<Device>();
    again.SetDataFolder(m_Root.Path() / "data");
    EXPECT_EQ(again.DeviceId(), first);
}

TEST_F(DeviceTest, ModelNamesTheSystemNotTheMachine) {
    std::string model = m_Device.Model();
    EXPECT_FALSE(model.empty());
    EXPECT_EQ(model.find(m_Device.DeviceId()), std::string::npos);
}

TEST_F(DeviceTest, ClipboardHoldsUtf8HeadlessAndReachesSdlOnceVideoIsUp) {
    // SDL video is not up yet, so the text has to be held by the Device itself.
    m_Device.SetClipboardText("邀请码: AB12cd");
    EXPECT_EQ(m_Device.ClipboardText(), "邀请码: AB12cd");

    // The offscreen driver lets SDL start its video part without a display.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    m_Device.SetClipboardText("提现成功");
    // SDL hands out a copy that the caller must release with SDL_free.
    char* fromSdl = SDL_GetClipboardText();
    EXPECT_STREQ(fromSdl, "提现成功");
    SDL_free(fromSdl);
    EXPECT_EQ(m_Device.ClipboardText(), "提现成功");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(DeviceTest, QuitAsksTheLoopToStop) {
    m_Device.Quit();
    EXPECT_TRUE(m_Loop.QuitRequested());
}

// The launcher used by these tests writes its one argument into a file, verbatim.
std::vector<std::string> RecordingLauncher(const std::filesystem::path& record) {
    // After "sh -c script" the next argument becomes $0, here the record path, and the address
    // that OpenUrl appends becomes $1. The quotes keep this shell from splitting either of them.
    return {"/bin/sh", "-c", "printf '%s' \"$1\" > \"$0\"", record.string()};
}

std::string WaitForRecord(const std::filesystem::path& record) {
    // Up to 500 waits of 10 ms, about five seconds. If no file appears, the result is an empty
    // string and the caller's comparison fails.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DeviceTest, OpenUrlPassesTheAddressAsOneArgumentWithoutAShell) {
    std::filesystem::path record = m_Root.Path() / "opened";
    std::filesystem::path planted = m_Root.Path() / "planted";
    m_Device.SetUrlLauncher(RecordingLauncher(record));
    // Every character a shell would act on, inside a valid address.
    const std::string url =
        "https://example.com/term.html?a=1&b=$(touch%20" + planted.string() + ");c=`id`|d>e;'f'\"g\"";
    ASSERT_TRUE(m_Device.OpenUrl(url));
    // A shell on the way would cut the text at & or ; and replace the parts in $( ) and
    // backquotes, so only an untouched argument compares equal.
    EXPECT_EQ(WaitForRecord(record), url);
    EXPECT_FALSE(std::filesystem::exists(planted));
    m_Loop.RunFrames(2);
}

TEST_F(DeviceTest, BrowserDoesNotInheritTheGamesFiles) {
    int leaked = ::open("/dev/null", O_RDONLY); // deliberately without close-on-exec
    // Descriptors 0 to 2 are the standard streams, which a child may well have; the test needs one
    // beyond them.
    ASSERT_GE(leaked, 3);
    std::filesystem::path record = m_Root.Path() / "descriptors";
    // $$ is the shell's own process id, so this lists the descriptors the launched process holds.
    m_Device.SetUrlLauncher({"/bin/sh", "-c", "ls /proc/$$/fd > \"$0\"", record.string()});
    ASSERT_TRUE(m_Device.OpenUrl("https://example.com/"));
    // The list has one number per line. The check below puts a newline on both sides of the
    // number, so that 5 is not found inside 15.
    std::string descriptors = WaitForRecord(record);
    ::close(leaked);
    // The shell keeps a descriptor or two of its own; ours must not be among them.
    EXPECT_EQ(("\n" + descriptors).find("\n" + std::to_string(leaked) + "\n"), std::string::npos)
        << "descriptor " << leaked << " reached the browser: " << descriptors;
}

TEST_F(DeviceTest, OpenUrlRefusesAnythingButAWebAddress) {
    std::filesystem::path record = m_Root.Path() / "opened";
    m_Device.SetUrlLauncher(RecordingLauncher(record));
    LogCapture log;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "ftp://example.com/",
                            "http://", "https:///path", "example.com", "https://exa mple.com/",
                            "https://a.b/\nx", "-https://example.com", ""}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(m_Device.OpenUrl(url));
    }
    // One warning for each of the eleven addresses above.
    EXPECT_EQ(log.Count(LogLevel::Warning, "not opening"), 11);
    // The scheme is matched without regard to case, yet the address is passed on as written.
    EXPECT_TRUE(m_Device.OpenUrl("HTTPS://example.com/privacy.html"));
    EXPECT_EQ(WaitForRecord(record), "HTTPS://example.com/privacy.html");
}

TEST_F(DeviceTest, OpenUrlWithAMissingLauncherFailsAndSaysSo) {
    m_Device.SetUrlLauncher({"tesselle-no-such-launcher"});
    LogCapture log;
    // The launcher's failure to start has to be known before OpenUrl returns, as it decides the
    // result.
    EXPECT_FALSE(m_Device.OpenUrl("https://example.com/"));
    EXPECT_EQ(log.Count(LogLevel::Error, "tesselle-no-such-launcher"), 1);
}

TEST_F(DeviceTest, ServerOnThisMachineIsAlwaysReachable) {
    m_Device.SetReachabilityTarget("127.0.0.1", 9);
    EXPECT_EQ(m_Device.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // The first answer may be given before a probe has ended. Waiting for a counted probe makes
    // the second one rest on a real result.
    ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Device.ReachabilityProbe().ProbeCount() > 0; }, 1'000'000));
    EXPECT_EQ(m_Device.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

} // namespace
} // namespace Engine
