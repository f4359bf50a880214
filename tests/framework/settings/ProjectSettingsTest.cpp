/*
 * Checks what ProjectSettings reads from Resources/ProjectSettings.asset, from the game's own file
 * to a partial, a missing and a misspelt one. The first test leaves the asset system's root alone;
 * the others call UseSettingsFile before they first ask for the settings, since the root decides
 * which file is read. Each test has a fresh loop and temporary folder from the fixture.
 */
#include "framework/settings/ProjectSettings.h"

#include "engine/assets/AssetFormatError.h"
#include "engine/assets/AssetSystem.h"
#include "tests/framework/support/LogCapture.h"
#include "tests/framework/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace KorvoFramework::Settings {
namespace {

class ProjectSettingsTest : public ::testing::Test {
protected:
    // Points the asset system at a folder whose settings file holds `json` (none: no file).
    void UseSettingsFile(const char* json) {
        std::filesystem::create_directories(folder.Path() / "Resources");
        // With no `json` the Resources folder is still made but stays empty, so the test meets a
        // missing file and not an empty one.
        if (json)
            std::ofstream(folder.Path() / "Resources" / "ProjectSettings.asset") << json;
        loop.Service<Engine::AssetSystem>().SetRoot(folder.Path());
    }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Testing::TempFolder folder;
};

TEST_F(ProjectSettingsTest, TheGamesSettingsHoldTheDefaults) {
    const ProjectSettings* settings = ProjectSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings, ProjectSettings::Instance()) << "read once";
    EXPECT_FALSE(settings->hotFix);
    EXPECT_EQ(settings->targetScreenSize, (Engine::Vector2{720, 1280}));
    EXPECT_TRUE(settings->customerDefineSymbols.empty());
    EXPECT_EQ(settings->netResCachePath, "NetResources");
    EXPECT_TRUE(settings->clearUIOnSceneLoad);
    EXPECT_EQ(settings->AddressKeyPath(), "Assets/AddressAssets");
    EXPECT_EQ(settings->scriptingDefineSymbols(), "");
}

TEST_F(ProjectSettingsTest, AFileNeedOnlyNameWhatItChanges) {
    UseSettingsFile(R"({"targetScreenSize": [1080, 1920], "WorkingSymbols": ["A", "B"],
                        "addressAssetsParentPath": "Bundles", "clearUIOnSceneLoad": false})");
    const ProjectSettings* settings = ProjectSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->targetScreenSize, (Engine::Vector2{1080, 1920}));
    // Each symbol comes with a separator in front, so two give ";A;B" and an empty list gives "",
    // as the defaults test expects.
    EXPECT_EQ(settings->scriptingDefineSymbols(), ";A;B");
    EXPECT_EQ(settings->AddressKeyPath(), "Assets/Bundles");
    EXPECT_FALSE(settings->clearUIOnSceneLoad);
    EXPECT_EQ(settings->netResCachePath, "NetResources");
}

TEST_F(ProjectSettingsTest, AMissingFileGivesNoneAndTheFrameworkFallsBackToTheDefaults) {
    Testing::LogCapture warnings(Engine::LogLevel::Warning);
    UseSettingsFile(nullptr);
    EXPECT_EQ(ProjectSettings::Instance(), nullptr);
    EXPECT_EQ(ProjectSettings::InstanceOrDefaults().AddressKeyPath(), "Assets/AddressAssets");
    // Both lookups above miss the file, yet one warning in all is expected.
    EXPECT_EQ(warnings.Messages().size(), 1u);
}

TEST_F(ProjectSettingsTest, AMisspeltFieldIsAnError) {
    // The name lacks one letter. If unknown fields were skipped, the setting would quietly keep
    // its default of true.
    UseSettingsFile(R"({"clearUIOnScenLoad": false})");
    EXPECT_THROW(ProjectSettings::Instance(), Engine::AssetFormatError);
}

} // namespace
} // namespace KorvoFramework::Settings
