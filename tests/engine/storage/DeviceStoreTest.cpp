/*
 * Drives a key-value store that answers from memory and writes to an SQLite file, using healthy
 * files, files it cannot use and disks that refuse writes. Durability tests write in one Launch
 * and read in a later one, so the value read must have come through the file. A virtual clock lets
 * timed flushes be counted in frames. Cases that give up root or limit the file size run in a
 * child process, which answers with an exit code, so those settings end with the child. A store
 * built directly is declared after its loop and so is destroyed before it.
 */
#include "engine/storage/DeviceStore.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened, so a caller that must tell a missing file
// from an empty one checks first. Binary mode keeps the bytes exact for comparisons.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces earlier content. The unnamed stream is destroyed at the end of the statement, so the
// bytes are flushed and the file closed before the caller opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Masks off the file type and keeps the nine permission bits. A file that cannot be examined gives
// 0, which fails the 0600 and 0700 checks instead of passing by accident.
unsigned Mode(const fs::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// Collects the error-level messages logged while it lives.
class ErrorLog {
public:
    ErrorLog() {
        // The listener holds `this`, so the object has to stay where it was built until the
        // destructor takes the listener away.
        m_Id = Log::AddListener(ListenerThread::Any, [this](const LogMessage& message) {
            if (message.level == LogLevel::Error)
                m_Errors.push_back(message.text);
        });
    }
    // Members are destroyed after this body, so m_Errors is still alive while the listener is
    // being removed.
    ~ErrorLog() { Log::RemoveListener(m_Id); }
    const std::vector<std::string>& Errors() const { return m_Errors; }

private:
    Log::ListenerId m_Id;
    std::vector<std::string> m_Errors;
};

// A store file in a temporary folder, and a way to look at it as a restarted game would.
class DeviceStoreTest : public ::testing::Test {
protected:
    // Only the temporary root exists at first. The "data" folder does not, so the first Open in a
    // test also has to create it.
    fs::path File() const { return m_Folder / "data" / "store.db"; }

    // One launch of the game on the store file: a fresh loop whose store has the file open.
    // The launch ends, as a clean exit does, when `body` returns.
    void Launch(const std::function<void(DeviceStore& store, MainLoop& loop)>& body) const {
        MainLoop loop(ClockKind::Virtual);
        // The loop owns this instance, so leaving the function destroys the store too, and that is
        // when changes still unsaved reach the file.
        DeviceStore& store = loop.Service<DeviceStore>();
        // A failed ASSERT returns from Launch, not from the calling test: `body` is skipped and
        // the test goes on to its next statement.
        ASSERT_TRUE(store.Open(File()));
        body(store, loop);
    }

    // New for each test, since GoogleTest builds a fixture object per test. Loops inside one test
    // share it and have to clear the data folder themselves.
    TempFolder m_Folder;
};

// No file is opened here, so this shows the store's behaviour in memory alone.
TEST_F(DeviceStoreTest, MissingKeysAndKeysOfAnotherTypeReadAsTheCallersDefault) {
    MainLoop loop(ClockKind::Virtual);
    DeviceStore& store = loop.Service<DeviceStore>();
    store.SetInt("level", 4);
    store.SetFloat("volume", 0.5f);
    store.SetString("token", "abc");

    EXPECT_EQ(store.GetInt("level", 1), 4);
    EXPECT_EQ(store.GetFloat("volume", 1), 0.5f);
    EXPECT_EQ(store.GetString("token", "none"), "abc");
    EXPECT_EQ(store.GetInt("missing", 1), 1);
    EXPECT_EQ(store.GetFloat("missing", 1), 1.0f);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    // A value is not converted to the type asked for: "volume" holds 0.5f, and GetInt answers with
    // the caller's -1, not with 0.
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_EQ(store.GetFloat("token", -1), -1.0f);
    EXPECT_EQ(store.GetString("level", "none"), "none");
    EXPECT_TRUE(store.HasKey("volume"));
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetString("level", "now a string"); // a set of another type replaces the key
    EXPECT_EQ(store.GetInt("level", 1), 1);
    store.DeleteKey("volume");
    // Deleting a key that was never set is allowed and changes nothing.
    store.DeleteKey("missing");
    EXPECT_FALSE(store.HasKey("volume"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("token"));
    EXPECT_FALSE(store.HasKey("level"));
}

TEST_F(DeviceStoreTest, ValuesSurviveCloseAndReopenBitForBit) {
    const std::string big(100000, 'x');
    // The length is given because the constructor would otherwise stop at the NUL and keep just
    // "a".
    const std::string withNul("a\0b", 3);
    Launch([&](DeviceStore& store, MainLoop&) {
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        store.SetFloat("tenth", 0.05f);
        // Below the smallest normal float, about 1.18e-38, so any step that flushes denormals to
        // zero would lose it.
        store.SetFloat("denormal", 1e-40f);
        store.SetFloat("negativeZero", -0.0f);
        store.SetFloat("largest", FLT_MAX);
        store.SetString("empty", "");
        store.SetString("chinese", "你好，世界");
        store.SetString("nul", withNul);
        store.SetString("big", big);
        store.SetString("doomed", "x");
        // Pasted into a statement, this text would close the quoted literal and drop a table. It
        // has to come back as plain text.
        store.SetString("sql", "'); DROP TABLE kv; --");
        EXPECT_TRUE(store.Save());
        // The key is already committed, so the second Save has to remove it from the file.
        // Dropping a pending write would not be enough.
        store.DeleteKey("doomed");
        EXPECT_TRUE(store.Save());
    });
    Launch([&](DeviceStore& store, MainLoop&) {
        EXPECT_EQ(store.GetInt("min"), INT32_MIN);
        EXPECT_EQ(store.GetInt("max"), INT32_MAX);
        for (auto [key, value] : {std::pair{"tenth", 0.05f},
                                  {"denormal", 1e-40f},
                                  {"negativeZero", -0.0f},
                                  {"largest", FLT_MAX}}) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(store.HasKey(key));
            // Compares bits because == is too weak here: -0.0f equals 0.0f as a float, but their
            // bits are 0x80000000 and 0.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 1)),
                      std::bit_cast<std::uint32_t>(value));
        }
        EXPECT_TRUE(store.HasKey("empty"));
        EXPECT_EQ(store.GetString("empty", "default"), "");
        EXPECT_EQ(store.GetString("chinese"), "你好，世界");
        EXPECT_EQ(store.GetString("nul"), withNul);
        EXPECT_EQ(store.GetString("big"), big);
        EXPECT_EQ(store.GetString("sql"), "'); DROP TABLE kv; --");
        EXPECT_FALSE(store.HasKey("doomed"));
    });
}

TEST_F(DeviceStoreTest, ChangesReachTheDiskOnSaveFlushOrCleanEndWithoutAnExplicitSave) {
    Launch([](DeviceStore& store, MainLoop& loop) {
        // Starts the flush delay, which is 60 frames from the first unsaved change. 30 + 29 = 59
        // frames leave it pending and one more writes both keys, though the second is then only 30
        // frames old.
        store.SetInt("flushed", 1);
        loop.RunFrames(30);
        store.SetInt("flushed too", 2); // a later change does not push the flush back
        loop.RunFrames(29);
        EXPECT_TRUE(store.HasUnsavedChanges());
        loop.RunFrames(1);
        EXPECT_FALSE(store.HasUnsavedChanges());

        store.SetInt("at the end", 3);
        // This key is on disk by now, so the delete is itself a change that has to be written when
        // the launch ends.
        store.DeleteKey("flushed too");
        EXPECT_TRUE(store.HasUnsavedChanges());
    });
    Launch([](DeviceStore& store, MainLoop&) {
        EXPECT_EQ(store.GetInt("flushed"), 1);
        EXPECT_FALSE(store.HasKey("flushed too"));
        EXPECT_EQ(store.GetInt("at the end"), 3);

        // The wipe and the set after it are both pending at Close and have to be written in that
        // order. Reversed, the wipe would take the new key as well.
        store.DeleteAll();
        store.SetInt("after the wipe", 4);
        store.Close();
        EXPECT_EQ(store.GetInt("after the wipe"), 4); // still readable in memory
    });
    Launch([](DeviceStore& store, MainLoop&) {
        EXPECT_FALSE(store.HasKey("flushed"));
        EXPECT_FALSE(store.HasKey("at the end"));
        EXPECT_EQ(store.GetInt("after the wipe"), 4);
    });
}

TEST_F(DeviceStoreTest, SaveThisFrameCommitsAtTheEndOfTheFrameAndPlainWritesStillWait) {
    Launch([](DeviceStore& store, MainLoop& loop) {
        store.SetInt("score", 10);
        // The request covers the whole frame rather than the changes made so far, which is why
        // "cash", set afterwards, is saved too.
        store.SaveThisFrame();
        store.SetInt("cash", 20); // a later change in the same frame joins the commit
        EXPECT_TRUE(store.HasUnsavedChanges());
        loop.RunFrame();
        EXPECT_FALSE(store.HasUnsavedChanges());

        // One frame is far short of the 60-frame flush delay, so only a request could have saved
        // this.
        store.SetInt("plain", 1);
        loop.RunFrame();
        EXPECT_TRUE(store.HasUnsavedChanges()) << "without the request a write waits for the flush";
        store.Save();

        // Inside a transaction the commit is the transaction's: nothing is saved half-way.
        store.Transaction([&] {
            store.SetInt("score", 0);
            store.SaveThisFrame();
            // Reaches an end of frame while the transaction is open. A commit here would leave a
            // file with the new score beside the old cash.
            loop.RunFrame();
            EXPECT_TRUE(store.HasUnsavedChanges());
            store.SetInt("cash", 0);
        });
        // The end of the transaction commits by itself, with no Save and no further frame.
        EXPECT_FALSE(store.HasUnsavedChanges());
    });
    Launch([](DeviceStore& store, MainLoop&) {
        EXPECT_EQ(store.GetInt("score"), 0);
        EXPECT_EQ(store.GetInt("cash"), 0);
        EXPECT_EQ(store.GetInt("plain"), 1);
    });
}

TEST_F(DeviceStoreTest, ChangesMadeBeforeOpenGoOnTopOfTheFile) {
    Launch([](DeviceStore& store, MainLoop&) {
        store.SetInt("kept", 1);
        store.SetInt("overwritten", 1);
        store.SetInt("deleted", 1);
    });
    {
        MainLoop loop(ClockKind::Virtual);
        DeviceStore& store = loop.Service<DeviceStore>();
        store.SetInt("overwritten", 2);
        store.SetInt("deleted", 2);
        // The delete has to be remembered, not just applied to memory: the file still holds
        // "deleted" = 1, and loading it would bring the key back.
        store.DeleteKey("deleted");
        store.SetInt("new", 2);
        EXPECT_FALSE(store.Save()); // nowhere to save to yet
        ASSERT_TRUE(store.Open(File()));
        // Open merges both sides: a key untouched in memory comes from the file, and one changed
        // before Open keeps the newer value, 2 over 1.
        EXPECT_EQ(store.GetInt("kept"), 1);
        EXPECT_EQ(store.GetInt("overwritten"), 2);
        EXPECT_FALSE(store.HasKey("deleted"));
        EXPECT_TRUE(store.Save());
    }
    Launch([](DeviceStore& store, MainLoop&) {
        EXPECT_EQ(store.GetInt("kept"), 1);
        EXPECT_EQ(store.GetInt("overwritten"), 2);
        EXPECT_FALSE(store.HasKey("deleted"));
        EXPECT_EQ(store.GetInt("new"), 2);
    });
}

TEST_F(DeviceStoreTest, FileAndFolderAreOwnerOnly) {
    MainLoop loop(ClockKind::Virtual);
    ::umask(0); // the store must not rely on the user's mask
    // Built directly rather than as a service, so the test can close it and open it again on its
    // own terms.
    DeviceStore store(loop);
    // Neither "a" nor "b" exists. With no mask in force, a folder made with the usual 0777 would
    // show up as such below.
    bool opened = store.Open(m_Folder / "a" / "b" / "store.db");
    ::umask(022);
    // Checked only after the mask is set again, since a failed ASSERT leaves the test at once and
    // the mask belongs to the whole process.
    ASSERT_TRUE(opened);
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Mode(m_Folder / "a"), 0700u);
    EXPECT_EQ(Mode(m_Folder / "a" / "b"), 0700u);
    // The -wal and -shm files are SQLite's companions in write-ahead mode. They are checked before
    // Close because a clean close of the last connection normally removes them.
    for (const char* name : {"store.db", "store.db-wal", "store.db-shm"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Mode(m_Folder / "a" / "b" / name), 0600u);
    }

    // A store file someone left readable by all is taken back.
    store.Close();
    fs::permissions(m_Folder / "a" / "b" / "store.db", fs::perms(0644));
    ASSERT_TRUE(store.Open(m_Folder / "a" / "b" / "store.db"));
    EXPECT_EQ(Mode(m_Folder / "a" / "b" / "store.db"), 0600u);
    EXPECT_EQ(store.GetInt("level"), 1);
}

TEST_F(DeviceStoreTest, TransactionCommitsAllTogetherOrUndoesAll) {
    Launch([this](DeviceStore& store, MainLoop& loop) {
        store.SetInt("level", 7);
        store.SetString("name", "ann");
        // Commits a starting point, so the undo below has known values to return to.
        ASSERT_TRUE(store.Save());

        // The exception has to undo the work and still reach the caller.
        EXPECT_THROW(store.Transaction([&] {
            store.SetInt("level", 1);
            store.DeleteKey("name");
            store.SetInt("score", 0);
            throw std::runtime_error("server said no");
        }),
                     std::runtime_error);
        // All three kinds of change are undone in memory: the overwritten value is 7 again, the
        // deleted name is back and the added score is gone.
        EXPECT_EQ(store.GetInt("level"), 7);
        EXPECT_EQ(store.GetString("name"), "ann");
        EXPECT_FALSE(store.HasKey("score"));
        // After the undo, memory matches the last commit, so nothing is left to write.
        EXPECT_FALSE(store.HasUnsavedChanges());

        store.Transaction([&] {
            store.SetInt("level", 1);
            EXPECT_FALSE(store.Save()); // waits for the end of the transaction
            // The end of an inner transaction commits nothing. The observer below still sees
            // "name", and the delete waits for the outer end.
            store.Transaction([&] { store.DeleteKey("name"); });
            // A second connection, as a crash right now would leave it: nothing is committed yet.
            DeviceStore observer(loop);
            ASSERT_TRUE(observer.Open(File()));
            EXPECT_EQ(observer.GetInt("level"), 7);
            EXPECT_EQ(observer.GetString("name"), "ann");
        });
        EXPECT_FALSE(store.HasUnsavedChanges());
        // Opened after the outer transaction has ended, so it finds both changes in the file.
        DeviceStore observer(loop);
        ASSERT_TRUE(observer.Open(File()));
        EXPECT_EQ(observer.GetInt("level"), 1);
        EXPECT_FALSE(observer.HasKey("name"));
    });
}

// Something in the store's place that is not a healthy store of ours; `make` builds it in
// a folder and gives the path the game will open.
struct UnusableCase {
    const char* name;
    // The path returned need not name a regular file, or anything that exists.
    std::function<fs::path(const fs::path& folder)> make;
};

fs::path MakeFile(const fs::path& folder, const std::string& bytes) {
    WriteBytes(folder / "store.db", bytes);
    return folder / "store.db";
}

fs::path MakeDamagedStore(const fs::path& folder) {
    fs::path file = folder / "store.db";
    {
        // This scope closes the store before the bytes are read below, so the damage goes into a
        // finished file and nothing writes over it later.
        MainLoop loop(ClockKind::Virtual);
        DeviceStore store(loop);
        if (store.Open(file))
            for (int i = 0; i < 300; ++i)
                store.SetString("key " + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadBytes(file);
    // The first 4096 bytes stay intact, so the file still begins with a valid SQLite header and
    // the damage lies further in. Beyond that one byte in seven is overwritten; 300 values of 200
    // bytes make sure there is plenty there.
    for (std::size_t i = 4096; i < bytes.size(); i += 7)
        bytes[i] = '\xA5';
    WriteBytes(file, bytes);
    return file;
}

// A sound SQLite file with a table named kv but with other columns, so neither the format nor the
// table name is enough to take it for a store of ours.
fs::path MakeForeignDatabase(const fs::path& folder) {
    fs::path file = folder / "store.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE kv (id INTEGER PRIMARY KEY, payload BLOB); INSERT INTO kv VALUES (1, 'x');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return file;
}

// Gives the same bytes on each run, so a failure can be repeated. Each byte is bits 13 to 20 of
// the product: index 0 gives 0 and index 1 gives 0xBB. The leading zero already differs from an
// SQLite header.
std::string Noise(std::size_t size) {
    std::string noise(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    return noise;
}

TEST_F(DeviceStoreTest, UnusableFileLogsOneErrorIsLeftAsItWasAndTheGameCarriesOnInMemory) {
    const UnusableCase cases[] = {
        {"a short text", [](const fs::path& f) { return MakeFile(f, "my notes\n"); }},
        {"4 KiB of noise", [](const fs::path& f) { return MakeFile(f, Noise(4096)); }},
        {"a damaged store", MakeDamagedStore},
        {"another program's database", MakeForeignDatabase},
        {"a folder",
         [](const fs::path& f) {
             fs::create_directories(f / "store.db");
             return f / "store.db";
         }},
        {"a path through a regular file",
         [](const fs::path& f) {
             WriteBytes(f / "data", "file");
             return f / "data" / "store.db";
         }},
    };
    for (const UnusableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so what one leaves behind cannot affect the next.
        TempFolder folder;
        fs::path file = c.make(folder.Path());
        // Stays empty for the folder and for the path through a file, which have no bytes to
        // compare.
        auto before = fs::is_regular_file(file) ? std::optional(ReadBytes(file)) : std::nullopt;
        {
            MainLoop loop(ClockKind::Virtual);
            // Listens before Open is called, as that is where the one expected error is logged.
            ErrorLog log;
            DeviceStore& store = loop.Service<DeviceStore>();
            EXPECT_FALSE(store.Open(file));
            EXPECT_FALSE(store.IsPersistent());
            store.SetInt("level", 3);
            EXPECT_EQ(store.GetInt("level"), 3);
            EXPECT_FALSE(store.Save());
            // Twice the 60-frame flush delay, so a periodic save that tried again and complained
            // would show up as a second error.
            loop.RunFrames(120);
            store.Close();
            // ASSERT rather than EXPECT, because the next line reads element 0 and there may be
            // none.
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].find(file.string()), std::string::npos) << log.Errors()[0];
        }
        if (before) {
            EXPECT_TRUE(fs::is_regular_file(file));
            // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
            EXPECT_TRUE(ReadBytes(file) == *before);
        }
    }
}

// Child exit codes of the tests below: 0 is success, every other value names the failed check.
enum ChildResult {
    ChildOk = 0,
    OpenedWhenItShouldNot,
    NotOneError,
    MemoryLost,
    SavedWhenItShouldNot,
    SecondError,
    NotSavedAfterRecovery,
    // The child could not arrange its conditions, so the result says nothing about the behaviour
    // under test.
    SetupFailed
};

// Root writes through any mode: a child gives root up first, so the modes count. False when it
// cannot.
bool GiveUpRoot() {
    // The group goes first: once the user id is no longer root's, the process may not change its
    // group. A process that was not root to begin with needs no change.
    return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
}

TEST_F(DeviceStoreTest, UnwritableFolderFallsBackToMemory) {
    fs::path folder = m_Folder / "locked";
    fs::create_directories(folder);
    // Lets the folder be entered and listed, but no file can be created in it.
    fs::permissions(folder, fs::perms(0555));
    // TempFolder makes its root 0700. A child that has given up root is another user and could not
    // even reach the locked folder without this.
    fs::permissions(m_Folder.Path(), fs::perms(0755));
    int result = RunInChild([&] {
        if (!GiveUpRoot())
            return int(SetupFailed);
        MainLoop loop(ClockKind::Virtual);
        ErrorLog log;
        DeviceStore store(loop);
        if (store.Open(folder / "store.db"))
            return int(OpenedWhenItShouldNot);
        if (log.Errors().size() != 1)
            return int(NotOneError);
        store.SetString("token", "t");
        // The enumerators are cast to int throughout because a lambda with a deduced return type
        // needs the same type in each return.
        return int(store.GetString("token") == "t" ? ChildOk : MemoryLost);
    });
    EXPECT_EQ(result, ChildOk);
    EXPECT_FALSE(fs::exists(folder / "store.db"));
}

// A store the player can no longer write (a read-only file, or one on a read-only folder)
// still gives back what it holds; nothing is written to it and the player is told once.
TEST_F(DeviceStoreTest, ReadOnlyStoreIsReadAndLeftUntouched) {
    struct Case {
        const char* name;
        unsigned folderMode;
    };
    for (const Case& c : {Case{"read-only file", 0755}, Case{"read-only file in a read-only folder", 0555}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same path, so the store of the previous one is cleared away first.
        fs::remove_all(File().parent_path());
        // The clean end of this launch writes both values, so the modes are changed on a closed
        // file.
        Launch([](DeviceStore& store, MainLoop&) {
            store.SetInt("score", 9800);
            store.SetString("token", "kept");
        });
        fs::permissions(File(), fs::perms(0444));
        fs::permissions(File().parent_path(), fs::perms(c.folderMode));
        fs::permissions(m_Folder.Path(), fs::perms(0755));
        const std::string before = ReadBytes(File());
        int result = RunInChild([&] {
            if (!GiveUpRoot())
                return int(SetupFailed);
            MainLoop loop(ClockKind::Virtual);
            ErrorLog log;
            DeviceStore store(loop);
            // Open returns false even though the contents get loaded: true would promise that
            // changes are kept. IsReadOnly tells this state from plain memory use.
            if (store.Open(File()) || store.IsPersistent() || !store.IsReadOnly())
                return int(OpenedWhenItShouldNot);
            // The count is tested first, and || stops there, so element 0 is read only when it
            // exists.
            if (log.Errors().size() != 1 || log.Errors()[0].find(File().string()) == std::string::npos ||
                log.Errors()[0].find("will not be kept") == std::string::npos)
                return int(NotOneError);
            if (store.GetInt("score") != 9800 || store.GetString("token") != "kept")
                return int(MemoryLost);
            store.SetInt("score", 20240);
            if (store.Save())
                return int(SavedWhenItShouldNot);
            // Ten times the 60-frame flush delay, with an unsaved change waiting, and still no
            // further error may be logged.
            loop.RunFrames(600);
            store.Close();
            return int(log.Errors().size() == 1 && store.GetInt("score") == 20240 ? ChildOk : SecondError);
        });
        EXPECT_EQ(result, ChildOk);
        EXPECT_TRUE(ReadBytes(File()) == before);
        // Gives write access back, without which remove_all in the next round could not empty the
        // folder when not run by root.
        fs::permissions(File().parent_path(), fs::perms(0700));
    }
}

// A file-size limit stands in for a full disk: writes past it fail as they would on one.
void LimitFileSize(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN); // report the failed write instead of killing the process
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers only the soft limit and keeps the hard one, so an unprivileged process can raise it
    // again later. The limit covers the whole process, hence the calls from children.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(DeviceStoreTest, FullDiskAtOpenFallsBackToMemory) {
    int result = RunInChild([&] {
        // With a limit of 0 a file can be created but not one byte written, which is why an empty
        // file is expected at the end.
        LimitFileSize(0);
        MainLoop loop(ClockKind::Virtual);
        ErrorLog log;
        DeviceStore store(loop);
        if (store.Open(File()))
            return int(OpenedWhenItShouldNot);
        if (log.Errors().size() != 1)
            return int(NotOneError);
        store.SetInt("level", 2);
        return int(store.GetInt("level") == 2 ? ChildOk : MemoryLost);
    });
    EXPECT_EQ(result, ChildOk);
    EXPECT_TRUE(fs::exists(File())); // an empty file of ours: kept, not deleted
}

TEST_F(DeviceStoreTest, FullDiskAtSaveKeepsTheChangesAndTheLastCommitAndRecovers) {
    for (bool spaceComesBack : {false, true}) {
        SCOPED_TRACE(spaceComesBack ? "space comes back" : "the disk stays full");
        fs::remove_all(File().parent_path());
        int result = RunInChild([&] {
            MainLoop loop(ClockKind::Virtual);
            ErrorLog log;
            DeviceStore store(loop);
            if (!store.Open(File()))
                return int(SetupFailed);
            store.SetInt("level", 5);
            // Commits level 5 while space is plentiful. This is the state the file has to keep if
            // the later save never succeeds.
            if (!store.Save())
                return int(SetupFailed);
            rlimit original{};
            ::getrlimit(RLIMIT_FSIZE, &original);
            // 65,536 bytes against the 1,048,576 of "big" below, so that commit cannot fit. Level
            // 6 is part of the same commit and must not get through alone.
            LimitFileSize(64 * 1024);
            store.SetInt("level", 6);
            store.SetString("big", std::string(1 << 20, 'b'));
            if (store.Save())
                return int(SavedWhenItShouldNot);
            loop.RunFrames(180); // the periodic flush retries, quietly
            if (log.Errors().size() != 1 || !store.IsSaveFailing())
                return int(SecondError);
            // A failed save leaves memory as it was: the game goes on with level 6 and the full
            // string.
            if (store.GetInt("level") != 6 || store.GetString("big").size() != (1u << 20))
                return int(MemoryLost);
            if (spaceComesBack) {
                // No explicit save: the retry a few seconds later keeps it.
                ::setrlimit(RLIMIT_FSIZE, &original);
                // At 60 frames a second, this is one second more than the wait between retries, so
                // one retry is sure to fall inside it.
                loop.RunFrames(static_cast<int>(60 * (DeviceStore::RetrySeconds + 1)));
                if (store.HasUnsavedChanges() || store.IsSaveFailing())
                    return int(NotSavedAfterRecovery);
            }
            ::_exit(ChildOk); // no clean close: only what was committed counts
        });
        EXPECT_EQ(result, ChildOk);
        // The parent opens what the child left without closing it, so the store also has to cope
        // with an abrupt end.
        Launch([&](DeviceStore& store, MainLoop&) {
            // Either both changes arrived or neither did: level 6 comes with "big", level 5
            // without it.
            EXPECT_EQ(store.GetInt("level"), spaceComesBack ? 6 : 5);
            EXPECT_EQ(store.HasKey("big"), spaceComesBack);
        });
    }
}

} // namespace
} // namespace Engine
