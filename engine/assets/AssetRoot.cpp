#include "engine/assets/AssetRoot.h"

#include <string>
#include <system_error>

namespace Engine {

std::filesystem::path AssetRoot::Find(const std::optional<std::filesystem::path>& chosen,
                                      const std::filesystem::path& programFolder) {
    const std::vector<std::filesystem::path> candidates = Candidates(chosen, programFolder);
    std::string tried;
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error))
            return candidate;
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    throw AssetRootError("no asset folder found; tried " + tried);
}

std::vector<std::filesystem::path> AssetRoot::Candidates(const std::optional<std::filesystem::path>& chosen,
                                                         const std::filesystem::path& programFolder) {
    // A folder the user named is the only one looked at: falling back elsewhere would hide a typo.
    if (chosen)
        return {std::filesystem::absolute(*chosen).lexically_normal()};
    return {programFolder / BesideProgram, programFolder.parent_path() / UnderPrefix, SourceTree()};
}

std::filesystem::path AssetRoot::SourceTree() {
    return std::filesystem::path(TESSELLE_SOURCE_DIR) / "assets";
}

std::filesystem::path AssetRoot::ProgramFolder() {
    // Linux names the running program here, whatever folder it was started from or by which link.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : program.parent_path();
}

} // namespace Engine
