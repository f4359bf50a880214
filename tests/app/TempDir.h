#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace Tesselle::App::Testing {

// A data folder of its own for one run of the game, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        m_Path = std::filesystem::temp_directory_path() / ("tesselle-session-" + std::to_string(random()));
        std::filesystem::create_directories(m_Path);
    }
    ~TempDir() { std::filesystem::remove_all(m_Path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string Path() const { return m_Path.string(); }

private:
    std::filesystem::path m_Path;
};

} // namespace Tesselle::App::Testing
