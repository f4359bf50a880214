#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Engine {

// No asset folder where one was looked for; the message names every folder tried.
class AssetRootError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a program finds its asset folder, whatever folder it was started from:
//   1. the folder given on its command line (--assets DIR), and then only that one;
//   2. "assets" beside the program (a copied or unpacked tree);
//   3. <prefix>/share/tesselle for a program installed as <prefix>/bin/<program>;
//   4. the source tree's assets/, for a program run from the build tree it was built in.
class AssetRoot {
public:
    static constexpr const char* BesideProgram = "assets";
    static constexpr const char* UnderPrefix = "share/tesselle";

    // The first of the places above that is a folder; throws AssetRootError when none is.
    static std::filesystem::path Find(const std::optional<std::filesystem::path>& chosen,
                                      const std::filesystem::path& programFolder = ProgramFolder());
    // The asset folder of the source tree this program was built from: what an asset system
    // reads until told otherwise, so tests find the game's assets from any working folder.
    static std::filesystem::path SourceTree();
    // The folder holding the running program.
    static std::filesystem::path ProgramFolder();

private:
    // The places above, in the order they are tried.
    static std::vector<std::filesystem::path> Candidates(const std::optional<std::filesystem::path>& chosen,
                                                         const std::filesystem::path& programFolder);
};

} // namespace Engine
