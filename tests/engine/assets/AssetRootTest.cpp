/*
 * Checks where the asset folder is looked for: a chosen folder first, then assets beside the
 * program, then share/tesselle under the prefix, and last the source tree. Each case builds an
 * installed layout in a temporary folder and asks Find which folder it takes. A chosen folder that
 * is missing ends the search with an error.
 */
#include "engine/assets/AssetRoot.h"

#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

// An installed layout, <prefix>/bin/<program>, with whichever asset folders a case makes.
struct LookupCase {
    const char* name;
    std::vector<std::string> made; // below the prefix
    // Empty when no folder is chosen, which lets the search go on to the usual places.
    std::optional<std::string> chosen;
    std::string found; // below the prefix; "<source>" for the source tree's
};

class AssetRootLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(AssetRootLookupTest, TakesTheFirstFolderThatIsThere) {
    const LookupCase& c = GetParam();
    TempFolder prefix;
    std::filesystem::create_directories(prefix / "bin");
    for (const std::string& folder : c.made)
        std::filesystem::create_directories(prefix / folder);
    std::optional<std::filesystem::path> chosen;
    if (c.chosen)
        chosen = prefix / *c.chosen;
    const std::filesystem::path expected = c.found == "<source>" ? AssetRoot::SourceTree() : prefix / c.found;
    EXPECT_EQ(AssetRoot::Find(chosen, prefix / "bin"), expected);
}

// A case also makes the folders that rank below the expected one, so it fails if the order
// changes: with bin/assets and share/tesselle both there, bin/assets must win. The names become
// part of the test names and may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Order, AssetRootLookupTest,
    ::testing::Values(
        LookupCase{"ChosenBeforeEverything", {"mine", "bin/assets", "share/tesselle"}, "mine", "mine"},
        LookupCase{"BesideTheProgramBeforeThePrefix", {"bin/assets", "share/tesselle"}, {}, "bin/assets"},
        LookupCase{"UnderThePrefix", {"share/tesselle"}, {}, "share/tesselle"},
        LookupCase{"TheSourceTreeLast", {}, {}, "<source>"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(AssetRootTest, AChosenFolderThatIsMissingIsAnErrorNamingItWithoutLookingElsewhere) {
    TempFolder prefix;
    // A usable folder is there on purpose: falling back to it would hide the mistyped choice.
    std::filesystem::create_directories(prefix / "bin/assets");
    const std::filesystem::path missing = prefix / "typo";
    try {
        AssetRoot::Find(missing, prefix / "bin");
        FAIL() << "a missing chosen folder was accepted";
    } catch (const AssetRootError& error) {
        EXPECT_EQ(std::string(error.what()), "no asset folder found; tried " + missing.string());
    }
}

TEST(AssetRootTest, TheProgramFolderIsWhereThisProgramIsWhateverTheWorkingFolder) {
    // Looks for the test program by its own file name, so renaming the build target breaks this
    // line.
    EXPECT_TRUE(std::filesystem::exists(AssetRoot::ProgramFolder() / "test_engine_assets"));
    EXPECT_TRUE(std::filesystem::is_regular_file(AssetRoot::SourceTree() / "Scenes/BootScene.scene"));
}

} // namespace
} // namespace Engine
