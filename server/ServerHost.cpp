/*
 * Runs a game server inside the current process, reachable on the loopback address, with its files
 * in one owner-only folder. StartEmbedded narrows the folder and database files before the server
 * opens them, loads or creates the shared secret, then starts the server and derives the URLs from
 * the port it got. The file helpers throw on failure, so a host is returned only after every step
 * has succeeded.
 */
#include "server/ServerHost.h"

#include "server/GameServer.h"

#include "engine/core/Log.h"
#include "engine/crypto/SecureRandom.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace Tesselle {

namespace {

constexpr const char* SecretFileName = "server-secret";
constexpr const char* DatabaseFileName = "server.db";
constexpr const char* ConfigFileName = "config.json";
constexpr const char* LoopbackHost = "127.0.0.1";

// Call it straight after the failing system call, while errno still holds that call's error.
[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Owns one descriptor and closes it on every way out, exceptions included. It may hold the -1 of a
// failed open, which callers test through Get.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_Fd(fd) {}
    ~FileDescriptor() {
        if (m_Fd >= 0) {
            ::close(m_Fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_Fd; }

private:
    int m_Fd;
};

// write may take part of the data: if 20 of 33 bytes go out, the next round starts at byte 20 with
// 13 left. An interrupted call adds nothing and is tried again.
void WriteAll(int fd, const std::string& text, const std::string& what) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno != EINTR) {
            ThrowErrno(what);
        }
        written += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
}

// Written under a temporary name and linked into place, so a second process starting at the
// same moment sees either no file or a whole one.
void CreateSecretFile(const std::filesystem::path& file, const std::string& secret) {
    // The process id keeps two processes from writing to the same temporary file.
    const std::filesystem::path temporary = file.string() + ".new." + std::to_string(::getpid());
    {
        FileDescriptor fd(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.Get() < 0) {
            ThrowErrno("cannot create " + temporary.string());
        }
        WriteAll(fd.Get(), secret + "\n", "cannot write " + temporary.string());
        // Flushed before the link, so the final name does not appear ahead of the data on disk.
        if (::fsync(fd.Get()) != 0) {
            ThrowErrno("cannot write " + temporary.string());
        }
    }
    // Unlike rename, link fails when the name exists, so the secret of whichever process came
    // first stays in place.
    const int linked = ::link(temporary.c_str(), file.c_str());
    // Saved because unlink may overwrite errno.
    const int linkError = errno;
    ::unlink(temporary.c_str());
    // EEXIST counts as success: another process made the file, and the caller reads that one.
    if (linked != 0 && linkError != EEXIST) {
        errno = linkError;
        ThrowErrno("cannot create " + file.string());
    }
}

std::string ReadSecretFile(const std::filesystem::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.Get() < 0) {
        ThrowErrno("cannot read " + file.string());
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        throw std::runtime_error(file.string() + " is not a regular file of this user");
    }
    // 077 covers the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0.
    if ((info.st_mode & 077) != 0) {
        Engine::Log::Warning("game server: " + file.string() +
                             " was readable by others; narrowed to the owner");
        if (::fchmod(fd.Get(), 0600) != 0) {
            ThrowErrno("cannot narrow " + file.string());
        }
    }
    // Reads at most 128 bytes; a generated secret takes 33 with its newline, which is stripped
    // below.
    std::string text(128, '\0');
    const ssize_t n = ::read(fd.Get(), text.data(), text.size());
    if (n < 0) {
        ThrowErrno("cannot read " + file.string());
    }
    text.resize(static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// The folder holds the secret and every account: the owner's only, whatever the umask, and
// narrowed with a warning when it was made looser before.
void PrepareOwnerOnlyFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder.parent_path());
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The umask can take bits away from mkdir's mode but does not affect chmod, so this sets
        // exactly 0700.
        if (::chmod(folder.c_str(), 0700) != 0) {
            ThrowErrno("cannot make " + folder.string() + " owner-only");
        }
        return;
    }
    if (errno != EEXIST) {
        ThrowErrno("cannot create " + folder.string());
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        throw std::runtime_error(folder.string() + " is not a folder");
    }
    if ((info.st_mode & 077) != 0 && info.st_uid == ::geteuid()) {
        Engine::Log::Warning("game server: " + folder.string() +
                             " was open to others; narrowed to the owner");
        if (::chmod(folder.c_str(), 0700) != 0) {
            ThrowErrno("cannot narrow " + folder.string());
        }
    }
}

// SQLite makes its -wal and -shm files with the database's mode, so an owner-only database
// file made (or narrowed) before it opens keeps all three owner-only. Never truncates.
void PrepareOwnerOnlyFile(const std::filesystem::path& file) {
    // The mode given here applies to a newly created file; an existing one keeps its own, hence
    // the check that follows.
    FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Get() < 0) {
        ThrowErrno("cannot open " + file.string());
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) == 0 && (info.st_mode & 077) != 0 && ::fchmod(fd.Get(), 0600) != 0) {
        ThrowErrno("cannot narrow " + file.string());
    }
}

} // namespace

std::string ServerHost::LoadOrCreateSecret(const std::filesystem::path& file) {
    if (::access(file.c_str(), F_OK) != 0) {
        CreateSecretFile(file, Engine::SecureRandom::Alphanumeric(32));
    }
    // Read back even when just created, since another process's secret may have won the link.
    std::string secret = ReadSecretFile(file);
    if (!GameServer::GameServer::IsValidSecret(secret)) {
        Engine::Log::Warning("game server: " + file.string() + " held no valid secret; made a new one");
        // Has to go first: CreateSecretFile leaves an existing file as it is.
        std::filesystem::remove(file);
        CreateSecretFile(file, Engine::SecureRandom::Alphanumeric(32));
        secret = ReadSecretFile(file);
    }
    return secret;
}

std::unique_ptr<ServerHost> ServerHost::StartEmbedded(const std::filesystem::path& folder,
                                                      const GameServer::ServerConfig& config) {
    PrepareOwnerOnlyFolder(folder);
    const std::filesystem::path database = folder / DatabaseFileName;
    PrepareOwnerOnlyFile(database);
    // Companions left by an earlier run keep their old mode, so they are narrowed too; absent ones
    // are not created.
    for (const char* companion : {"-wal", "-shm"}) {
        if (::access((database.string() + companion).c_str(), F_OK) == 0) {
            PrepareOwnerOnlyFile(database.string() + companion);
        }
    }
    std::unique_ptr<ServerHost> host(new ServerHost());
    host->m_Secret = LoadOrCreateSecret(folder / SecretFileName);
    // front() relies on ServerConfig::Validate refusing an empty package list.
    host->m_PackageName = config.File().package_names.front();
    GameServer::ServerOptions options;
    options.config = config;
    options.secret = host->m_Secret;
    options.databaseFile = database;
    // A game on one device needs few request threads.
    options.threads = 4;
    try {
        // `options` is moved from here, so the error text uses the local path.
        host->m_Server = std::make_unique<GameServer::GameServer>(std::move(options));
    } catch (const std::exception& error) {
        // The database's own errors ("disk I/O error") do not say which file they are about.
        throw std::runtime_error("the game server's database " + database.string() + ": " + error.what());
    }
    // Port 0 lets the system pick a free port; the returned number goes into the URLs.
    const int port = host->m_Server->Start(LoopbackHost, 0);
    host->m_BaseUrl = std::string("http://") + LoopbackHost + ":" + std::to_string(port);
    host->m_TimeUrl = host->m_BaseUrl + GameServer::GameServer::TimePath;
    return host;
}

std::unique_ptr<ServerHost> ServerHost::StartEmbedded(const std::filesystem::path& folder) {
    const std::filesystem::path configFile = folder / ConfigFileName;
    // The config is read before the folder is prepared. On a first run the folder does not exist
    // yet, so the defaults apply.
    return StartEmbedded(folder, std::filesystem::exists(configFile)
                                     ? GameServer::ServerConfig::FromFile(configFile)
                                     : GameServer::ServerConfig::Defaults());
}

// Defined where GameServer is a complete type, which destroying the owned server requires.
ServerHost::~ServerHost() = default;

} // namespace Tesselle
