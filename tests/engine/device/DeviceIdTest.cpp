/*
 * Checks that DeviceId makes one id per folder, stores it in a private file and returns the same
 * one from then on. Text that is no valid id is replaced with a warning, while a file that cannot
 * be read is an error.
 */
#include "TemporaryFolder.h"

#include "engine/device/DeviceId.h"
#include "tests/engine/audio/LogCapture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <thread>

namespace Engine {
namespace {

// Returns the first line without its newline, or an empty string if the file cannot be opened.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
}

TEST(DeviceIdTest, MadeOnceKeptPrivateAndStableAcrossRuns) {
    TemporaryFolder folder, other;
    std::string id = DeviceId::LoadOrCreate(folder.Path());
    EXPECT_TRUE(DeviceId::IsValid(id)) << id;
    EXPECT_EQ(DeviceId::LoadOrCreate(folder.Path()), id);
    EXPECT_EQ(FileText(folder.Path() / DeviceId::FileName), id);
    struct stat info {};
    ASSERT_EQ(::stat((folder.Path() / DeviceId::FileName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(DeviceId::LoadOrCreate(other.Path()), id);
    // Nothing but the id is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(DeviceIdTest, RacingFirstRunsAgreeOnOneId) {
    TemporaryFolder folder;
    // Sized before the threads start: each thread writes only its own element, and the references
    // they hold stay valid because the vector does not grow.
    std::vector<std::string> ids(8);
    std::vector<std::thread> threads;
    for (auto& id : ids)
        threads.emplace_back([&id, &folder] { id = DeviceId::LoadOrCreate(folder.Path()); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
    // Agreeing in memory is not enough: the file has to hold the same id, or the next run would
    // see another one.
    EXPECT_EQ(FileText(folder.Path() / DeviceId::FileName), ids.front());
}

TEST(DeviceIdTest, DamagedIdIsReplacedWithAWarning) {
    // An empty file, text that is not hex, 32 digits in upper case, and lower-case digits of only
    // half that length: each has to count as damaged.
    for (const char* damaged : {"", "not-an-id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef"}) {
        SCOPED_TRACE(damaged);
        TemporaryFolder folder;
        std::ofstream(folder.Path() / DeviceId::FileName) << damaged;
        LogCapture log;
        std::string id = DeviceId::LoadOrCreate(folder.Path());
        EXPECT_TRUE(DeviceId::IsValid(id));
        EXPECT_EQ(FileText(folder.Path() / DeviceId::FileName), id);
        EXPECT_EQ(log.Count(LogLevel::Warning, "damaged"), 1);
    }
}

TEST(DeviceIdTest, UnreadableIdFailsRatherThanMakingANewOne) {
    TemporaryFolder folder;
    // A directory under the file's name cannot be read as text whatever rights the user has, so
    // the failure does not depend on permission bits.
    std::filesystem::create_directory(folder.Path() / DeviceId::FileName);
    EXPECT_THROW(DeviceId::LoadOrCreate(folder.Path()), std::runtime_error);
}

} // namespace
} // namespace Engine
