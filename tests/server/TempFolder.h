#pragma once

#include <filesystem>

namespace Tesselle::GameServer::Testing {

// A temporary folder that is removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

} // namespace Tesselle::GameServer::Testing
