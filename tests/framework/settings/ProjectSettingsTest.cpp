#include "framework/settings/ProjectSettings.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace KorvoFramework::Settings {
namespace {

TEST(ProjectSettingsTest, AnEmptyRecordKeepsTheDefaults) {
    ProjectSettings settings = ProjectSettings::FromJson(nlohmann::json::object());
    EXPECT_FALSE(settings.hotFix);
    EXPECT_EQ(settings.targetScreenSize, (Engine::Vector2{720, 1280}));
    EXPECT_TRUE(settings.customerDefineSymbols.empty());
    EXPECT_EQ(settings.addressAssetsParentPath, "AddressAssets");
    EXPECT_EQ(settings.netResCachePath, "NetResources");
    EXPECT_TRUE(settings.clearUIOnSceneLoad);
    EXPECT_EQ(settings.AddressKeyPath(), "Assets/AddressAssets");
    EXPECT_EQ(settings.scriptingDefineSymbols(), "");
}

TEST(ProjectSettingsTest, NamedFieldsOverrideTheDefaults) {
    auto json = nlohmann::json::parse(R"({
        "targetScreenSize": [1080, 1920],
        "WorkingSymbols": ["A", "B"],
        "addressAssetsParentPath": "Bundles",
        "clearUIOnSceneLoad": false
    })");
    ProjectSettings settings = ProjectSettings::FromJson(json);
    EXPECT_EQ(settings.targetScreenSize, (Engine::Vector2{1080, 1920}));
    EXPECT_EQ(settings.scriptingDefineSymbols(), ";A;B");
    EXPECT_EQ(settings.AddressKeyPath(), "Assets/Bundles");
    EXPECT_FALSE(settings.clearUIOnSceneLoad);
    EXPECT_EQ(settings.netResCachePath, "NetResources");
}

TEST(ProjectSettingsTest, MalformedValuesAreRefused) {
    for (const char* text : {R"({"targetScreenSize": [720]})", R"({"clearUIOnSceneLoad": "yes"})",
                             R"({"WorkingSymbols": "A;B"})", R"([1, 2])"})
        EXPECT_THROW(ProjectSettings::FromJson(nlohmann::json::parse(text)), nlohmann::json::exception) << text;
}

} // namespace
} // namespace KorvoFramework::Settings
