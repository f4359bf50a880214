#include "engine/device/DeviceId.h"

#include "engine/core/Log.h"
#include "engine/crypto/Hex.h"
#include "engine/crypto/SecureRandom.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <system_error>

namespace Engine {

namespace {

constexpr std::size_t kIdLength = 32;

// The file's text, or nothing when it does not exist.
std::optional<std::string> ReadId(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error)
        return std::nullopt;
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read the device id from " + file.string());
    // An empty file reads as an empty (so damaged) id; a folder in its place fails here.
    std::string text;
    std::getline(in, text);
    if (in.bad())
        throw std::runtime_error("cannot read the device id from " + file.string());
    return text;
}

// Writes a new id beside `file`, readable by the user only, and returns the temporary's path.
std::filesystem::path WriteCandidate(const std::filesystem::path& file, const std::string& id) {
    std::filesystem::path temporary = file;
    temporary += ".new-" + std::to_string(::getpid()) + "-" + Hex::Encode(SecureRandom::Bytes(4));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot write " + temporary.string());
    std::string line = id + "\n";
    bool written =
        ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    int writeError = errno;
    ::close(fd);
    if (!written) {
        std::filesystem::remove(temporary);
        throw std::system_error(writeError, std::generic_category(), "cannot write " + temporary.string());
    }
    return temporary;
}

} // namespace

bool DeviceId::IsValid(const std::string& id) {
    if (id.size() != kIdLength)
        return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::string DeviceId::LoadOrCreate(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FileName;
    std::optional<std::string> existing = ReadId(file);
    if (existing && IsValid(*existing))
        return *existing;

    std::string id = Hex::Encode(SecureRandom::Bytes(kIdLength / 2));
    std::filesystem::path candidate = WriteCandidate(file, id);
    if (existing) {
        Log::Warning("the device id in " + file.string() + " was damaged; a new one replaces it");
        std::filesystem::rename(candidate, file);
        return id;
    }
    // link() fails when the name exists: the first process to get there wins, the others
    // read what it wrote.
    int linked = ::link(candidate.c_str(), file.c_str());
    int linkError = errno;
    std::filesystem::remove(candidate);
    if (linked == 0)
        return id;
    if (linkError != EEXIST)
        throw std::system_error(linkError, std::generic_category(),
                                "cannot keep the device id in " + file.string());
    std::optional<std::string> winner = ReadId(file);
    if (!winner || !IsValid(*winner))
        throw std::runtime_error("the device id in " + file.string() + " is unreadable");
    return *winner;
}

} // namespace Engine
