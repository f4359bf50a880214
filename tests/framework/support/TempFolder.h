#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace KorvoFramework::Testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder()
        : m_Path(std::filesystem::temp_directory_path() /
                 ("tesselle-framework-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() {
        std::error_code ignored; // a test that failed midway may have left it half-made
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

} // namespace KorvoFramework::Testing
