#pragma once

#include "engine/assets/AssetSystem.h"
#include "engine/core/MainLoop.h"
#include "tests/framework/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace KorvoFramework::Testing {

// An asset folder of the test's own, with a settings resource of default values, that the
// loop's asset system reads instead of the game's.
class AssetFolder {
public:
    explicit AssetFolder(Engine::MainLoop& loop) {
        Write("Resources/ProjectSettings.asset", "{}");
        loop.Service<Engine::AssetSystem>().SetRoot(m_Folder.Path());
    }

    // Writes `text` to the file at `path` below the folder, making its folders.
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = m_Folder.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    const std::filesystem::path& Path() const { return m_Folder.Path(); }

private:
    TempFolder m_Folder;
};

} // namespace KorvoFramework::Testing
