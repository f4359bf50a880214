/*
 * Checks that the framework's UI components can be found in the component registry by name and
 * that subclasses can be listed from a base type. The registering is done by the UiFixture
 * constructor.
 */
#include "framework/ui/FrameworkUIComponents.h"

#include "framework/ui/BaseImage.h"
#include "framework/ui/UIBase.h"
#include "framework/utility/Utility.h"
#include "tests/framework/support/UiFixture.h"

namespace KorvoFramework::UI {
namespace {

class FrameworkUIComponentsTest : public Testing::UiFixture {};

TEST_F(FrameworkUIComponentsTest, TemplatesNameTheTypesAndTheCatalogueKnowsTheirKin) {
    auto& registry = loop.Service<Engine::ComponentRegistry>();
    for (const char* name : {"UIBase", "UIBasePage", "ScaleableButton", "FrameAnimation", "AniText",
                             "BaseImage", "CircleImage", "ScreenAdapter"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    // The whole list is compared and leaves out the base itself, so registering another subclass
    // means extending it here.
    EXPECT_EQ(Utility::GetSubClassName<UIBase>(), std::vector<std::string>{"UIBasePage"});
    EXPECT_EQ(Utility::GetSubClassName<BaseImage>(), std::vector<std::string>{"CircleImage"});
}

} // namespace
} // namespace KorvoFramework::UI
